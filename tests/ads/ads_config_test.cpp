// The --ads file: what it sets, and errors that name the key and what is wrong.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/ads/ads_config.h"

namespace {

using host::ads::AdsConfig;

// The two networks between them cover both spellings of loadSeconds, a [min, max] pair and a
// single number, and both a set and a null closeAt.
TEST(AdsConfigTest, ReadsEveryKindOfSetting) {
  const AdsConfig config = AdsConfig::Parse(R"({"seed": 9, "consent": {"answer": "decline", "answerAfter": 2},
      "networks": {"AdMob": {"fill": 0.25, "loadSeconds": [1, 3], "closeAt": 1.5, "loadTimeout": true,
                             "mediationAdapters": {"Meta": 0}},
                   "BraskAds": {"loadSeconds": 4, "closeAt": null, "showError": "broken"}}})",
                                            "ads.json");
  EXPECT_EQ(config.seed, 9u);
  EXPECT_EQ(config.consent.answer, "decline");
  const auto& admob = config.Network("AdMob");
  EXPECT_FLOAT_EQ(admob.fill, 0.25f);
  EXPECT_FLOAT_EQ(admob.loadSecondsMin, 1.0f);
  EXPECT_FLOAT_EQ(admob.loadSecondsMax, 3.0f);
  // closeAt is optional, so this holds only if it is present and equal; 1.5 is exact in a float.
  EXPECT_EQ(admob.closeAt, 1.5f);
  EXPECT_TRUE(admob.loadTimeout);
  EXPECT_EQ(admob.mediationAdapters, (std::map<std::string, int>{{"Meta", 0}}));
  const auto& brask = config.Network("BraskAds");
  EXPECT_FLOAT_EQ(brask.loadSecondsMax, 4.0f);
  // A null in the file leaves the setting empty.
  EXPECT_FALSE(brask.closeAt.has_value());
  EXPECT_EQ(brask.showError, "broken");
  EXPECT_FLOAT_EQ(config.Network("Other").fill, 1.0f);  // not named: the defaults
}

// The views point at string literals, which live as long as the program. The name becomes the
// test's suffix, so it has to be a plain identifier.
struct BadFile {
  std::string_view name, json, message;
};

class AdsConfigError : public ::testing::TestWithParam<BadFile> {};

TEST_P(AdsConfigError, NamesTheFileTheKeyAndTheFault) {
  // Caught by hand because the whole message is compared, not just the type of the exception.
  try {
    AdsConfig::Parse(GetParam().json, "ads.json");
    // Reached only when Parse returns normally.
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// Messages start with the file name that was passed in. Faults in a setting then give its dotted
// path and the problem; text that is not JSON gives a byte position, so a lone brace fails at byte
// 2, just past its end.
INSTANTIATE_TEST_SUITE_P(
    Table, AdsConfigError,
    ::testing::Values(
        BadFile{"NotJson", "{", "ads.json: byte 2: not valid JSON"},
        BadFile{"UnknownKey", R"({"networks": {"AdMob": {"fil": 1}}})", "ads.json: networks.AdMob.fil: unknown key"},
        BadFile{"FillOutOfRange", R"({"networks": {"AdMob": {"fill": 2}}})", "ads.json: networks.AdMob.fill: 2 is outside 0..1"},
        BadFile{"WrongType", R"({"networks": {"BraskAds": {"jitter": "a lot"}}})",
                "ads.json: networks.BraskAds.jitter: expected a number, found string"},
        BadFile{"BackwardsRange", R"({"networks": {"AdMob": {"loadSeconds": [3, 1]}}})",
                "ads.json: networks.AdMob.loadSeconds: expected 0 <= min <= max"},
        BadFile{"UnknownAnswer", R"({"consent": {"answer": "maybe"}})",
                "ads.json: consent.answer: expected \"ask\", \"accept\" or \"decline\", found \"maybe\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
