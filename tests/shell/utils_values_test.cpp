/*
 * Checks the shell's value helpers: preferences, build flags, error logging, JSON lookups, record
 * loading, text and time conversions, and screen types. Most tests call a function and compare its
 * result; where an error should be logged, ExpectError announces it before the call. The tests
 * that need storage or resource files use the ShellTest fixture, and the screen types read the
 * size of a stepped world. Build flags and the time zone are shared by the process, so the tests
 * that change them put defaults back at the end.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "shell/utils/build.h"
#include "shell/utils/json.h"
#include "shell/utils/log.h"
#include "shell/utils/prefs.h"
#include "shell/utils/resources.h"
#include "shell/utils/screen.h"
#include "shell/utils/text.h"
#include "shell_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

namespace Utils = ZeluCore::Utils;
using Utils::JsonDictionary;
using Utils::JsonValue;

class Values : public ShellTest {};

TEST_F(Values, LongPreferencesKeepAll64BitsAndFallBackOnAnythingElse) {
    Utils::SetLongPrefs("big", 9007199254740993LL);  // 2^53 + 1: not exact as a double
    EXPECT_EQ(Utils::GetLongPrefs("big", 0), 9007199254740993LL);
    Utils::SetLongPrefs("negative", -42);
    EXPECT_EQ(Utils::GetLongPrefs("negative", 0), -42);
    // The digits at the start are not taken as 12: text that isn't a number as a whole gives the
    // fallback.
    Utils::Prefs().SetString("letters", "12ab");
    EXPECT_EQ(Utils::GetLongPrefs("letters", 7), 7);
    EXPECT_EQ(Utils::GetLongPrefs("missing", 7), 7);
}

// A missing counter and a counter of 1 both count as the first run, so the answer changes with the
// second increment.
TEST_F(Values, TheFirstRunLastsUntilTheLaunchCounterReachesTwo) {
    EXPECT_TRUE(Utils::IsFirstAppLaunch());
    Utils::IncrementPrefsInt(Utils::kAppLaunchKey);
    EXPECT_EQ(Utils::Prefs().GetInt(Utils::kAppLaunchKey), 1) << "a missing key counts from 0";
    EXPECT_TRUE(Utils::IsFirstAppLaunch());
    Utils::IncrementPrefsInt(Utils::kAppLaunchKey);
    EXPECT_FALSE(Utils::IsFirstAppLaunch());
}

TEST(BuildFlags, HaveThisBuildsValuesUntilATestSetsOthers) {
    EXPECT_FALSE(Utils::IsEditor());
    EXPECT_FALSE(Utils::IsIOS());
    EXPECT_TRUE(Utils::IsAndroid());
    EXPECT_TRUE(Utils::IsAndroidBuild());
    EXPECT_FALSE(Utils::IsStandaloneBuild());
    EXPECT_EQ(Utils::GetIOSVersion(), (Utils::Version{0, 0, 0}));
    // A version with two parts is filled up with zero, so "17.2" becomes 17, 2, 0.
    Utils::SetBuildFlags({.editor = true, .ios = true, .android = false, .iosVersion = "17.2"});
    EXPECT_TRUE(Utils::IsEditor());
    EXPECT_EQ(Utils::GetIOSVersion(), (Utils::Version{17, 2, 0}));
    // The flags outlive the test, and empty braces bring back the defaults, among them Android.
    Utils::SetBuildFlags({});
    EXPECT_TRUE(Utils::IsAndroid());
}

TEST(Logging, AnExceptionWithoutAMessageLogsNothingAndOneWithItsCauseLogsBoth) {
    const auto inner = std::make_exception_ptr(std::runtime_error("disk full"));
    // The missing message silences the whole call, even though a cause is passed.
    Utils::SystemLogException(std::nullopt, inner);
    EXPECT_TRUE(LoggedErrors().empty());
    ExpectError("ZeluException: saving failed ---> disk full");
    Utils::SystemLogException("saving failed", inner);
}

// The dictionary is copied out because the parsed value dies with this statement. The text must
// hold an object at the top, since the result of As is dereferenced without a check.
JsonDictionary Parse(std::string_view text) {
    return *JsonValue::Parse(text)->As<JsonDictionary>();
}

TEST(JsonValues, KeyPathsWalkDictionariesAndConvertTheLastValue) {
    // The values probe the edges of conversion: a number in quotes, a fraction, a whole number
    // written with a point, and 2147483648, which is one more than a 32-bit int can hold.
    const auto document = Parse(R"({"a": {"b": "12", "half": 5.5, "three": 3.0, "big": 2147483648, "none": null},
                                    "n": 3, "flag": "true", "seven": 7})");
    EXPECT_EQ(Utils::GetValueFromJsonDictionary<int>(&document, {"a", "b"}), 12);
    EXPECT_EQ(Utils::GetValueFromJsonDictionary<int>(&document, {"a", "three"}), 3);
    EXPECT_EQ(Utils::GetValueFromJsonDictionary<float>(&document, {"seven"}), 7.0F);
    EXPECT_EQ(Utils::GetValueFromJsonDictionary<std::int64_t>(&document, {"a", "big"}), 2147483648LL);
    EXPECT_EQ(Utils::GetValueFromJsonDictionary<std::string>(&document, {"a", "half"}), "5.5");

    // Starting from -1 shows that a failed conversion overwrites the result with 0.
    int result = -1;
    ExpectError("Cant parse to int stringValue[5.5]");
    EXPECT_TRUE(Utils::TryGetValueFromJsonDictionary(&document, true, result, {"a", "half"}))
        << "a failed conversion still counts as found";
    EXPECT_EQ(result, 0);
    ExpectError("Cant parse to int stringValue[2147483648]");
    EXPECT_EQ(Utils::GetValueFromJsonDictionary<int>(&document, {"a", "big"}), 0);
    // Text is parsed for numbers but not for bool, so "true" in quotes is a wrong type and yields
    // false.
    ExpectError("Wrong type! T[bool] and got type string");
    EXPECT_FALSE(Utils::GetValueFromJsonDictionary<bool>(&document, {"flag"}));
}

struct Missing {
    std::vector<std::string_view> path;
    const char* error;
};

TEST(JsonValues, AMissingStepFailsLoggedOnlyWhenAsked) {
    const auto document = Parse(R"({"a": {"none": null}, "n": 3})");
    // Each case breaks the walk in another way: a step through a number, a missing key on the way,
    // a missing last key and a null at the end. The message for a missing key depends on whether
    // more steps follow.
    const Missing cases[] = {{{"n", "b"}, "object is not Dictionary<string, object>! key[n]"},
                             {{"x", "b"}, "No key found! key[x]"},
                             {{"a", "z"}, "No value found for key[z]"},
                             {{"a", "none"}, "value is null for key[none]"}};
    for (const auto& missing : cases) {
        std::string result = "unchanged";
        const auto walk = [&](bool log) {
            // The path is passed as a braced list, so its two steps are spelled out and each case
            // in the table needs exactly two.
            return missing.path.size() == 2 ? Utils::TryGetValueFromJsonDictionary(&document, log, result,
                                                                                   {missing.path[0], missing.path[1]})
                                            : false;
        };
        EXPECT_FALSE(walk(false));
        // A failed lookup clears the result to the type's default instead of leaving the old text.
        EXPECT_EQ(result, "");
        ExpectError(missing.error);
        EXPECT_FALSE(walk(true));
    }
    int result = 0;
    EXPECT_FALSE(Utils::TryGetValueFromJsonDictionary(&document, true, result, {}));
    // A null dictionary is reported even though this call asks for no logging.
    ExpectError("dictionary is null!");
    EXPECT_FALSE(Utils::TryGetValueFromJsonDictionary<int>(nullptr, false, result, {"a"}));
}

TEST(JsonValues, ListsFromTextConvertEachElementInPlace) {
    EXPECT_THAT(Utils::GetListFromString<int>(R"([1, "2", 3.0])"), testing::ElementsAre(1, 2, 3));
    ExpectError("result not an of List<object> type!");
    // Valid JSON that isn't a list is an error too, and the caller gets an empty list.
    EXPECT_TRUE(Utils::GetListFromString<int>(R"({"a": 1})").empty());
    ExpectError("stringToParse is null or empty!");
    EXPECT_TRUE(Utils::GetListFromString<std::string>("").empty());
}

struct Saved {
    int version = 1;
    std::string name = "none";
    // Only the fields named here are read and written, so a new field has to be added to this list
    // as well.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Saved, version, name)
};

TEST_F(Values, RecordsLoadFromTextPreferencesAndResources) {
    std::optional<Saved> saved;
    ASSERT_TRUE(Utils::TryLoadSerializableClassFromString<Saved>(R"({"name": "Sweet", "unknown": 3})", saved));
    EXPECT_EQ(saved->name, "Sweet");
    EXPECT_EQ(saved->version, 1) << "a missing key keeps its default";

    ExpectError("Exception[");
    // Broken text logs twice: once for the parser's exception and once for the object that is
    // therefore missing.
    ExpectError(">: object is null! dataString[{\"name\": ]");
    EXPECT_FALSE(Utils::TryLoadSerializableClassFromString<Saved>(R"({"name": )", saved));
    // The record loaded above must not survive a failed load, or a caller could take the old
    // values for new ones.
    EXPECT_FALSE(saved);

    EXPECT_FALSE(Utils::TryLoadSerializableClassFromPrefs<Saved>("never_written", saved)) << "silently";
    Utils::Prefs().SetString("written", R"({"version": 4})");
    ASSERT_TRUE(Utils::TryLoadSerializableClassFromPrefs<Saved>("written", saved));
    EXPECT_EQ(saved->version, 4);

    ZeluCore::RegisterTextAssetLoader();
    // The file carries its extension, while the resource path used to load it leaves it out.
    Write("Data/saved.json", R"({"name": "Robot"})");
    ASSERT_TRUE(Utils::TryLoadSerializableClassFromResources<Saved>("Data/saved", saved));
    EXPECT_EQ(saved->name, "Robot");
    ExpectError("is null for path[Data/absent]");
    EXPECT_FALSE(Utils::TryLoadSerializableClassFromResources<Saved>("Data/absent", saved));
}

TEST(Generic, EnumsParseByNameInAnyCaseOrByNumber) {
    using ZeluCore::ScreenType;
    // The fallback Tall differs from both parsed results, so a parse that failed would show.
    EXPECT_EQ(Utils::GetEnumFromString("LANDSCAPETABLET", ScreenType::Tall), ScreenType::LandscapeTablet);
    EXPECT_EQ(Utils::GetEnumFromString("2", ScreenType::Tall), ScreenType::VeryWide);
    EXPECT_EQ(Utils::GetEnumFromString("Huge", ScreenType::Tall), ScreenType::Tall);
    EXPECT_EQ(Utils::GetEnumFromString("", ScreenType::Tall), ScreenType::Tall);
}

TEST(Generic, ShufflingRepeatsWithTheSeedAndLeavesShortListsAlone) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    std::mt19937 first(5), second(5);
    Utils::ShuffleIList(a, &first);
    Utils::ShuffleIList(b, &second);
    EXPECT_EQ(a, b);
    // The seed is fixed, so this can't fail now and then by a shuffle that happens to restore the
    // order.
    EXPECT_NE(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> one{9};
    std::mt19937 untouched(5), reference(5);
    Utils::ShuffleIList(one, &untouched);
    // Both generators start from the same seed; equal next numbers prove that a list of one left
    // its generator where it was.
    EXPECT_EQ(untouched(), reference()) << "no number drawn";
}

TEST(TextHelpers, DigestsHaveTheirOwnCaseAndEncoding) {
    EXPECT_EQ(Utils::CalculateMD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Utils::CalculateMD5Hash("caf\xC3\xA9"), Utils::CalculateMD5Hash("caf\xC3\xA8"))
        << "letters beyond ASCII hash as '?'";
    // The accented letter takes two bytes in UTF-8 but becomes a single question mark, so the
    // replacement goes by letter and not by byte.
    EXPECT_EQ(Utils::CalculateMD5Hash("caf\xC3\xA9"), Utils::CalculateMD5Hash("caf?"));
    // The SHA-1 digest is in lower case, unlike the MD5 digest above.
    EXPECT_EQ(Utils::CalculateSHA1(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(TextHelpers, Base64RoundTripsAndRefusesOtherText) {
    EXPECT_EQ(Utils::ConvertStringToBase64String(""), "");
    EXPECT_EQ(Utils::ConvertStringToBase64String("pizza!"), "cGl6emEh");
    EXPECT_EQ(Utils::ConvertBase64StringToString("cGl6emEh"), "pizza!");
    // The text decodes to the single byte FF, which is replaced by U+FFFD, three bytes long in
    // UTF-8.
    EXPECT_EQ(Utils::ConvertBase64StringToString("/w=="), "\xEF\xBF\xBD") << "a byte that is not UTF-8";
    ExpectError("Failed to convert Base64String to string! base64String[pi*za] Exception: ");
    EXPECT_EQ(Utils::ConvertBase64StringToString("pi*za"), "");
}

TEST(TextHelpers, TimeZoneOffsetsCarryASignOnlyFromAWholeHourEast) {
    EXPECT_EQ(Utils::FormatTimeZoneOffset(0), "00:00");
    EXPECT_EQ(Utils::FormatTimeZoneOffset(5 * 3600 + 45 * 60), "+05:45");
    EXPECT_EQ(Utils::FormatTimeZoneOffset(-(3 * 3600 + 30 * 60)), "-03:30");
    // Half an hour east is below a whole hour and gets no plus sign, while five hours and 45
    // minutes above does.
    EXPECT_EQ(Utils::FormatTimeZoneOffset(30 * 60), "00:30");
}

TEST(TextHelpers, TicksCountTenthsOfAMicrosecondFromYearOne) {
    // The Unix epoch itself, as ticks since year one. A millisecond adds 10,000 ticks, so the .123
    // s below shows up as 1230000 at the end.
    EXPECT_EQ(Utils::FormatTicks(0), "621355968000000000");
    // 2024-01-01 00:00:00.123 UTC
    EXPECT_EQ(Utils::FormatTicks(1704067200123), "638396640001230000");
}

// Pictures go to the gallery under the local clock, so that they sort by the day the family saw.
TEST(TextHelpers, GalleryPicturesAreNamedByTheLocalClockWithDaylightSaving) {
    constexpr std::int64_t kWinter = 1704067200123;  // 2024-01-01 00:00:00.123 UTC
    constexpr std::int64_t kSummer = 1719792000000;  // 2024-07-01 00:00:00 UTC
    struct Case {
        const char* zone;
        std::int64_t at, local;
    };
    // The sign in a POSIX zone is the reverse of the usual one: CET-1 lies one hour east, so
    // winter adds 3,600,000 ms and summer time 7,200,000, while WEST+5 lies five hours west and
    // subtracts 18,000,000.
    for (const Case& c : {Case{"CET-1CEST,M3.5.0,M10.5.0/3", kWinter, kWinter + 3'600'000},
                          Case{"CET-1CEST,M3.5.0,M10.5.0/3", kSummer, kSummer + 7'200'000},
                          Case{"WEST+5", kWinter, kWinter - 18'000'000}, Case{"UTC0", kSummer, kSummer}}) {
        setenv("TZ", c.zone, 1);
        // The C library needn't notice a changed TZ until it is told to read it again.
        tzset();
        EXPECT_EQ(Utils::ToLocalTime(c.at), c.local) << c.zone << " " << c.at;
    }
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    {
        // The world supplies the calendar time that the picture's name is made from; the block
        // ends its life before the zone is taken away.
        engine::World world(engine::World::Options{.calendar_start_ms = kWinter});
        EXPECT_EQ(Utils::GalleryPictureName(), "638396676001230000");  // 01:00:00.123 on the local clock
    }
    unsetenv("TZ");
    tzset();
}

TEST(TextHelpers, SmallConversions) {
    EXPECT_EQ(Utils::ConvertCamelCaseToUnderscoreCase("ProblemSolving"), "problem_solving");
    // Each capital starts a word of its own, so a run of capitals is split letter by letter.
    EXPECT_EQ(Utils::ConvertCamelCaseToUnderscoreCase("ABTest"), "a_b_test");
    EXPECT_FALSE(Utils::AssertIsValidUrl("   ", false));
    ExpectError("Url Is Null Or White Space!");
    EXPECT_FALSE(Utils::AssertIsValidUrl(""));
    // A lone letter passes although it has neither scheme nor host.
    EXPECT_TRUE(Utils::AssertIsValidUrl("x"));
    std::mt19937 a(3), b(3);
    EXPECT_EQ(Utils::GenerateRandomString(12, &a), Utils::GenerateRandomString(12, &b));
    EXPECT_EQ(Utils::GenerateRandomString(0), "");
}

struct Screen {
    float width, height;
    ZeluCore::ScreenType type;
    ZeluCore::UScreenType folded;
};

class ScreenTypes : public WorldTest {};

TEST_F(ScreenTypes, FollowTheRatioWithTheEdgesOnTheLongerSide) {
    using enum ZeluCore::ScreenType;
    using ZeluCore::UScreenType;
    // The round ratios already belong to the longer type: 2560 by 1600 is 1.6 and counts as Wide,
    // 2000 by 1000 is 2 and counts as VeryWide. The folded type ignores the orientation, so Wide
    // and Tall both become Long.
    const Screen screens[] = {{1024, 768, LandscapeTablet, UScreenType::Tablet},
                              {2560, 1600, Wide, UScreenType::Long},
                              {1280, 720, Wide, UScreenType::Long},
                              {2000, 1000, VeryWide, UScreenType::VeryLong},
                              {2340, 1080, VeryWide, UScreenType::VeryLong},
                              {1000, 1000, PortraitTablet, UScreenType::Tablet},
                              {1600, 2560, Tall, UScreenType::Long},
                              {1000, 2000, VeryTall, UScreenType::VeryLong},
                              {1080, 2340, VeryTall, UScreenType::VeryLong}};
    for (const auto& screen : screens) {
        world().SetScreenSize({screen.width, screen.height});
        EXPECT_EQ(Utils::GetScreenType(), screen.type) << screen.width << "x" << screen.height;
        EXPECT_EQ(Utils::GetUScreenType(), screen.folded) << screen.width << "x" << screen.height;
    }
    // A square is typed as PortraitTablet above, yet it counts as neither portrait nor landscape.
    world().SetScreenSize({1000, 1000});
    EXPECT_FALSE(Utils::IsPortrait());
    EXPECT_FALSE(Utils::IsLandscape());
}

TEST(ScreenTypeTests, TestValuesAsNumbers) {
    namespace E = ZeluCore::ScreenTypeExtensionMethods;
    using ZeluCore::ScreenType;
    EXPECT_TRUE(E::IsTablet(ScreenType::LandscapeTablet));
    EXPECT_TRUE(E::IsTablet(ScreenType::PortraitTablet));
    EXPECT_FALSE(E::IsTablet(ScreenType::Wide));
    // The cast gives a number that no enumerator has; it must not pass for landscape just because
    // it is small.
    EXPECT_FALSE(E::IsLandscape(static_cast<ScreenType>(-1)));
    EXPECT_TRUE(E::IsPortrait(ScreenType::VeryTall));
    // An unknown type is logged and then folded to Tablet, so the caller still gets a usable
    // value.
    ExpectError("No case found for screenType[7]");
    EXPECT_EQ(Utils::ToUScreenType(static_cast<ScreenType>(7)), ZeluCore::UScreenType::Tablet);
}

}  // namespace
}  // namespace test
