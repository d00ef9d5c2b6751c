/*
 * Loads the analytics keys from JSON and checks three outcomes: the shipped file leaves them empty
 * or zero, well-typed values are stored, and mistyped ones are refused. The refusal cases run as
 * one parameterised test, which searches both the returned error and the captured log for a piece
 * of the bad value. A refused load must also leave the settings object as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Settings.h"
#include "game/services/AnalyticsSettings.h"
#include "support/LogCapture.h"

namespace Reachling::Settings {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(AnalyticsSettingsTest, TheShippedFileLoadsWithNoKeys) {
    AnalyticsSettings settings;
    ASSERT_TRUE(
        engine::LoadSettings(REACHLING_ASSETS_DIR "/settings/analytics_settings.json", settings)
            .ok());
    EXPECT_EQ(settings.appFlyerDevKey.value, "");
    EXPECT_EQ(settings.appFlyerAppleAppID.value, 0);
    EXPECT_EQ(settings.appFlyerAndroidAppID.value, "");
}

TEST(AnalyticsSettingsTest, KeysAreRead) {
    AnalyticsSettings settings;
    // The raw string breaks the line between a colon and its number; JSON allows whitespace there,
    // so the text still parses.
    ASSERT_TRUE(engine::LoadSettingsFromString(R"({"appFlyerDevKey": "k3yQ", "appFlyerAppleAppID":
                                                  1234, "appFlyerAndroidAppID": "com.x.y"})",
                                               settings)
                    .ok());
    EXPECT_EQ(settings.appFlyerDevKey.value, "k3yQ");
    EXPECT_EQ(settings.appFlyerAppleAppID.value, 1234);
    EXPECT_EQ(settings.appFlyerAndroidAppID.value, "com.x.y");
}

struct BadKeyCase {
    const char* name;
    const char* json;
    const char* field;
    // The part of the bad value searched for. It leaves out a prefix or sign, so "id884213" is
    // searched as 884213 and -4417 as 4417, and a partial echo is caught too.
    const char* secret;
};

class AnalyticsSettingsBadKeyTest : public ::testing::TestWithParam<BadKeyCase> {
protected:
    LogCapture log_;
};

// Found by googletest through the argument's namespace; a failure then prints the case name
// instead of the struct's raw bytes.
void PrintTo(const BadKeyCase& c, std::ostream* out) {
    *out << c.name;
}

// A mistyped key is refused with the file and the field, and its value appears nowhere.
TEST_P(AnalyticsSettingsBadKeyTest, IsRefusedWithoutShowingTheValue) {
    const BadKeyCase& c = GetParam();
    AnalyticsSettings settings;
    engine::SettingsResult result =
        engine::LoadSettingsFromString(c.json, settings, "analytics_settings.json");
    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.error, HasSubstr("analytics_settings.json"));
    EXPECT_THAT(result.error, HasSubstr(c.field));
    EXPECT_THAT(result.error, Not(HasSubstr(c.secret)));
    for (const auto& line : log_.lines()) {
        EXPECT_THAT(line.message, Not(HasSubstr(c.secret)));
    }
    // The AndroidIdNumber case gives this check its force: its valid "ok" comes before the bad
    // field, yet must not be stored.
    EXPECT_EQ(settings.appFlyerDevKey.value, "") << "a refused file changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsSettingsBadKeyTest,
    ::testing::Values(
        BadKeyCase{"DevKeyNumber", R"({"appFlyerDevKey": 73519024})", "appFlyerDevKey", "73519024"},
        BadKeyCase{"DevKeyArray", R"({"appFlyerDevKey": ["Zq81kP"]})", "appFlyerDevKey", "Zq81kP"},
        BadKeyCase{"AppleIdText", R"({"appFlyerAppleAppID": "id884213"})", "appFlyerAppleAppID",
                   "884213"},
        BadKeyCase{"AppleIdTooLarge", R"({"appFlyerAppleAppID": 99999999999})",
                   "appFlyerAppleAppID", "99999999999"},
        BadKeyCase{"AppleIdNegative", R"({"appFlyerAppleAppID": -4417})", "appFlyerAppleAppID",
                   "4417"},
        BadKeyCase{"AndroidIdNumber", R"({"appFlyerDevKey": "ok", "appFlyerAndroidAppID": 5521})",
                   "appFlyerAndroidAppID", "5521"}));

}  // namespace
}  // namespace Reachling::Settings
