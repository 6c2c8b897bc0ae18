/*
 * Finds sounds by name, reads their length and format from the WAV header and keeps one clip per
 * content path. Names from code and from data both pass through ClipPath, so "shot" and
 * "audio/shot.wav" meet at the same map entry. Load looks there first and reads the header only on
 * a miss. Problems start as std::runtime_error in ReadWavInfo, gain the clip's name as
 * ContentError, and reach the data loader as FieldError.
 */
#include "host/audio/audio_clip.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "host/content/content_store.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/errors.h"

namespace host {
namespace {

// Puts the bytes together in little-endian order, as RIFF stores them, whatever the machine's own
// order: 44 AC 00 00 gives 44100. The casts come before the shifts so that a high top byte does
// not shift into the sign bit of an int.
std::uint32_t ReadU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The content path of a clip name: "shot" → "audio/shot.wav"; a path ending in ".wav" stays.
std::string ClipPath(std::string_view name) {
  // The size check leaves a bare ".wav" to be treated as a name.
  if (name.size() > 4 && name.substr(name.size() - 4) == ".wav") return std::string(name);
  return "audio/" + std::string(name) + ".wav";
}

// Drops the folders and then the extension: "audio/ui/click.wav" gives "click".
std::string ClipName(std::string_view path) {
  std::string name(path);
  if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (name.size() > 4 && name.substr(name.size() - 4) == ".wav") name.resize(name.size() - 4);
  return name;
}

}  // namespace

WavInfo ReadWavInfo(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open the file");
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0)
    throw std::runtime_error("not a RIFF/WAVE file");
  WavInfo info;
  std::uint32_t byteRate = 0;
  bool haveFormat = false;
  unsigned char chunk[8];
  // Each chunk starts with a four-byte id and a four-byte size. When no further eight bytes can be
  // read the loop ends, and the file is reported as having no data chunk.
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    const std::uint32_t size = ReadU32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char format[16];
      // Sizes below 16 must be refused here, because the unsigned size - 16 further down would
      // wrap round.
      if (size < 16 || !in.read(reinterpret_cast<char*>(format), 16)) throw std::runtime_error("short format chunk");
      info.channels = ReadU16(format + 2);
      info.frequency = static_cast<int>(ReadU32(format + 4));
      byteRate = ReadU32(format + 8);
      info.bitsPerSample = ReadU16(format + 14);
      haveFormat = true;
      // Skips what is left of the chunk plus the pad byte that follows an odd size: 18 skips 2
      // bytes, and 17 skips 1 + 1.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) throw std::runtime_error("data chunk before the format chunk");
      if (byteRate == 0) throw std::runtime_error("byte rate of 0");
      // The length comes from the sizes in the header, not from the samples: 176400 bytes at 88200
      // bytes per second are 2 seconds.
      info.length = static_cast<float>(static_cast<double>(size) / byteRate);
      return info;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
  throw std::runtime_error("no data chunk");
}

AudioClip::AudioClip(std::string name, float length, std::string file) : m_File(std::move(file)), m_Length(length) {
  set_name(std::move(name));
}

void AudioClip::ReadWavHeader(const std::filesystem::path& path) {
  const WavInfo info = ReadWavInfo(path);
  m_Length = info.length;
  m_Frequency = info.frequency;
  m_Channels = info.channels;
}

void AudioClip::OnLoaded() {
  // A clip asset names its WAV file; the length comes from the file unless the asset gives one.
  if (m_File.empty()) return;
  if (name().empty()) set_name(ClipName(m_File));
  try {
    // ReadWavHeader overwrites m_Length, so a configured length is put aside and restored
    // afterwards. The header is read even then, for the frequency and channels, so a missing file
    // fails in either case.
    const float configured = m_Length;
    ReadWavHeader(Content::Resolve(m_File));
    if (configured > 0.0f) m_Length = configured;
  } catch (const std::runtime_error& error) {
    throw ContentError("audio clip \"" + m_File + "\": " + error.what());
  }
}

void AudioClip::Register(TypeRegistry& registry) {
  registry.Type<AudioClip>("AudioClip").Base<DataAsset>().Field("file", &AudioClip::m_File).Field("length", &AudioClip::m_Length);
}

AudioClipLibrary& AudioClipLibrary::Current() {
  if (Engine* engine = Engine::Current()) return engine->GetOrAddSystem<AudioClipLibrary>();
  // Tools without an engine. Never destroyed: its clips are objects, which must not outlive the
  // object table at exit.
  static AudioClipLibrary* fallback = new AudioClipLibrary();
  return *fallback;
}

AudioClip* AudioClipLibrary::Find(std::string_view name) const {
  auto it = m_Clips.find(ClipPath(name));
  return it == m_Clips.end() ? nullptr : it->second.get();
}

AudioClip& AudioClipLibrary::Load(std::string_view name) {
  if (AudioClip* known = Find(name)) return *known;
  const std::string path = ClipPath(name);
  auto clip = std::make_unique<AudioClip>(ClipName(path), 0.0f, path);
  try {
    clip->ReadWavHeader(Content::Resolve(path));
  } catch (const ContentError&) {
    // Passed on unchanged, so that the next handler does not wrap the message a second time.
    throw;
  } catch (const std::runtime_error& error) {
    throw ContentError("audio clip \"" + std::string(name) + "\" (" + path + "): " + error.what());
  }
  // Taken before the move; the clip itself stays at its heap address, so the reference also
  // outlives a rehash of the map. A clip whose header failed never gets here, and the next Load
  // tries the file again.
  AudioClip& result = *clip;
  m_Clips.emplace(path, std::move(clip));
  return result;
}

// Replacing an entry destroys the clip that was there, so references handed out earlier for that
// name must no longer be used.
AudioClip& AudioClipLibrary::Add(std::string name, float length) {
  auto clip = std::make_unique<AudioClip>(name, length);
  AudioClip& result = *clip;
  m_Clips[ClipPath(name)] = std::move(clip);
  return result;
}

void FieldCodec<Ref<AudioClip>>::Read(const Json& j, Ref<AudioClip>& v, LoadContext& context) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (j.is_string()) {
    try {
      v = &AudioClipLibrary::Current().Load(j.get<std::string>());
    } catch (const ContentError& error) {
      throw FieldError(error.what());
    }
    return;
  }
  if (!j.is_object()) ThrowExpected("a clip name or an asset reference", j);
  Object* object = context.ResolveReference(j);
  auto* clip = dynamic_cast<AudioClip*>(object);
  // A reference that resolves to null is accepted and clears the field; only an object of another
  // type is an error.
  if (object && !clip) throw FieldError("expected an audio clip, found " + DescribeObject(object));
  v = clip;
}

Json FieldCodec<Ref<AudioClip>>::Write(const Ref<AudioClip>& v) {
  const AudioClip* clip = v.Get();
  if (!clip) return nullptr;
  if (!clip->assetPath().empty()) return WriteReference(clip);
  return clip->name();
}

}  // namespace host
