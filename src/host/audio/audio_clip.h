#pragma once
// AudioClip: a sound the game can play, with its length. Clips are WAV files under data/audio and
// are named in data by their file name without extension — "shot" is data/audio/shot.wav — or by a
// data asset ({"asset": "assets/audio/shot.json"} holding {"type": "AudioClip", "file":
// "audio/shot.wav"}). Reading a clip reads only the WAV header (for the length); the client loads
// the samples. Clips are loaded once per engine by AudioClipLibrary and shared.
//
// Fields of type Ref<AudioClip> read names through the codec below, so this header must be
// included where such a field is registered (it is, wherever the field's type is complete).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/content/data_asset.h"
#include "host/content/field_codec_fwd.h"
#include "host/core/engine_system.h"
#include "host/core/ref.h"

namespace host {

class TypeRegistry;

class AudioClip : public DataAsset {
 public:
  AudioClip() = default;
  AudioClip(std::string name, float length, std::string file = {});

  // Seconds of sound at normal pitch.
  float length() const { return m_Length; }
  // Content path of the WAV file ("audio/shot.wav"); empty for clips made in code.
  const std::string& file() const { return m_File; }
  int frequency() const { return m_Frequency; }
  int channels() const { return m_Channels; }

  void OnLoaded() override;

  static void Register(TypeRegistry& registry);

 private:
  friend class AudioClipLibrary;
  void ReadWavHeader(const std::filesystem::path& path);

  std::string m_File;    // configured as "file"
  float m_Length = 0.0f;  // configured as "length" (read from the file when 0)
  int m_Frequency = 0;
  int m_Channels = 0;
};

// What a WAV file's header says; throws std::runtime_error naming the problem.
struct WavInfo {
  int frequency = 0;
  int channels = 0;
  int bitsPerSample = 0;
  float length = 0.0f;  // seconds
};
WavInfo ReadWavInfo(const std::filesystem::path& path);

// The clips of the current engine by name.
class AudioClipLibrary : public EngineSystem {
 public:
  static AudioClipLibrary& Current();

  // The clip data/audio/<name>.wav (or the content path itself when it ends in ".wav"); throws
  // ContentError when there is no such file or it is not a readable WAV file.
  AudioClip& Load(std::string_view name);
  // Adds a clip made in code (tests, synthesised sounds); an existing name is replaced.
  AudioClip& Add(std::string name, float length);
  AudioClip* Find(std::string_view name) const;

 private:
  std::unordered_map<std::string, std::unique_ptr<AudioClip>> m_Clips;  // by content path
};

template <>
struct FieldCodec<Ref<AudioClip>> {
  static const char* TypeName() { return "audio clip"; }
  static void Read(const Json& j, Ref<AudioClip>& v, LoadContext& context);
  static Json Write(const Ref<AudioClip>& v);
  static void Copy(const Ref<AudioClip>& s, Ref<AudioClip>& d, CloneContext&) { d = s; }
};

}  // namespace host
