// The sound player on SDL's silent driver: the same mixing decisions as on a real device.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/audio/sound_player.h"

namespace {

using client::SoundPlayer;

// One row of the conversion table: a mixer level in decibels and the linear gain it must give. The
// name becomes the test's suffix.
struct DecibelCase {
  const char* name;
  float decibels, linear;
};

class DecibelsToLinear : public ::testing::TestWithParam<DecibelCase> {};

// Gain follows 10^(dB / 20), so -6.0206 dB gives 10^-0.30103, about 0.5. The tolerance is
// absolute, 0.001 of full gain.
TEST_P(DecibelsToLinear, ConvertsTheMixerParameter) {
  EXPECT_NEAR(SoundPlayer::DecibelsToLinear(GetParam().decibels), GetParam().linear, 1e-3f);
}

// The last row shows the cap: 40 dB would be a gain of 100 by the formula, but 10 is expected,
// which is what +20 dB gives.
INSTANTIATE_TEST_SUITE_P(Table, DecibelsToLinear,
                         ::testing::Values(DecibelCase{"Unity", 0.0f, 1.0f}, DecibelCase{"Minus6", -6.0206f, 0.5f},
                                           DecibelCase{"Minus20", -20.0f, 0.1f},
                                           DecibelCase{"FloorIsSilence", -80.0f, 0.0f},
                                           DecibelCase{"BelowFloor", -144.0f, 0.0f},
                                           DecibelCase{"BoostIsCapped", 40.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives each test a fresh player with four channels, a number the full-mixer test counts on. The
// clip directory is relative, so the tests must run from the folder that holds data/audio.
class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the player is made, since SDL reads the driver's name when its audio
    // starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    player = std::make_unique<SoundPlayer>(client::SoundOptions{.directory = "data/audio", .channels = 4});
  }
  std::unique_ptr<SoundPlayer> player;
};

// Channel volumes are read on a scale where 128 is full gain, so a one-shot at 0.5 reads 64.
TEST_F(SoundPlayerTest, PlaysLoopsAndOneShotsWithBusMasterAndMuteVolumes) {
  const client::Voice music = player->Play("music_loop", 1.0f, true, "Music");
  const client::Voice shot = player->PlayOneShot("shot", 0.5f, "SFX");
  ASSERT_TRUE(music);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(player->IsPlaying(music));
  EXPECT_EQ(player->ChannelVolume(music), 128);
  EXPECT_EQ(player->ChannelVolume(shot), 64);

  // Half gain on the bus takes the loop from 128 to 64. The shot also reads 64, but from its own
  // 0.5 on the SFX bus.
  player->SetBusVolumeDecibels("Music", -6.0206f);
  EXPECT_EQ(player->ChannelVolume(music), 64);
  EXPECT_EQ(player->ChannelVolume(shot), 64) << "another bus is untouched";
  player->SetMuted(true);
  EXPECT_EQ(player->ChannelVolume(music), 0);
  // Unmuting must bring back 64, not 128: the bus level outlasts the mute.
  player->SetMuted(false);
  EXPECT_EQ(player->ChannelVolume(music), 64);

  player->Stop(music);
  EXPECT_FALSE(player->IsPlaying(music));
  player->SetVolume(music, 1.0f);  // a stale voice is ignored
}

TEST_F(SoundPlayerTest, AFullMixerDropsTheOldestOneShotButKeepsLoops) {
  const client::Voice loop = player->Play("music_loop", 1.0f, true);
  client::Voice first = player->PlayOneShot("explosion");
  player->PlayOneShot("explosion");
  player->PlayOneShot("explosion");
  // The loop and three explosions hold all four channels, so this sound needs one taken over. The
  // loop is older than every explosion, yet the first explosion is the one to go.
  const client::Voice extra = player->PlayOneShot("coin");
  EXPECT_TRUE(extra);
  EXPECT_TRUE(player->IsPlaying(loop));
  EXPECT_FALSE(player->IsPlaying(first)) << "its channel went to the newest sound";
}

TEST_F(SoundPlayerTest, UnknownClipsAndPathsAreRefusedWithoutPlaying) {
  // Some of these, such as "../audio/click" and "./click", would lead to the real click clip if
  // joined to the directory, so they must be refused for their form and not for a missing file.
  for (const char* name : {"no_such_clip", "../audio/click", "", "/etc/click", "sub/../click", "./click", "sub//click",
                           "sub\\click", "C:click"})
    EXPECT_FALSE(player->PlayOneShot(name)) << name;
}

// Builds its own player on a temporary directory, so it needs no fixture but must choose the
// silent driver itself.
TEST(SoundPlayerFolders, PlaysClipsInSubfoldersOfItsDirectory) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "sound_player_folders";
  std::filesystem::create_directories(root / "towers" / "mortar");
  // Overwriting lets the test run again when the temporary folder is still there from an earlier
  // run; a plain copy would throw.
  std::filesystem::copy_file("data/audio/click.wav", root / "towers" / "mortar" / "fire.wav",
                             std::filesystem::copy_options::overwrite_existing);
  SoundPlayer player(client::SoundOptions{.directory = root.string(), .channels = 2});
  EXPECT_TRUE(player.PlayOneShot("towers/mortar/fire"));
  // The name must give the whole path below the directory; a clip deeper down is not searched for.
  EXPECT_FALSE(player.PlayOneShot("towers/fire"));
}

struct PitchCase {
  std::string name;
  // The ratio is the pitched length over the normal one, 1 / pitch once the pitch has been
  // clamped.
  float pitch, lengthRatio;
};

class SoundPlayerPitch : public SoundPlayerTest, public ::testing::WithParamInterface<PitchCase> {};

// A pitch plays the clip resampled: twice the pitch lasts half as long.
TEST_P(SoundPlayerPitch, ChangesHowLongAClipLasts) {
  const PitchCase& c = GetParam();
  const float normal = player->VoiceSeconds(player->PlayOneShot("explosion"));
  // Guards the division below against a clip that failed to play or has no length.
  ASSERT_GT(normal, 0.1f);
  const client::Voice voice = player->Play("explosion", 1.0f, false, {}, c.pitch);
  ASSERT_TRUE(voice);
  // The tolerance is 1% of the expected ratio, so long and short results are held equally tightly.
  EXPECT_NEAR(player->VoiceSeconds(voice) / normal, c.lengthRatio, 0.01f * c.lengthRatio);
}

// Pitch is held within 0.1 to 3: 10 plays as 3 and lasts a third as long, while 0 plays as 0.1 and
// lasts ten times as long.
INSTANTIATE_TEST_SUITE_P(Table, SoundPlayerPitch,
                         ::testing::Values(PitchCase{"Double", 2.0f, 0.5f}, PitchCase{"Half", 0.5f, 2.0f},
                                           PitchCase{"Unchanged", 1.0f, 1.0f},
                                           PitchCase{"RoundedToItsStep", 1.001f, 1.0f},
                                           PitchCase{"ClampedToThree", 10.0f, 1.0f / 3},
                                           PitchCase{"ZeroClampedToATenth", 0.0f, 10.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SoundPlayerTest, PansAndAttenuatesPositionedVoices) {
  const client::Voice voice = player->Play("music_loop", 1.0f, true);
  EXPECT_EQ(player->ChannelPanning(voice), std::make_pair(255, 255));
  // The arguments are gain, then pan from -1 (left) to 1 (right). Panning reads as left and right
  // levels up to 255.
  player->SetSpatial(voice, 0.5f, 1.0f);
  EXPECT_EQ(player->ChannelPanning(voice), std::make_pair(0, 255)) << "all the way right";
  EXPECT_EQ(player->ChannelVolume(voice), 64);
  player->SetSpatial(voice, 1.0f, -0.5f);
  // Only the far side is lowered: at pan -0.5 the left stays at 255 and the right drops to half,
  // 127.5, read as 128.
  EXPECT_EQ(player->ChannelPanning(voice), std::make_pair(255, 128));
  EXPECT_EQ(player->ChannelVolume(voice), 128);

  // The channel's next sound starts centred and at full gain.
  player->SetSpatial(voice, 0.25f, 1.0f);
  player->StopAll();
  const client::Voice next = player->PlayOneShot("coin");
  // Without the same channel the checks below would prove nothing; settings left over from the old
  // voice would show as (0, 255) and 32.
  ASSERT_EQ(next.channel, voice.channel) << "the mixer takes the first free channel";
  EXPECT_EQ(player->ChannelPanning(next), std::make_pair(255, 255));
  EXPECT_EQ(player->ChannelVolume(next), 128);
}

}  // namespace
