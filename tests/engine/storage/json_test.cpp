/*
 * Covers the two ways of reading JSON: ReadRecord and WriteRecord, which convert to and from plain
 * structs through nlohmann converters, and JsonValue, a generic tree searched with Find and typed
 * with As. Both report bad text through an empty optional and an optional error string rather than
 * by throwing. The two structs differ in which nlohmann document their converters use, and that
 * decides the order of keys in the output.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/json_value.h"
#include "engine/storage/record.h"

namespace game_records {

struct Chef {
    std::string name;
    int level = 1;
    std::vector<std::string> tools;
    float speed = 0.5F;
};
// Generates to_json and from_json for the listed fields; a key absent from the text takes its
// value from a default-constructed Chef. It has to stand in Chef's namespace, where
// argument-dependent lookup finds the functions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Chef, name, level, tools, speed)

// A wire record whose converters write the ordered document, so its keys keep their order.
struct Envelope {
    std::string zone;
    std::int64_t time = 0;
};

void to_json(nlohmann::ordered_json& json, const Envelope& envelope) {
    json = {{"zone", envelope.zone}, {"time", envelope.time}};
}

void from_json(const nlohmann::ordered_json& json, Envelope& envelope) {
    // Passing the current value as the fallback leaves the member as it was when the key is
    // absent.
    envelope.zone = json.value("zone", envelope.zone);
    envelope.time = json.value("time", envelope.time);
}

}  // namespace game_records

namespace engine::storage {
namespace {

using game_records::Chef;

TEST(Record, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    const auto chef = ReadRecord<Chef>(R"({"name":"Lola","tools":["whisk"],"hat":true})");
    ASSERT_TRUE(chef);
    EXPECT_EQ(chef->name, "Lola");
    EXPECT_EQ(chef->level, 1);
    EXPECT_EQ(chef->tools, std::vector<std::string>{"whisk"});
    // nlohmann's field macros convert through the sorted document.
    EXPECT_EQ(WriteRecord(*chef), R"({"level":1,"name":"Lola","speed":0.5,"tools":["whisk"]})");
}

TEST(Record, OrderedConvertersKeepTheirKeyOrder) {
    // The input has time first and the output has zone first, so the order comes from to_json and
    // not from the text read. The time needs more than 32 bits.
    const auto envelope = ReadRecord<game_records::Envelope>(R"({"time":1700000000000,"zone":"+02:00"})");
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->time, 1700000000000);
    EXPECT_EQ(WriteRecord(*envelope), R"({"zone":"+02:00","time":1700000000000})");
}

TEST(Record, BadTextOrWrongKindsGiveAnErrorNotAnException) {
    // The first two do not parse. The other three are valid JSON of the wrong shape: a string for
    // a number, a list, and a bare null.
    for (const char* text : {R"({"name":"Lo)", "", R"({"level":"high"})", "[1]", "null"}) {
        std::string error;
        EXPECT_EQ(ReadRecord<Chef>(text, &error), std::nullopt) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonValue, ReadsNestedDictionariesAndLists) {
    const auto value =
        JsonValue::Parse(R"({"a":{"b":"12","n":null},"list":[1,-2,3.0,1e2,true],"big":18446744073709551615})");
    ASSERT_TRUE(value);
    const JsonValue* inner = value->Find("a");
    ASSERT_TRUE(inner && inner->As<JsonValue::Dictionary>());
    EXPECT_EQ(*inner->Find("b")->As<std::string>(), "12");
    // A key holding null is found and reports itself missing, whereas an absent key gives a null
    // pointer.
    EXPECT_TRUE(inner->Find("n")->IsMissing());
    EXPECT_EQ(inner->Find("absent"), nullptr);

    const auto* list = value->Find("list")->As<JsonValue::List>();
    ASSERT_TRUE(list);
    // The integers are spelled as int64 so that they compare as that kind. The text 1e2 has no
    // decimal point but still reads as the double 100.
    const JsonValue::List expected{std::int64_t{1}, std::int64_t{-2}, 3.0, 100.0, true};
    EXPECT_EQ(*list, expected);
    EXPECT_EQ(list->at(2).As<std::int64_t>(), nullptr);  // a decimal point makes a double
    // This is 2^64 - 1, beyond the range of a signed 64-bit integer, so it is held as a double.
    EXPECT_NE(value->Find("big")->As<double>(), nullptr);
    EXPECT_EQ(list->at(0).Find("x"), nullptr);  // not a dictionary
}

TEST(JsonValue, BadTextGivesAnError) {
    std::string error;
    EXPECT_EQ(JsonValue::Parse("{\"a\":", &error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine::storage
