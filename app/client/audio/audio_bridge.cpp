/*
 * Turns the frame's sound requests into calls on the player, and keeps a list tying each started
 * voice to the source that asked for it. A frame first refreshes bus and master volumes and drops
 * finished voices, then handles requests in order, and places the listed voices last, so a sound
 * started this frame is positioned in the same frame. The master volume is a product of two cached
 * factors, one from the mixers and one from the listener, so either can change alone. Mixers are
 * polled: their values are compared with those last applied.
 */
#include "client/audio/audio_bridge.h"
#include "host/content/type_registry.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "client/client_log.h"
#include "host/content/content_store.h"

#include "host/audio/audio_clip.h"
#include "host/audio/audio_listener.h"
#include "host/audio/audio_mixer.h"
#include "host/audio/audio_source.h"
#include "host/audio/audio_system.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/transform.h"
#include "host/render/camera.h"

namespace client {
namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
           // std::tolower is undefined for negative values other than EOF, which a plain char can
           // hold, hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

}  // namespace

std::string AudioBridge::BusOfParameter(std::string_view parameter) {
  if (ContainsIgnoringCase(parameter, "master")) return {};
  constexpr std::string_view k_Suffix = "volume";
  // The strict size test keeps a parameter named just "Volume" as a bus of that name; stripped to
  // nothing, it would be taken for the master.
  if (parameter.size() > k_Suffix.size() &&
      ContainsIgnoringCase(parameter.substr(parameter.size() - k_Suffix.size()), k_Suffix))
    parameter.remove_suffix(k_Suffix.size());
  return std::string(parameter);
}

void AudioBridge::ApplyMixer(const host::AudioMixer& mixer) {
  for (const host::AudioMixerParameter& parameter : mixer.exposedParameters()) {
    const std::string bus = BusOfParameter(parameter.name);
    if (bus.empty())
      m_MasterFromMixer = SoundPlayer::DecibelsToLinear(parameter.value);
    else
      m_Player.SetBusVolumeDecibels(bus, parameter.value);
  }
  // Set after the loop, so a mixer without a master parameter keeps the factor already stored.
  // With a mixer factor of 0.5 and a listener volume of 0.5, the player gets 0.25.
  m_Player.SetMasterVolume(m_MasterFromMixer * m_ListenerVolume);
}

// The result may point into `scratch`, so use it before `scratch` changes again.
std::string_view AudioBridge::ClipName(const host::AudioClip& clip, std::string& scratch) {
  if (clip.file().empty()) return clip.name();
  std::string_view file = clip.file();
  constexpr std::string_view k_Folder = "audio/", k_Extension = ".wav";
  if (file.starts_with(k_Folder)) file.remove_prefix(k_Folder.size());
  if (file.ends_with(k_Extension)) file.remove_suffix(k_Extension.size());
  scratch.assign(file);  // a file outside audio/ is looked for under it, and reported missing there
  return scratch;
}

