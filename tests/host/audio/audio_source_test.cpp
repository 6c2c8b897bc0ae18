// Audio sources: one-shots and their recording, playback state on the unscaled clock, the request
// list the client plays, clips named in data.
#include <gtest/gtest.h>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_listener.h"
#include "host/audio/audio_source.h"
#include "host/audio/audio_system.h"
#include "host/audio/register_audio_types.h"
#include "host/content/content_store.h"
#include "host/core/time.h"
#include "support/engine_fixture.h"

namespace {

class AudioSourceTest : public testing_support::EngineTest {
 protected:
  // The types must be known before a test stages data that names "AudioSource".
  AudioSourceTest() { host::RegisterAudioTypes(host::TypeRegistry::Global()); }

  host::AudioSource& MakeSource(host::AudioClip* clip = nullptr) {
    host::Entity& entity = engine->CreateEntity("Speaker");
    // The entity stays inactive while the source is set up, so the clip and playOnAwake are in
    // place before the source is first enabled. Adding the component to an active entity could
    // start playback and leave a request the tests don't expect.
    entity.SetActive(false);
    auto& source = entity.AddComponent<host::AudioSource>();
    source.playOnAwake = false;
    source.set_clip(clip);
    entity.SetActive(true);
    return source;
  }
  // Returns the audio system's own list, which is emptied as frames pass, so it has to be read
  // before the next Step.
  const std::vector<host::SoundRequest>& requests() { return host::AudioSystem::Current()->requests(); }

  // The lengths matter to the tests: the playback sums below rely on coin lasting 0.5 s and music
  // 2 s.
  host::AudioClip& coin = host::AudioClipLibrary::Current().Add("coin", 0.5f);
  host::AudioClip& music = host::AudioClipLibrary::Current().Add("music", 2.0f);
};

TEST_F(AudioSourceTest, OneShotsAreRecordedAndRequestedAtTheSourceVolumeTimesTheirScale) {
  host::AudioSource& source = MakeSource(&music);
  source.set_volume(0.8f);
  source.PlayOneShot(&coin);
  source.PlayOneShot(&coin, 0.5f);
  source.set_mute(true);
  source.PlayOneShot(&coin, 0.25f);

  // Held by reference, so the size check after the null one-shot below sees the live list and
  // proves that nothing was added.
  const auto& shots = source.oneShots();
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].clip, &coin);
  EXPECT_FLOAT_EQ(shots[1].volumeScale, 0.5f);
  EXPECT_TRUE(shots[2].muted);
  EXPECT_EQ(source.clip(), &music) << "a one-shot leaves the source's clip alone";
  EXPECT_FALSE(source.isPlaying());

  std::vector<float> volumes;
  for (const host::SoundRequest& r : requests())
    if (r.kind == host::SoundRequestKind::OneShot) volumes.push_back(r.volume);
  // 0.8 * 1, 0.8 * 0.5, and 0 for the muted shot, whose recorded entry is marked as muted.
  EXPECT_EQ(volumes, (std::vector<float>{0.8f, 0.4f, 0.0f})) << "muted one-shots are requested silent";

  source.PlayOneShot(nullptr);
  EXPECT_EQ(shots.size(), 3u);
  EXPECT_TRUE(log.Contains("PlayOneShot was called with no audio clip"));
  Step();
  EXPECT_TRUE(requests().empty()) << "requests last one frame";
}

