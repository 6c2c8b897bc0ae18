#pragma once
// AudioSystem: the engine system behind the audio sources. It advances the sources that play, and
// keeps this frame's sound requests — what the client's sound player must start, stop, pause or
// change — which the client reads in its render step (AudioSystem::requests()). The list is emptied
// at the end of every frame, so it never grows when no client is attached.

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/core/engine_system.h"
#include "host/core/object.h"

namespace host {

class AudioClip;
class AudioListener;
class AudioSource;

enum class SoundRequestKind : std::uint8_t {
  Play,      // start the source's clip (replacing what the source played)
  OneShot,   // start a clip once, on top of the source's own sound
  Stop,      // stop every sound of the source
  Pause,     // pause the source's clip
  UnPause,   // resume it
  Change,    // volume, mute or pitch of the source changed
};

struct SoundRequest {
  SoundRequestKind kind = SoundRequestKind::Play;
  ObjectHandle source;           // the source that asked (resolve with Object::Resolve)
  const AudioClip* clip = nullptr;  // valid for the frame the request was made in
  float volume = 1.0f;           // source volume × volume scale (0 when muted)
  float pitch = 1.0f;
  bool loop = false;
  std::string_view group;        // the source's mixer group, valid for this frame
  std::uint32_t generation = 0;  // the source's play generation
};

class AudioSystem : public EngineSystem {
 public:
  // The audio system of the current engine (made on first use), or null without an engine.
  static AudioSystem* Current();

  const std::vector<SoundRequest>& requests() const { return m_Requests; }
  void Request(const SoundRequest& request) { m_Requests.push_back(request); }

  float listenerVolume() const { return m_ListenerVolume; }
  void set_listenerVolume(float volume) { m_ListenerVolume = volume; }
  bool paused() const { return m_Paused; }
  void set_paused(bool paused) { m_Paused = paused; }
  AudioListener* listener() const;
  const std::vector<AudioSource*>& sources() const { return m_Sources; }

  void Update(float deltaTime) override;
  void EndFrame() override;

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

 private:
  std::vector<AudioSource*> m_Sources;  // enabled sources, unordered
  std::vector<AudioListener*> m_Listeners;
  std::vector<SoundRequest> m_Requests;
  float m_ListenerVolume = 1.0f;
  bool m_Paused = false;
};

}  // namespace host