void AudioBridge::FindMixers(host::Engine& engine) {
  const std::filesystem::path root = host::Content::root();
  std::error_code ec;
  // With an error code instead of exceptions, a missing assets folder just ends the loop and
  // leaves no mixers watched.
  for (auto it = std::filesystem::recursive_directory_iterator(root / "assets", ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::ifstream file(it->path());
    // Parsing with exceptions off gives a discarded value for malformed JSON, which the is_object
    // test below then skips.
    const host::Json json = host::Json::parse(file, nullptr, false);
    if (!json.is_object() || json.value("type", std::string()) != "AudioMixer") continue;
    const std::string contentPath = std::filesystem::relative(it->path(), root).generic_string();
    try {
      WatchMixer(engine.GetOrAddSystem<host::ContentStore>().LoadAsset<host::AudioMixer>(contentPath));
    } catch (const std::exception& error) {
      LogWarning("audio mixer " + contentPath + ": " + error.what());
    }
  }
}

void AudioBridge::WatchMixer(host::AudioMixer& mixer) {
  for (const WatchedMixer& watched : m_Mixers)
    if (watched.mixer.Get() == &mixer) return;
  // The empty `applied` differs in size from any non-empty parameter list, so the call below
  // applies a new mixer at once.
  m_Mixers.push_back({.mixer = &mixer, .applied = {}});
  ApplyChangedMixers();
}

void AudioBridge::ApplyChangedMixers() {
  for (WatchedMixer& watched : m_Mixers) {
    const host::AudioMixer* mixer = watched.mixer.Get();
    if (mixer == nullptr) continue;
    const auto& parameters = mixer->exposedParameters();
    // Comparing sizes first also keeps the loop's index inside `applied`.
    bool changed = parameters.size() != watched.applied.size();
    for (std::size_t i = 0; !changed && i < parameters.size(); ++i) changed = parameters[i].value != watched.applied[i];
    if (!changed) continue;
    ApplyMixer(*mixer);
    watched.applied.resize(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) watched.applied[i] = parameters[i].value;
  }
}

void AudioBridge::Play(host::Engine& engine) {
  ApplyChangedMixers();
  host::AudioSystem* audio = engine.GetSystem<host::AudioSystem>();
  // Runs before the null check, so finished voices are dropped even when the engine has no audio
  // system.
  Prune();
  if (audio == nullptr) return;

  const float listenerVolume = host::AudioListener::volume();
  if (listenerVolume != m_ListenerVolume) {
    m_ListenerVolume = listenerVolume;
    m_Player.SetMasterVolume(m_MasterFromMixer * m_ListenerVolume);
  }

  for (const host::SoundRequest& request : audio->requests()) {
    switch (request.kind) {
      case host::SoundRequestKind::Play:
      case host::SoundRequestKind::OneShot: {
        const bool main = request.kind == host::SoundRequestKind::Play;
        // Comes before the clip check: a Play without a clip still silences the source's previous
        // one. One-shots keep sounding.
        if (main) StopVoices(request.source, true);
        if (request.clip == nullptr) break;
        const Voice voice = m_Player.Play(ClipName(*request.clip, m_Scratch), request.volume, main && request.loop,
                                          request.group, request.pitch);
        // A voice that could not start tests false and is not tracked.
        if (voice) m_Voices.push_back({.source = request.source, .voice = voice, .main = main, .volume = request.volume});
        break;
      }
      case host::SoundRequestKind::Stop:
        StopVoices(request.source, false);
        break;
      case host::SoundRequestKind::Pause:
      case host::SoundRequestKind::UnPause:
        for (SourceVoice& v : m_Voices)
          if (v.main && v.source == request.source)
            m_Player.SetVoicePaused(v.voice, request.kind == host::SoundRequestKind::Pause);
        break;
      case host::SoundRequestKind::Change:
        // One-shots keep the volume they started with.
        for (SourceVoice& v : m_Voices)
          if (v.main && v.source == request.source) {
            v.volume = request.volume;
            m_Player.SetVolume(v.voice, request.volume);
          }
        break;
    }
  }
  PlaceVoices(*audio);
}

void AudioBridge::PlaceVoices(const host::AudioSystem& audio) {
  const host::Transform* ears = nullptr;
  if (const host::AudioListener* listener = audio.listener())
    ears = &listener->transform();
  else if (const host::Camera* camera = host::Camera::main())
    ears = &camera->transform();
  if (ears == nullptr) return;  // flat, as started
  const glm::vec3 position = ears->position(), right = ears->right();
  for (const SourceVoice& v : m_Voices) {
    // Null when the handle no longer leads to an audio source; the voice then keeps its last gain
    // and pan.
    const auto* source = dynamic_cast<const host::AudioSource*>(host::Object::Resolve(v.source));
    if (source == nullptr) continue;
    const SpatialMix mix = Spatialize(position, right, source->transform().position(), source->spatialBlend, m_Spatial);
    m_Player.SetSpatial(v.voice, mix.gain, mix.pan);
  }
}

// There is at most one match, because Play stops a source's main voice before adding another.
Voice AudioBridge::MainVoice(host::ObjectHandle source) const {
  for (const SourceVoice& v : m_Voices)
    if (v.main && v.source == source) return v.voice;
  return {};
}

void AudioBridge::StopVoices(host::ObjectHandle source, bool mainOnly) {
  // The predicate also stops the voice, which works because erase_if calls it exactly once per
  // element.
  std::erase_if(m_Voices, [&](const SourceVoice& v) {
    if (v.source != source || (mainOnly && !v.main)) return false;
    m_Player.Stop(v.voice);
    return true;
  });
}

void AudioBridge::Prune() {
  std::erase_if(m_Voices, [&](const SourceVoice& v) {
    if (!host::Object::IsLive(v.source)) {  // its source is gone: so is its sound
      m_Player.Stop(v.voice);
      return true;
    }
    return !m_Player.IsPlaying(v.voice);
  });
}

}  // namespace client
