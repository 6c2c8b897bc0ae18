// The host's audio sources heard through the sound player (on SDL's silent driver): what a source
// starts, stops and changes reaches the player in the same frame, mixer parameters set bus volumes,
// and a destroyed source falls silent.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "client/audio/audio_bridge.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_mixer.h"
#include "host/audio/audio_source.h"
#include "host/audio/register_audio_types.h"
#include "support/engine_fixture.h"

namespace {

using client::AudioBridge;

struct BusCase {
  const char* name;
  const char* parameter;
  const char* bus;  // "" = the master volume
};

class BusOfParameter : public ::testing::TestWithParam<BusCase> {};

TEST_P(BusOfParameter, NamesTheBusTheParameterDrives) {
  EXPECT_EQ(AudioBridge::BusOfParameter(GetParam().parameter), GetParam().bus);
}

INSTANTIATE_TEST_SUITE_P(Table, BusOfParameter,
                         ::testing::Values(BusCase{"Master", "MasterVolume", ""},
                                           BusCase{"MasterInAnyCase", "masterVol", ""},
                                           BusCase{"Music", "MusicVolume", "Music"},
                                           BusCase{"Effects", "SFXVolume", "SFX"},
                                           BusCase{"LowerCaseSuffix", "Ambiencevolume", "Ambience"},
                                           BusCase{"NoSuffix", "Voices", "Voices"},
                                           BusCase{"OnlyTheSuffix", "Volume", "Volume"}),
                         [](const auto& info) { return std::string(info.param.name); });

class AudioBridgeTest : public testing_support::EngineTest {
 protected:
  AudioBridgeTest() {
    host::RegisterAudioTypes(host::TypeRegistry::Global());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    player = std::make_unique<client::SoundPlayer>(client::SoundOptions{.directory = "data/audio", .channels = 8});
    bridge = std::make_unique<AudioBridge>(*player);
  }
  void TearDown() override {
    EngineTest::TearDown();
    bridge.reset();
    player.reset();
  }
  // One frame with the client's render step.
  void Frame() { engine->Step(k_Frame, [&] { bridge->Play(*engine); }); }

  host::AudioSource& Source(const char* clip, bool loop, const char* group = "") {
    host::AudioSource& source = engine->CreateEntity("Speaker").AddComponent<host::AudioSource>();
    source.playOnAwake = false;
    source.set_clip(&host::AudioClipLibrary::Current().Load(clip));
    source.loop = loop;
    source.outputAudioMixerGroup = group;
    return source;
  }

  std::unique_ptr<client::SoundPlayer> player;
  std::unique_ptr<AudioBridge> bridge;
};

TEST_F(AudioBridgeTest, PlaysStopsAndSilencesWhatTheSourcesAsk) {
  host::AudioSource& music = Source("music_loop", true, "Music");
  music.Play();
  music.PlayOneShot(&host::AudioClipLibrary::Current().Load("coin"), 0.5f);
  Frame();
  EXPECT_EQ(bridge->voiceCount(), 2);

  music.Play();  // a restart replaces the source's own voice, the one-shot plays on
  Frame();
  EXPECT_EQ(bridge->voiceCount(), 2);

  music.Stop();
  Frame();
  EXPECT_EQ(bridge->voiceCount(), 0) << "stop silences the one-shot too";

  host::AudioSource& loop = Source("music_loop", true);
  loop.Play();
  Frame();
  ASSERT_EQ(bridge->voiceCount(), 1);
  host::Destroy(loop.entity());
  Frame();
  Frame();
  EXPECT_EQ(bridge->voiceCount(), 0) << "a destroyed source's sound stops";
}

TEST_F(AudioBridgeTest, MixerParametersSetTheBusVolumesWhenTheyChange) {
  host::AudioMixer mixer;
  mixer.ExposeParameter("MasterVolume", 0.0f);
  mixer.ExposeParameter("MusicVolume", -6.0206f);
  bridge->WatchMixer(mixer);
  EXPECT_FLOAT_EQ(player->BusVolumeDecibels("Music"), -6.0206f);

  host::AudioSource& music = Source("music_loop", true, "Music");
  music.Play();
  Frame();
  ASSERT_EQ(bridge->voiceCount(), 1);
  ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
  Frame();
  EXPECT_FLOAT_EQ(player->BusVolumeDecibels("Music"), -80.0f);
}

}  // namespace
