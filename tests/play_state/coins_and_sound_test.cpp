/*
 * Checks the coin balance, the sound switches and voice limits, the URL and date helpers, and the
 * links the app opens. Fixtures that need preferences load them from a temporary directory, then
 * build managers on inactive entities and wake them once configured. Static events and the URL
 * opener outlive a test, so fixtures that hook into them detach in their destructors. The table
 * tests call the static helpers directly and need no engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/time.h"
#include "host/prefs/player_prefs.h"
#include "host/platform/application.h"
#include "play_state/app_info.h"
#include "play_state/coin_manager.h"
#include "play_state/sound_manager.h"
#include "play_state/utilities.h"
#include "support/engine_fixture.h"
#include "temp_directory.h"

namespace {

using Kestrane::CoinManager;
using Kestrane::DateTime;
using Kestrane::DateTimeKind;
using Kestrane::SoundManager;
using Kestrane::Utilities;

// A fresh preferences store per test.
class PrefsTest : public testing_support::EngineTest {
 protected:
  // The store is static, so loading from a new directory drops what an earlier test left in
  // memory. The directory is a member and so already exists when this body runs.
  PrefsTest() { host::PlayerPrefs::Load(m_Directory / "prefs.json"); }
  Core::Data::Testing::TempDirectory m_Directory;
};

class CoinManagerTest : public PrefsTest {
 protected:
  // Subscribing before any wallet exists means that an event raised during its creation would also
  // land in updates.
  CoinManagerTest() {
    m_Token = CoinManager::CoinsUpdated.Subscribe([this](int total) { updates.push_back(total); });
  }
  // The event is static and the callback holds this, so it must be removed before the fixture
  // goes.
  ~CoinManagerTest() override { CoinManager::CoinsUpdated.Unsubscribe(m_Token); }
  // The starting balance has to be set before activation, because the wallet reads it when it
  // wakes.
  CoinManager& CreateWallet(int initialCoins) {
    host::Entity& entity = engine->CreateEntity("Coins");
    entity.SetActive(false);
    CoinManager& coins = entity.AddComponent<CoinManager>();
    coins.initialCoins = initialCoins;
    entity.SetActive(true);
    Step();
    return coins;
  }
  std::vector<int> updates;
  host::EventToken m_Token;
};

// The initial balance is reported but not written: the key stays absent until the coins change.
TEST_F(CoinManagerTest, AFreshDeviceStartsWithTheInitialCoins) {
  CoinManager& coins = CreateWallet(25);
  EXPECT_EQ(coins.Coins(), 25);
  EXPECT_FALSE(host::PlayerPrefs::HasKey("TORVA_COINS"));
}

// From 0, adding 5 gives 5 and removing 10 gives -5, with no clamp at zero. Each change raises one
// event with the new total, and creating the wallet raises none. Reset then takes 40 from the
// store, not from initialCoins.
TEST_F(CoinManagerTest, RemovingMoreThanTheBalanceGoesNegativeAndIsStored) {
  CoinManager& coins = CreateWallet(0);
  coins.AddCoins(5);
  coins.RemoveCoins(10);
  EXPECT_EQ(coins.Coins(), -5);
  EXPECT_EQ(host::PlayerPrefs::GetInt("TORVA_COINS"), -5);
  EXPECT_EQ(updates, (std::vector<int>{5, -5}));
  host::PlayerPrefs::SetInt("TORVA_COINS", 40);
  coins.Reset();
  EXPECT_EQ(coins.Coins(), 40);
}

// The later wallet's whole entity is destroyed, not just its component, which is why the weak
// reference to the entity turns false.
TEST_F(CoinManagerTest, TheFirstWalletStays) {
  CoinManager& first = CreateWallet(0);
  host::Ref<host::Entity> second = &engine->CreateEntity("More");
  second.Get()->AddComponent<CoinManager>();
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(CoinManager::Instance(), &first);
}

// A sound manager with its three sources and a one-second coin clip.
class SoundManagerTest : public PrefsTest {
 protected:
  // Both events are static and their callbacks hold this, so the tokens are kept for the
  // destructor to unsubscribe.
  SoundManagerTest() {
    m_Tokens[0] = SoundManager::SoundStatusChanged.Subscribe([this](bool on) { soundEvents.push_back(on); });
    m_Tokens[1] = SoundManager::MusicStatusChanged.Subscribe([this](bool on) { musicEvents.push_back(on); });
  }
  ~SoundManagerTest() override {
    SoundManager::SoundStatusChanged.Unsubscribe(m_Tokens[0]);
    SoundManager::MusicStatusChanged.Unsubscribe(m_Tokens[1]);
  }
  // Only coin gets a clip here; the fixture keeps ownership of it. Without the special source the
  // manager has to fall back to the effects source, which some tests rely on.
  SoundManager& CreateSounds(bool withSpecialSource) {
    host::Entity& entity = engine->CreateEntity("Sounds");
    entity.SetActive(false);
    SoundManager& sounds = entity.AddComponent<SoundManager>();
    sounds.bgmSource = &engine->CreateEntity("Music").AddComponent<host::AudioSource>();
    sounds.sfxSource = &engine->CreateEntity("Sfx").AddComponent<host::AudioSource>();
    if (withSpecialSource) sounds.specialSfxSource = &engine->CreateEntity("Special").AddComponent<host::AudioSource>();
    sounds.coin.clip = m_Clip.get();
    entity.SetActive(true);
    Step();
    return sounds;
  }
  std::unique_ptr<host::AudioClip> m_Clip = std::make_unique<host::AudioClip>("coin", 1.0f);
  std::vector<bool> soundEvents, musicEvents;
  host::EventToken m_Tokens[2];
};

// A sound may overlap itself seven times, so the eighth call adds nothing. Each further copy is
// quieter: the first plays at 1, the second at 1/2, the seventh at 1/7.
TEST_F(SoundManagerTest, EightCoinsInOneFramePlaySevenScaledCopiesFreedOnRealTimeWhilePaused) {
  SoundManager& sounds = CreateSounds(true);
  for (int i = 0; i < 8; ++i) sounds.PlaySound(sounds.coin);
  const auto& shots = sounds.sfxSource.Get()->oneShots();
  // Stops the test here on a wrong count, since the loop below indexes seven entries.
  ASSERT_EQ(shots.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(shots[i].volumeScale, 1.0f / static_cast<float>(i + 1));
  EXPECT_EQ(sounds.coin.simultaneousPlayCount, 7);

  // With the time scale at zero, game time stands still, so only a real-time wait can free the
  // slots. All seven are still held after 0.6 s and are free by 0.75 s, before the one-second clip
  // would end.
  host::Time::set_timeScale(0.0f);  // paused: the slots are still given back
  StepSeconds(0.6f);
  EXPECT_EQ(sounds.coin.simultaneousPlayCount, 7);
  StepSeconds(0.15f);
  // The time scale is static, so it is put back for whatever runs next.
  host::Time::set_timeScale(1.0f);
  EXPECT_EQ(sounds.coin.simultaneousPlayCount, 0);
}

TEST_F(SoundManagerTest, ASpecialSoundWithoutItsSourcePlaysOnTheEffectsSource) {
  SoundManager& sounds = CreateSounds(false);
  sounds.PlaySound(sounds.coin, true);
  EXPECT_EQ(sounds.sfxSource.Get()->oneShots().size(), 1u);
}

// The two failures are checked in turn: tick has no clip, then coin has a clip but no source. A
// sound that fails to play must not take a slot, or the count would creep towards the limit.
TEST_F(SoundManagerTest, AMissingClipOrSourceIsLoggedAndNothingPlays) {
  SoundManager& sounds = CreateSounds(false);
  sounds.PlaySound(sounds.tick);
  EXPECT_TRUE(log.Contains("[SOUND] Cannot play a sound without a clip"));
  sounds.sfxSource = nullptr;
  sounds.PlaySound(sounds.coin);
  EXPECT_TRUE(log.Contains("[SOUND] Sound manager \"Sounds\" has no effects source to play \"coin\""));
  EXPECT_EQ(sounds.coin.simultaneousPlayCount, 0);
}

TEST_F(SoundManagerTest, AFreshDeviceHasSoundOnAndToggleSoundMutesBothEffectsSources) {
  SoundManager& sounds = CreateSounds(true);
  EXPECT_FALSE(sounds.IsSoundOff());
  EXPECT_FALSE(sounds.IsMusicOff());
  EXPECT_TRUE(soundEvents.empty());  // applying the stored switches raises nothing
  sounds.ToggleSound();
  // The default of -1 tells a missing key from a stored 0, which means off.
  EXPECT_EQ(host::PlayerPrefs::GetInt("SoundPreference", -1), 0);
  EXPECT_TRUE(sounds.sfxSource.Get()->mute());
  EXPECT_TRUE(sounds.specialSfxSource.Get()->mute());
  EXPECT_EQ(soundEvents, (std::vector<bool>{false}));
}

// The switch and the playing state are separate: toggling stopped music changes the mute and
// raises the event but neither plays nor pauses the source.
TEST_F(SoundManagerTest, ToggleMusicWhileStoppedOnlyMutes) {
  SoundManager& sounds = CreateSounds(false);
  host::AudioSource& music = *sounds.bgmSource.Get();
  sounds.ToggleMusic();
  EXPECT_TRUE(music.mute());
  EXPECT_EQ(sounds.musicState, SoundManager::PlayingState::Stopped);
  EXPECT_EQ(music.playCount() + music.pauseCount(), 0);
  EXPECT_EQ(musicEvents, (std::vector<bool>{false}));

  // Music is switched back on before it starts, so the next toggle acts on playing music and
  // pauses it, and the one after resumes it.
  sounds.ToggleMusic();
  sounds.PlayMusic(sounds.coin);
  sounds.ToggleMusic();
  EXPECT_EQ(sounds.musicState, SoundManager::PlayingState::Paused);
  sounds.ToggleMusic();
  EXPECT_EQ(sounds.musicState, SoundManager::PlayingState::Playing);
  EXPECT_FALSE(music.mute());
}

struct EscapeCase {
  std::string name, text, escaped;
};
// A space becomes %20 and a literal plus becomes %2B, because mail programs may show a plus in a
// mailto link as it is. Text outside ASCII is escaped byte by byte: the two UTF-8 bytes C3 A9 give
// %C3%A9.
class EscapeUrl : public ::testing::TestWithParam<EscapeCase> {};
TEST_P(EscapeUrl, NeverLeavesAPlus) { EXPECT_EQ(Utilities::EscapeURL(GetParam().text), GetParam().escaped); }
INSTANTIATE_TEST_SUITE_P(Table, EscapeUrl,
                         ::testing::Values(EscapeCase{"Space", "Drake ward", "Drake%20ward"},
                                           EscapeCase{"Plus", "a+b", "a%2Bb"},
                                           EscapeCase{"Brackets", "[1.0] Support", "%5B1.0%5D%20Support"},
                                           EscapeCase{"Utf8", "\xC3\xA9", "%C3%A9"}, EscapeCase{"Empty", "", ""}),
                         [](const auto& info) { return info.param.name; });

// Sorting the 50 indices must give 0 to 49, which proves that none is missing or repeated. The
// order itself is random and isn't checked.
TEST(GenerateShuffleIndices, IsAPermutation) {
  EXPECT_TRUE(Utilities::GenerateShuffleIndices(0).empty());
  EXPECT_EQ(Utilities::GenerateShuffleIndices(1), std::vector<int>{0});
  std::vector<int> shuffled = Utilities::GenerateShuffleIndices(50);
  std::sort(shuffled.begin(), shuffled.end());
  std::vector<int> expected(50);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(shuffled, expected);
}

struct LinkCase {
  std::string name, url;
  bool openable;
};
class OpenableLink : public ::testing::TestWithParam<LinkCase> {};
TEST_P(OpenableLink, OnlyAbsoluteWebLinksWithAHostOrMail) {
  EXPECT_EQ(Utilities::IsOpenableLink(GetParam().url), GetParam().openable);
}
INSTANTIATE_TEST_SUITE_P(
    Table, OpenableLink,
    ::testing::Values(LinkCase{"Https", "https://play.google.com/store/apps/details?id=x", true},
                      LinkCase{"HttpWithPort", "http://example.org:8080/a", true},
                      LinkCase{"Mail", "mailto:help@example.org?subject=Hi", true},
                      LinkCase{"NoHost", "https:///etc/passwd", false}, LinkCase{"BareScheme", "https://", false},
                      LinkCase{"Placeholder", "https://[FACEBOOK_ID]", false},
                      LinkCase{"StoreScheme", "market://details?id=x", false},
                      LinkCase{"File", "file:///etc/passwd", false}, LinkCase{"Relative", "page.html", false},
                      LinkCase{"Option", "--help", false}, LinkCase{"Space", "https://a.org/ b", false},
                      LinkCase{"MailWithoutAddress", "mailto:?subject=x", false}),
    [](const auto& info) { return info.param.name; });

// Date-times in the preferences store, in a fixed time zone three hours east of UTC.
class DateTimeText : public PrefsTest {
 protected:
  // POSIX zone strings count westwards, so XYZ-3 lies three hours ahead of UTC. The old value is
  // copied before setenv, which may invalidate the pointer from getenv, and tzset makes the C
  // library take up the change.
  DateTimeText() {
    const char* tz = std::getenv("TZ");
    if (tz) m_OldZone = tz;
    m_HadZone = tz != nullptr;
    setenv("TZ", "XYZ-3", 1);
    tzset();
  }
  ~DateTimeText() override {
    if (m_HadZone) setenv("TZ", m_OldZone.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  std::string m_OldZone;
  // Tells an unset TZ from an empty one, so the destructor restores the right one.
  bool m_HadZone = false;
};

TEST_F(DateTimeText, EveryKindRoundTripsThroughTheStore) {
  constexpr std::int64_t hour = 3600 * DateTime::k_TicksPerSecond;
  const std::vector<DateTime> times{
      {0, DateTimeKind::Unspecified},
      {DateTime::k_MaxTicks, DateTimeKind::Unspecified},
      {DateTime::k_UnixEpochTicks, DateTimeKind::Utc},
      {DateTime::k_MaxTicks, DateTimeKind::Utc},
      DateTime::Local(std::chrono::system_clock::time_point{} + std::chrono::hours(500000)),
      {hour, DateTimeKind::Local},  // 01:00 on 1 January of year 1: before year 1 in UTC
      {DateTime::k_MaxTicks, DateTimeKind::Local},
  };
  // Equals none of the times above, so a failed read can't pass for a round trip.
  const DateTime fallback{42, DateTimeKind::Utc};
  for (const DateTime& time : times) {
    Utilities::StoreTime("WHEN", time);
    host::PlayerPrefs::Load(m_Directory / "prefs.json");  // as saved
    EXPECT_EQ(Utilities::GetTime("WHEN", fallback), time) << host::PlayerPrefs::GetString("WHEN");
  }
}

// The top two bits hold the kind and the mask removes them. 03:00 local on 1 January 1970 is
// midnight UTC, so the remaining ticks are those of the Unix epoch. A UTC time sets bit 62
// instead.
TEST_F(DateTimeText, ALocalTimeIsStoredAsItsUtcTicksWithTheTopBitSet) {
  const DateTime local{DateTime::k_UnixEpochTicks + 3 * 3600 * DateTime::k_TicksPerSecond, DateTimeKind::Local};
  EXPECT_LT(local.ToBinary(), 0);
  EXPECT_EQ(local.ToBinary() & 0x3FFF'FFFF'FFFF'FFFF, DateTime::k_UnixEpochTicks);
  EXPECT_EQ(local.ToTimePoint(), std::chrono::system_clock::time_point{});
  EXPECT_EQ(DateTime({DateTime::k_UnixEpochTicks, DateTimeKind::Utc}).ToBinary(),
            DateTime::k_UnixEpochTicks | (std::int64_t{1} << 62));
}

TEST_F(DateTimeText, AMalformedOrMissingTextReadsAsAbsent) {
  const DateTime fallback{7, DateTimeKind::Utc};
  EXPECT_EQ(Utilities::GetTime("NEVER", fallback), fallback);
  // The 20-digit number overflows 64 bits. The 19-digit one fits and parses, so it has to be
  // refused for lying past the last valid tick. Trailing letters, a leading space and a hex prefix
  // are refused as well.
  for (const char* text : {"", "12ab", " 5", "99999999999999999999", "3155378976000000000", "0x10"}) {
    host::PlayerPrefs::SetString("WHEN", text);
    EXPECT_EQ(Utilities::GetTime("WHEN", fallback), fallback) << text;
  }
}

}  // namespace

namespace {

// Records what the opener receives. It is global because the opener captures nothing, and it is
// cleared for each test because it outlives the fixture.
std::vector<std::string> g_Opened;

class AppLinksTest : public testing_support::EngineTest {
 protected:
  // The opener replaces the real one, so no browser starts. The step lets the new AppInfo become
  // the instance that the static helpers look up.
  AppLinksTest() {
    g_Opened.clear();
    host::Application::SetUrlOpener([](std::string_view url) {
      g_Opened.emplace_back(url);
      return true;
    });
    Kestrane::AppInfo& created = engine->CreateEntity("AppInfo").AddComponent<Kestrane::AppInfo>();
    Step();
    info = Kestrane::AppInfo::Instance();
    EXPECT_EQ(info, &created);
  }
  ~AppLinksTest() override { host::Application::SetUrlOpener(nullptr); }
  Kestrane::AppInfo* info = nullptr;
};

// The refused link never reaches the opener: the list holds just the first page, and the second
// leaves a log line.
TEST_F(AppLinksTest, PagesOpenThroughTheHostAndUnsafeLinksAreRefused) {
  info->FACEBOOK_LINK = "https://facebook.com/drakeward";
  info->TWITTER_LINK = "javascript:alert(1)";
  Utilities::OpenFacebookPage();
  Utilities::OpenTwitterPage();
  EXPECT_EQ(g_Opened, std::vector<std::string>{"https://facebook.com/drakeward"});
  EXPECT_TRUE(log.Contains("[APP] Not opening \"javascript:alert(1)\": only http(s) links with a host and mailto links "
                           "are opened"));
}

// The decoded subject is "Drakeward [version] Support". The version is escaped here with the same
// helper, so the test holds for whatever version the build reports.
TEST_F(AppLinksTest, ContactUsWritesAnEscapedSupportMail) {
  info->SUPPORT_EMAIL = "help@example.org";
  info->APP_NAME = "Drakeward";
  Utilities::ContactUs();
  ASSERT_EQ(g_Opened.size(), 1u);
  EXPECT_EQ(g_Opened[0], "mailto:help@example.org?subject=Drakeward%20%5B" +
                             Utilities::EscapeURL(host::Application::version()) + "%5D%20Support&body=");
}

TEST_F(AppLinksTest, StorePagesOpenOnlyOnPhones) {
  Utilities::RateApp();
  Utilities::ShowMoreGames();
  EXPECT_TRUE(g_Opened.empty());
}

}  // namespace