TEST_F(AudioSourceTest, PlaybackRunsOnTheUnscaledClockAtThePitchAndEndsWithTheClip) {
  host::AudioSource& source = MakeSource(&coin);
  source.Play();
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0].kind, host::SoundRequestKind::Play);
  EXPECT_EQ(requests()[0].clip, &coin);
  host::Time::set_timeScale(0.0f);  // sound goes on while the game is paused
  // Four frames of 0.1 s bring the clip to 0.4 s of its 0.5 s although the time scale is 0. Two
  // more pass its end.
  Step(4, 0.1f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.4f, 1e-5f);
  Step(2, 0.1f);
  EXPECT_FALSE(source.isPlaying()) << "the clip is 0.5 s long";

  source.pitch = 2.0f;
  source.loop = true;
  source.Play();
  Step(3, 0.1f);
  EXPECT_TRUE(source.isPlaying()) << "a loop keeps playing";
  // Three frames at pitch 2 advance 3 * 0.1 * 2 = 0.6 s, which wraps around the 0.5 s clip to 0.1
  // s.
  EXPECT_NEAR(source.time(), 0.1f, 1e-5f);
  source.Pause();
  // The time must not move during these frames, although the loop would otherwise go on.
  Step(3, 0.1f);
  EXPECT_NEAR(source.time(), 0.1f, 1e-5f);
  EXPECT_TRUE(source.isPaused());
  source.UnPause();
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.playCount(), 2);
  // Only the explicit Stop counts; the first playback ended by itself and adds nothing.
  EXPECT_EQ(source.stopCount(), 1);
  EXPECT_EQ(source.pauseCount(), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEveryEnableAndDisablingStops) {
  host::Entity& entity = engine->CreateEntity("Music");
  // Inactive while the clip is assigned, so that enabling the entity finds a clip to play.
  // playOnAwake is left at its default, which the next assertion relies on.
  entity.SetActive(false);
  auto& source = entity.AddComponent<host::AudioSource>();
  source.set_clip(&music);
  entity.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.playCount(), 0) << "playing by itself is not a recorded call";
  entity.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(requests().back().kind, host::SoundRequestKind::Stop);

  // Switched off so that enabling the entity again doesn't start playback and add a Play request
  // of its own.
  source.playOnAwake = false;
  entity.SetActive(true);
  Step();  // the requests so far go with this frame
  source.PlayDelayed(0.25f);
  EXPECT_TRUE(requests().empty()) << "a delayed start is requested when the delay is over";
  int plays = 0;
  // Three frames of 0.1 s cover the 0.25 s delay. The requests are counted inside the step
  // callback because they are already gone when Step returns, and the total must be exactly one.
  for (int frame = 0; frame < 3; ++frame)  // the client reads the requests in its render step
    engine->Step(0.1f, [&] {
      for (const host::SoundRequest& r : requests()) plays += r.kind == host::SoundRequestKind::Play;
    });
  EXPECT_EQ(plays, 1);
}

TEST_F(AudioSourceTest, ListenerVolumeAndPauseAreSharedByAllSources) {
  host::AudioSource& source = MakeSource(&music);
  host::AudioListener::set_volume(2.0f);
  // The volume is limited to 1, so setting 2 reads back as 1.
  EXPECT_FLOAT_EQ(host::AudioListener::volume(), 1.0f);
  host::AudioListener::set_pause(true);
  source.Play();
  // Without the pause, these frames would have moved the source to 0.5 s.
  Step(5, 0.1f);
  EXPECT_FLOAT_EQ(source.time(), 0.0f) << "a paused listener holds every source";
  host::AudioListener::set_pause(false);
  auto& listener = engine->CreateEntity("Ears").AddComponent<host::AudioListener>();
  EXPECT_EQ(host::AudioListener::current(), &listener);
}

TEST_F(AudioSourceTest, DataNamesClipsByTheirFileUnderDataAudio) {
  host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(R"([
      {"name": "Tower", "components": [{"type": "AudioSource", "clip": "shot", "volume": 0.6, "loop": false,
        "playOnAwake": false, "outputAudioMixerGroup": "SFX"}]}])"),
                                                                            "level.json");
  engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
  auto* source = staged.roots[0]->GetComponent<host::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip(), nullptr);
  EXPECT_EQ(source->clip()->name(), "shot");
  EXPECT_EQ(source->clip()->file(), "audio/shot.wav");
  EXPECT_NEAR(source->clip()->length(), 0.16f, 1e-3f) << "read from the WAV header";
  // Compared by address: loading the same name again must return the same clip object, not an
  // equal copy.
  EXPECT_EQ(source->clip(), &host::AudioClipLibrary::Current().Load("shot")) << "clips are shared";
  EXPECT_FLOAT_EQ(source->volume(), 0.6f);
  EXPECT_EQ(source->outputAudioMixerGroup, "SFX");

  // A name with no clip, a path that climbs out of the folder, and a number where a name belongs.
  // The first two carry their own quotes because each entry is pasted into the scene as raw JSON.
  for (const char* bad : {R"("nosuchclip")", R"("../secrets")", "12"}) {
    SCOPED_TRACE(bad);
    const std::string scene =
        std::string(R"([{"name": "T", "components": [{"type": "AudioSource", "clip": )") + bad + "}]}]";
    try {
      host::ContentStore::Current().StageEntities(host::Json::parse(scene), "level.json");
      ADD_FAILURE() << "loaded";
    } catch (const host::ContentError& error) {
      // Whatever the cause, the message has to name the offending field.
      EXPECT_NE(std::string(error.what()).find("\"clip\""), std::string::npos) << error.what();
    }
  }
}

}  // namespace
