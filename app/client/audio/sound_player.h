#pragma once
// Plays clips through SDL2_mixer: one-shots, loops, per-voice volume, pitch and stereo position,
// mixer buses with volumes in decibels (the mixer's exposed parameters), and a master mute.
//
// Clips are WAV files <directory>/<name>.wav, loaded on first use and kept; a name may reach into
// subfolders ("towers/mortar_fire") but never out of the directory. A pitch other than 1 plays a
// resampled copy of the clip (faster and higher, or slower and lower), made once per clip and pitch
// step (k_PitchStep) and kept. When no audio device can
// be opened (a machine without sound) the player falls back to SDL's silent "dummy" driver, so the
// game and its tests run the same way, only quietly. Voices are identified by a handle that goes
// stale when the voice ends or its channel is reused.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace client {

struct SoundOptions {
  std::string directory;  // where clips are looked up by name
  int channels = 32;      // voices that can sound at once
  int frequency = 44100;  // Hz
};

struct Voice {
  int channel = -1;
  std::uint32_t generation = 0;
  explicit operator bool() const { return channel >= 0; }
};

class SoundPlayer {
 public:
  // Throws std::runtime_error only when not even the silent driver starts.
  explicit SoundPlayer(const SoundOptions& options);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // -80 dB and below is silence; 0 dB is unity; positive values amplify (clamped at +20 dB).
  static float DecibelsToLinear(float decibels);
  static float LinearToDecibels(float linear);

  // Plays a clip once (or looping). Volume is linear 0..1 on top of the bus and master volume; pitch
  // is clamped to k_MinPitch..k_MaxPitch.
  // Returns a stale voice when the clip is unknown (logged once) or every channel is busy with a loop.
  Voice Play(std::string_view clip, float volume = 1.0f, bool loop = false, std::string_view bus = {},
             float pitch = 1.0f);
  Voice PlayOneShot(std::string_view clip, float volume = 1.0f, std::string_view bus = {}) {
    return Play(clip, volume, false, bus);
  }
  void Stop(Voice voice);
  void StopAll();
  bool IsPlaying(Voice voice) const;
  void SetVolume(Voice voice, float volume);
  // Where a positioned voice is heard: `gain` (0..1) scales its volume, `pan` places it from the left
  // (-1) through the centre (0) to the right (1). A new voice starts centred at full gain.
  void SetSpatial(Voice voice, float gain, float pan);
  void SetPaused(bool paused);  // every voice, e.g. while the inspector holds the game
  // One voice (a source's Pause / UnPause); it stays paused through SetPaused(false).
  void SetVoicePaused(Voice voice, bool paused);

  void SetBusVolumeDecibels(std::string_view bus, float decibels);
  float BusVolumeDecibels(std::string_view bus) const;
  void SetMasterVolume(float linear);
  void SetMuted(bool muted);
  bool muted() const { return m_Muted; }

  bool silent() const { return m_Silent; }  // running on the dummy driver
  const std::string& driver() const { return m_Driver; }
  int channelCount() const { return static_cast<int>(m_Channels.size()); }
  // The effective mixer volume (0..128) of a voice's channel, for tests and the inspector.
  int ChannelVolume(Voice voice) const;
  // The left and right levels (0..255) of a voice's channel; 255 both when centred.
  std::pair<int, int> ChannelPanning(Voice voice) const;
  // Seconds the voice's sound lasts once through, at its pitch (0 for a stale voice).
  float VoiceSeconds(Voice voice) const;

  static constexpr float k_MinPitch = 0.1f, k_MaxPitch = 3.0f;
  static constexpr float k_PitchStep = 0.01f;

 private:
  struct Channel {
    std::uint32_t generation = 0;
    float volume = 1.0f;
    float spatialGain = 1.0f;
    std::uint8_t left = 255, right = 255;  // panning levels as applied
    const Mix_Chunk* chunk = nullptr;
    int bus = 0;
    bool loop = false;
    bool paused = false;  // on its own, apart from SetPaused
    std::uint64_t started = 0;  // start order, to find the oldest voice
  };
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Mix_Chunk* Clip(std::string_view name);
  // The clip at a pitch: the clip itself at 1, else its resampled copy (null when it cannot be made).
  Mix_Chunk* Pitched(Mix_Chunk* clip, float pitch);
  int BusIndex(std::string_view bus);
  int FindBus(std::string_view bus) const;
  void ApplyVolume(int channel);
  bool Valid(Voice voice) const;

  std::string m_Directory;
  std::string m_Driver;
  bool m_Silent = false;
  bool m_Muted = false;
  bool m_AllPaused = false;
  float m_Master = 1.0f;
  std::uint64_t m_StartCount = 0;
  std::vector<Channel> m_Channels;
  std::vector<std::string> m_BusNames;  // index 0 is the unnamed default bus
  std::vector<float> m_BusDecibels;
  std::unordered_map<std::string, Mix_Chunk*, StringHash, std::equal_to<>> m_Clips;  // null = missing
  struct PitchedClip {
    std::vector<std::uint8_t> samples;  // the chunk points into these
    Mix_Chunk* chunk = nullptr;
  };
  std::unordered_map<std::uint64_t, PitchedClip> m_Pitched;  // key: the clip's address, pitch step
  int m_OutputFrequency = 44100;
  std::uint16_t m_OutputFormat = 0;
  int m_OutputChannels = 2;
};

}  // namespace client
