// The host's audio sources heard through the sound player (on SDL's silent driver): what a source
// starts, stops and changes reaches the player in the same frame, mixer parameters set bus volumes,
// and a destroyed source falls silent.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "client/audio/audio_bridge.h"
#include "client/audio/spatial_sound.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_listener.h"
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
  // The bus is worked out from the parameter's name alone, so the check needs neither a mixer nor
  // a player.
  EXPECT_EQ(AudioBridge::BusOfParameter(GetParam().parameter), GetParam().bus);
}

// The volume suffix is dropped whatever its case, and a name without one is the bus name as it
// stands. "Volume" alone is kept whole, as dropping the suffix would leave no name. The case names
// become part of the test names, where gtest takes only letters, digits and underscores, so they
// are written without spaces.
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
    // SDL reads this variable when its audio starts, so it has to be set before the player is
    // made.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The directory is relative: the tests must run from the folder that holds data/audio.
    player = std::make_unique<client::SoundPlayer>(client::SoundOptions{.directory = "data/audio", .channels = 8});
    bridge = std::make_unique<AudioBridge>(*player);
  }
  // The base goes first, while the bridge and player are still there; then the bridge, which was
  // built on a reference to the player, goes before the player itself.
  void TearDown() override {
    EngineTest::TearDown();
    bridge.reset();
    player.reset();
  }
  // One frame with the client's render step.
  void Frame() { engine->Step(k_Frame, [&] { bridge->Play(*engine); }); }

  // Makes a source that stays silent until the test calls Play, since playOnAwake is turned off
  // before any frame runs. Each call creates another entity named "Speaker".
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
  // The one-shot gets a voice of its own beside the source's loop, hence two voices after the
  // frame.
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
  // The sound is given two frames to end after the Destroy.
  Frame();
  Frame();
  EXPECT_EQ(bridge->voiceCount(), 0) << "a destroyed source's sound stops";
}

TEST_F(AudioBridgeTest, MixerParametersSetTheBusVolumesWhenTheyChange) {
  host::AudioMixer mixer;
  mixer.ExposeParameter("MasterVolume", 0.0f);
  // −6.0206 dB is half the amplitude: 10^(−6.0206 / 20) = 0.5.
  mixer.ExposeParameter("MusicVolume", -6.0206f);
  bridge->WatchMixer(mixer);
  // No frame has run yet, so watching a mixer has to apply its current values at once; later
  // changes are picked up by the next frame.
  EXPECT_FLOAT_EQ(player->BusVolumeDecibels("Music"), -6.0206f);

  host::AudioSource& music = Source("music_loop", true, "Music");
  music.Play();
  Frame();
  ASSERT_EQ(bridge->voiceCount(), 1);
  ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
  Frame();
  EXPECT_FLOAT_EQ(player->BusVolumeDecibels("Music"), -80.0f);
}

TEST(AudioBridgeClipName, IsTheWavPathUnderTheAudioFolder) {
  struct Case {
    const char* name;
    const char* file;
    const char* expected;
  };
  // The leading folder and the extension go and the subfolders stay, so two files named fire.wav
  // in different tower folders keep different names.
  for (const Case c : {Case{"shot", "audio/shot.wav", "shot"}, Case{"fire", "audio/towers/mortar/fire.wav", "towers/mortar/fire"},
                       Case{"made", "", "made"}}) {
    const host::AudioClip clip(c.name, 1.0f, c.file);
    std::string scratch;
    EXPECT_EQ(AudioBridge::ClipName(clip, scratch), c.expected) << c.file;
  }
}

// Loudness by distance past the near range, held beyond the far one; pan by the side the sound is on.
TEST(Spatialize, MixesDistanceAndSideByTheSpatialBlend) {
  struct Case {
    const char* name;
    glm::vec3 source;
    float blend;
    float gain, pan;
  };
  const client::SpatialSettings settings{.minDistance = 30.0f, .maxDistance = 300.0f};
  // Gain is the near range over the distance: 30 / 60 = 0.5 and 30 / 120 = 0.25, held at 30 / 300
  // = 0.1 from the far range on. Pan is the share of the direction that lies along the listener's
  // right: 30 / 42.43 = 0.7071 for the diagonal. A blend of 0.5 goes halfway from the flat mix,
  // gain 1 and pan 0, to the spatial one: 0.75 and 0.5. At zero distance there is no direction,
  // and the pan is 0.
  const Case cases[] = {{"flat", {60, 0, 0}, 0.0f, 1.0f, 0.0f},
                        {"near right", {10, 0, 0}, 1.0f, 1.0f, 1.0f},
                        {"left at twice the near range", {-60, 0, 0}, 1.0f, 0.5f, -1.0f},
                        {"ahead, four times", {0, 0, 120}, 1.0f, 0.25f, 0.0f},
                        {"beyond the far range", {0, 0, 900}, 1.0f, 0.1f, 0.0f},
                        {"half blended", {60, 0, 0}, 0.5f, 0.75f, 0.5f},
                        {"right and ahead", {30, 0, 30}, 1.0f, 0.7071f, 0.7071f},
                        {"at the ears", {0, 0, 0}, 1.0f, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    const client::SpatialMix mix = client::Spatialize({0, 0, 0}, {1, 0, 0}, c.source, c.blend, settings);
    EXPECT_NEAR(mix.gain, c.gain, 1e-3f) << c.name;
    EXPECT_NEAR(mix.pan, c.pan, 1e-3f) << c.name;
  }
}

TEST_F(AudioBridgeTest, PlaysAtTheSourcesPitchAndPlacesItByTheListener) {
  host::Entity& ears = engine->CreateEntity("Ears");
  ears.AddComponent<host::AudioListener>();
  ears.transform().set_eulerAngles({0.0f, 180.0f, 0.0f});  // facing −z: its right is −x

  host::AudioSource& hum = Source("music_loop", true);
  // Double pitch plays the clip in half its length, which the voice's seconds must show.
  hum.pitch = 2.0f;
  hum.spatialBlend = 1.0f;
  hum.transform().set_position({-60.0f, 0.0f, 0.0f});
  hum.Play();
  Frame();
  const client::Voice voice = bridge->MainVoice(hum.handle());
  ASSERT_TRUE(voice);
  EXPECT_NEAR(player->VoiceSeconds(voice), hum.clip()->length() / 2.0f, 0.01f);
  // The pair is left and right, each up to 255. The source lies on −x, the side that the turned
  // listener has on its right.
  EXPECT_EQ(player->ChannelPanning(voice), std::make_pair(0, 255)) << "on the listener's right";
  // Half of the mixer's full 128.
  EXPECT_EQ(player->ChannelVolume(voice), 64) << "twice the near range away";

  hum.transform().set_position({10.0f, 0.0f, 0.0f});  // the sound follows its source
  // The same voice is read again after the move, so it has to be adjusted while it plays and not
  // restarted. At 10 away the source is inside the near range, so the volume is full.
  Frame();
  EXPECT_EQ(player->ChannelPanning(voice), std::make_pair(255, 0));
  EXPECT_EQ(player->ChannelVolume(voice), 128);
}

}  // namespace
