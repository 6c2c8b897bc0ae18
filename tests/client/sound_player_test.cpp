// The sound player on SDL's silent driver: the same mixing decisions as on a real device.

#include <gtest/gtest.h>

#include <cstdlib>

#include "client/audio/sound_player.h"

namespace {

using client::SoundPlayer;

struct DecibelCase {
  const char* name;
  float decibels, linear;
};

class DecibelsToLinear : public ::testing::TestWithParam<DecibelCase> {};

TEST_P(DecibelsToLinear, ConvertsTheMixerParameter) {
  EXPECT_NEAR(SoundPlayer::DecibelsToLinear(GetParam().decibels), GetParam().linear, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, DecibelsToLinear,
                         ::testing::Values(DecibelCase{"Unity", 0.0f, 1.0f}, DecibelCase{"Minus6", -6.0206f, 0.5f},
                                           DecibelCase{"Minus20", -20.0f, 0.1f},
                                           DecibelCase{"FloorIsSilence", -80.0f, 0.0f},
                                           DecibelCase{"BelowFloor", -144.0f, 0.0f},
                                           DecibelCase{"BoostIsCapped", 40.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    player = std::make_unique<SoundPlayer>(client::SoundOptions{.directory = "data/audio", .channels = 4});
  }
  std::unique_ptr<SoundPlayer> player;
};

TEST_F(SoundPlayerTest, PlaysLoopsAndOneShotsWithBusMasterAndMuteVolumes) {
  const client::Voice music = player->Play("music_loop", 1.0f, true, "Music");
  const client::Voice shot = player->PlayOneShot("shot", 0.5f, "SFX");
  ASSERT_TRUE(music);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(player->IsPlaying(music));
  EXPECT_EQ(player->ChannelVolume(music), 128);
  EXPECT_EQ(player->ChannelVolume(shot), 64);

  player->SetBusVolumeDecibels("Music", -6.0206f);
  EXPECT_EQ(player->ChannelVolume(music), 64);
  EXPECT_EQ(player->ChannelVolume(shot), 64) << "another bus is untouched";
  player->SetMuted(true);
  EXPECT_EQ(player->ChannelVolume(music), 0);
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
  const client::Voice extra = player->PlayOneShot("coin");
  EXPECT_TRUE(extra);
  EXPECT_TRUE(player->IsPlaying(loop));
  EXPECT_FALSE(player->IsPlaying(first)) << "its channel went to the newest sound";
}

TEST_F(SoundPlayerTest, UnknownClipsAndPathsAreRefusedWithoutPlaying) {
  EXPECT_FALSE(player->PlayOneShot("no_such_clip"));
  EXPECT_FALSE(player->PlayOneShot("../audio/click"));
  EXPECT_FALSE(player->PlayOneShot(""));
}

}  // namespace
