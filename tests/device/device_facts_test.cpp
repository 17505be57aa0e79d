/*
 * Checks two things the device classes remember between resumes: the maker's other apps on the
 * phone, and the language and country codes. The tests change the simulated phone through installs
 * or its phone.json, and expect the change to show only after OnGameResume.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "device/android_rude_vivoz_on_device_getter.h"
#include "device/localization_info.h"
#include "device_fixture.h"
#include "phone/phone.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::AndroidRudeVivozOnDeviceGetter;
using ZeluCore::LocalizationInfo;

class DeviceFacts : public DeviceTest {
protected:
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    void SetLocale(const char* language, const char* country) const {
        std::ofstream(phoneFolder() / "phone.json")
            << nlohmann::json{{"language", language}, {"country", country}}.dump();
    }
};

TEST_F(DeviceFacts, OnlySignedAppsOfTheMakerWithItsReceiverAreSiblingsUntilTheNextResume) {
    InstallSibling("com.rudevivoz.good");
    // This app and the next two each break just one rule: the signer, the receiver, and the
    // package name's prefix.
    InstallSibling("com.rudevivoz.nosigner", "someone else");
    InstallSibling("com.rudevivoz.noreceiver", kSigner, {});
    InstallSibling("org.other.app");
    LoadServices({{"Siblings", "ZeluCore::AndroidRudeVivozOnDeviceGetter"}});
    auto& siblings = *AndroidRudeVivozOnDeviceGetter::Instance();
    EXPECT_THAT(siblings.GetZeluAppsOnDeviceNotThis(), testing::ElementsAre("com.rudevivoz.good"));

    InstallSibling("com.rudevivoz.later");
    EXPECT_EQ(siblings.GetZeluAppsOnDeviceNotThis().size(), 1u) << "kept until the next resume";
    siblings.OnGameResume();
    EXPECT_THAT(siblings.GetZeluAppsOnDeviceNotThis(),
                testing::ElementsAre("com.rudevivoz.good", "com.rudevivoz.later"));
}

TEST_F(DeviceFacts, TheLocaleGivesTheCodesTheCloudSends) {
    struct Case {
        const char* language;
        const char* country;
        const char* code;
        const char* region;
    };
    // The first three rows are the old language codes Java still uses for Hebrew, Indonesian and
    // Yiddish, mapped to the current ones.
    const Case cases[] = {
        {"iw", "IL", "he", "IL"}, {"in", "ID", "id", "ID"}, {"ji", "US", "yi", "US"},
        {"fr", "", "en", "US"},  // no country: the code of the phone's system language (English) and "US"
        {"de", "AT", "de", "AT"},
    };
    for (const auto& [language, country, code, region] : cases) {
        SetLocale(language, country);
        // Needed for each row, or the codes cached for the previous row would come back.
        LocalizationInfo::OnGameResume();
        std::string gotLanguage, gotCountry;
        LocalizationInfo::GetLanguageCodeAndCountryCode(gotLanguage, gotCountry);
        EXPECT_EQ(gotLanguage + "-" + gotCountry, std::string(code) + "-" + region) << language << "-" << country;
    }
    // No resume follows, so the answer is still that of the last row, de-AT.
    SetLocale("es", "ES");
    std::string language, country;
    LocalizationInfo::GetLanguageCodeAndCountryCode(language, country);
    EXPECT_EQ(language, "de") << "cached until the next resume";
}

}  // namespace
}  // namespace test
