/*
 * Plays named clips on a fixed set of SDL_mixer channels, with m_Channels[i] holding the state of
 * mixer channel i. Play finds or loads the clip, swaps in a resampled copy for another pitch,
 * takes a channel and returns a handle of channel and generation. Later calls check that handle
 * first, so a stale one does nothing. Volume setters store their own factor and ApplyVolume
 * combines them, which lets voice, bus, distance, master and mute change independently. Clips and
 * pitched copies stay cached until the destructor.
 */
#include "client/audio/sound_player.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "client/client_log.h"

namespace client {

float SoundPlayer::DecibelsToLinear(float decibels) {
  if (!(decibels > -80.0f)) return 0.0f;  // also NaN
  // Twenty decibels are a factor of ten in amplitude: -20 gives 0.1, 0 gives 1 and the cap of 20
  // gives 10.
  return std::pow(10.0f, std::min(decibels, 20.0f) / 20.0f);
}

float SoundPlayer::LinearToDecibels(float linear) {
  // 0.0001 is exactly -80 dB, the floor. The negated test also sends zero, negative values and NaN
  // there, away from the logarithm.
  if (!(linear > 0.0001f)) return -80.0f;
  return std::clamp(20.0f * std::log10(linear), -80.0f, 20.0f);
}

SoundPlayer::SoundPlayer(const SoundOptions& options) : m_Directory(options.directory) {
  const auto open = [&]() -> bool {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    // Balances the successful init, so the second attempt starts the subsystem afresh and can pick
    // up the driver hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  if (!open()) {
    // Copied now because the second attempt can replace SDL's error text.
    const std::string reason = Mix_GetError();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!open()) throw std::runtime_error("no audio, not even the silent driver: " + std::string(Mix_GetError()));
    LogInfo("no audio device (" + reason + "); sound plays on the silent driver");
  }
  m_Driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unknown";
  Mix_QuerySpec(&m_OutputFrequency, &m_OutputFormat, &m_OutputChannels);
  m_Silent = m_Driver == "dummy" || m_Driver == "disk";
  // At least one channel exists even if the options ask for zero or fewer.
  m_Channels.resize(static_cast<std::size_t>(std::max(1, options.channels)));
  Mix_AllocateChannels(static_cast<int>(m_Channels.size()));
  // m_BusNames and m_BusDecibels grow together. Entry 0 has the empty name, so a voice played
  // without a bus lands there at 0 dB.
  m_BusNames.emplace_back();
  m_BusDecibels.push_back(0.0f);
}

SoundPlayer::~SoundPlayer() {
  // Playback has to end before the chunks it reads are freed, and the chunks are freed before the
  // mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : m_Clips)
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  for (auto& [key, pitched] : m_Pitched) Mix_FreeChunk(pitched.chunk);  // the samples are ours
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// Clip names come from data: plain names, or plain names in subfolders ("towers/mortar_fire"), so a
// name never reaches outside the clip directory.
bool IsClipName(std::string_view name) {
  if (name.empty() || name.find_first_of("\\:") != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // Rejects "..", "a//b", a leading slash and a trailing slash, the last three through an empty
    // part.
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

Mix_Chunk* SoundPlayer::Clip(std::string_view name) {
  if (auto it = m_Clips.find(name); it != m_Clips.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (!IsClipName(name)) {
    LogWarning("audio clip \"" + std::string(name) + "\" is not a clip name (a file name, maybe in subfolders)");
  } else {
    const std::string path = (std::filesystem::path(m_Directory) / (std::string(name) + ".wav")).string();
    chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr)
      LogWarning("audio clip \"" + std::string(name) + "\": cannot load " + path + ": " + Mix_GetError());
  }
  // Failures are cached as null too, so a missing clip touches the disk and the log only once.
  m_Clips.emplace(std::string(name), chunk);
  return chunk;
}

int SoundPlayer::FindBus(std::string_view bus) const {
  for (std::size_t i = 0; i < m_BusNames.size(); ++i)
    if (m_BusNames[i] == bus) return static_cast<int>(i);
  return -1;
}

// Creates the bus at 0 dB on first mention, so its volume can be set before any voice uses it.
// Buses are never removed, which keeps the indices stored in channels valid.
int SoundPlayer::BusIndex(std::string_view bus) {
  if (const int found = FindBus(bus); found >= 0) return found;
  m_BusNames.emplace_back(bus);
  m_BusDecibels.push_back(0.0f);
  return static_cast<int>(m_BusNames.size()) - 1;
}

// A sound that runs out by itself keeps its generation until the channel is reused, so this can
// hold for a finished voice; IsPlaying therefore asks the mixer as well.
bool SoundPlayer::Valid(Voice voice) const {
  return voice.channel >= 0 && voice.channel < static_cast<int>(m_Channels.size()) &&
         m_Channels[voice.channel].generation == voice.generation;
}

void SoundPlayer::ApplyVolume(int channel) {
  const Channel& c = m_Channels[channel];
  // For example, volume 0.5 on a -6 dB bus (0.501) gives 0.25 and a mixer volume of 32 of 128.
  // Amplified results are capped at 128, so a bus boost only lifts voices that are below full
  // level.
  const float linear = m_Muted ? 0.0f : c.volume * c.spatialGain * m_Master * DecibelsToLinear(m_BusDecibels[c.bus]);
  Mix_Volume(channel, std::clamp(static_cast<int>(std::lround(linear * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
}

// Returns the clip itself, unpitched, when the output is not 16-bit or the copy cannot be made.
// Copies are made by linear interpolation between neighbouring frames.
Mix_Chunk* SoundPlayer::Pitched(Mix_Chunk* clip, float pitch) {
  pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, k_MinPitch, k_MaxPitch);
  // Rounding to steps bounds the number of copies: 1.004 becomes step 100, the same as pitch 1,
  // and needs none.
  const auto step = static_cast<std::uint64_t>(std::lround(pitch / k_PitchStep));
  if (step == static_cast<std::uint64_t>(std::lround(1.0f / k_PitchStep))) return clip;
  // The step is at most 300 and fits in the ten bits freed by the shift. Clips are not freed
  // before the destructor, so an address keeps meaning the same clip.
  const std::uint64_t key = (reinterpret_cast<std::uintptr_t>(clip) << 10) ^ step;
  if (auto it = m_Pitched.find(key); it != m_Pitched.end()) return it->second.chunk;
  // The mixer converts every clip to its output format on loading; the copy is resampled from that.
  if (m_OutputFormat != AUDIO_S16SYS || m_OutputChannels < 1) return clip;
  const float ratio = static_cast<float>(step) * k_PitchStep;
  const int channels = m_OutputChannels;
  const auto* source = reinterpret_cast<const std::int16_t*>(clip->abuf);
  const std::size_t frames = clip->alen / (sizeof(std::int16_t) * static_cast<std::size_t>(channels));
  // At pitch 1.5, 1000 frames shrink to 666, and output frame 3 is read at 4.5, halfway between
  // frames 4 and 5.
  const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / ratio);
  PitchedClip pitched;
  pitched.samples.resize(outFrames * channels * sizeof(std::int16_t));
  auto* out = reinterpret_cast<std::int16_t*>(pitched.samples.data());
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * ratio;
    const auto first = std::min(static_cast<std::size_t>(at), frames - 1);
    // Past the last frame both neighbours are that frame, so slowed copies end by holding it.
    const std::size_t second = std::min(first + 1, frames - 1);
    const auto t = static_cast<float>(at - static_cast<double>(first));
    for (int c = 0; c < channels; ++c) {
      const float a = source[first * channels + c], b = source[second * channels + c];
      out[i * channels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
    }
  }
  pitched.chunk = Mix_QuickLoad_RAW(pitched.samples.data(), static_cast<Uint32>(pitched.samples.size()));
  if (pitched.chunk == nullptr) return clip;
  pitched.chunk->volume = clip->volume;
  // Moving the vector keeps its buffer in place, so the chunk's pointer into the samples stays
  // valid inside the map.
  return m_Pitched.emplace(key, std::move(pitched)).first->second.chunk;
}

Voice SoundPlayer::Play(std::string_view clip, float volume, bool loop, std::string_view bus, float pitch) {
  Mix_Chunk* base = Clip(clip);
  if (base == nullptr) return {};
  Mix_Chunk* chunk = Pitched(base, pitch);
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel is busy: the oldest one-shot gives way (loops keep playing).
    int oldest = -1;
    for (int i = 0; i < static_cast<int>(m_Channels.size()); ++i)
      if (!m_Channels[i].loop && (oldest < 0 || m_Channels[i].started < m_Channels[oldest].started)) oldest = i;
    // Only loops are sounding, and the new sound is dropped.
    if (oldest < 0) return {};
    Mix_HaltChannel(oldest);
    channel = Mix_PlayChannel(oldest, chunk, loop ? -1 : 0);
    if (channel < 0) return {};
  }
  Channel& c = m_Channels[channel];
  // Makes handles to the channel's previous sound stale before its state is overwritten.
  ++c.generation;
  c.volume = std::clamp(volume, 0.0f, 1.0f);
  c.bus = BusIndex(bus);
  c.loop = loop;
  c.paused = false;
  c.started = ++m_StartCount;
  c.chunk = chunk;
  c.spatialGain = 1.0f;
  if (c.left != 255 || c.right != 255) {  // the channel's panning outlives the sound it was set for
    Mix_SetPanning(channel, 255, 255);
    c.left = c.right = 255;
  }
  // A voice started during a global pause waits; its own flag is clear, so SetPaused(false)
  // resumes it.
  if (m_AllPaused) Mix_Pause(channel);
  ApplyVolume(channel);
  return {channel, c.generation};
}

void SoundPlayer::Stop(Voice voice) {
  if (!Valid(voice)) return;
  Mix_HaltChannel(voice.channel);
  // Ends the handle at once, so a second Stop cannot reach a later sound on this channel.
  ++m_Channels[voice.channel].generation;
  m_Channels[voice.channel].loop = false;
}

void SoundPlayer::StopAll() {
  Mix_HaltChannel(-1);
  for (Channel& c : m_Channels) ++c.generation, c.loop = false;
}

bool SoundPlayer::IsPlaying(Voice voice) const { return Valid(voice) && Mix_Playing(voice.channel) != 0; }

void SoundPlayer::SetVolume(Voice voice, float volume) {
  if (!Valid(voice)) return;
  m_Channels[voice.channel].volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume(voice.channel);
}

void SoundPlayer::SetSpatial(Voice voice, float gain, float pan) {
  if (!Valid(voice)) return;
  Channel& c = m_Channels[voice.channel];
  gain = std::isnan(gain) ? 1.0f : std::clamp(gain, 0.0f, 1.0f);
  pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
  // A balance control: the far side fades out, the near side keeps its level, the centre is unchanged.
  const auto level = [](float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  // A pan of 0.5 gives left 128 and right 255.
  const std::uint8_t left = level(1.0f - pan), right = level(1.0f + pan);
  if (left != c.left || right != c.right) {
    Mix_SetPanning(voice.channel, left, right);
    c.left = left, c.right = right;
  }
  if (gain != c.spatialGain) {
    c.spatialGain = gain;
    ApplyVolume(voice.channel);
  }
}

void SoundPlayer::SetPaused(bool paused) {
  m_AllPaused = paused;
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  // Voices paused on their own are skipped, so lifting the global pause does not start them.
  for (int i = 0; i < static_cast<int>(m_Channels.size()); ++i)
    if (!m_Channels[i].paused) Mix_Resume(i);
}

void SoundPlayer::SetVoicePaused(Voice voice, bool paused) {
  if (!Valid(voice)) return;
  // The flag is stored even during a global pause, when unpausing only takes effect once
  // SetPaused(false) runs.
  m_Channels[voice.channel].paused = paused;
  if (paused)
    Mix_Pause(voice.channel);
  else if (!m_AllPaused)
    Mix_Resume(voice.channel);
}

void SoundPlayer::SetBusVolumeDecibels(std::string_view bus, float decibels) {
  const int index = BusIndex(bus);
  // NaN is treated as silence.
  m_BusDecibels[index] = std::isnan(decibels) ? -80.0f : std::clamp(decibels, -80.0f, 20.0f);
  for (int i = 0; i < static_cast<int>(m_Channels.size()); ++i)
    if (m_Channels[i].bus == index) ApplyVolume(i);
}

float SoundPlayer::BusVolumeDecibels(std::string_view bus) const {
  const int index = FindBus(bus);
  return index >= 0 ? m_BusDecibels[index] : 0.0f;
}

void SoundPlayer::SetMasterVolume(float linear) {
  m_Master = std::clamp(linear, 0.0f, 1.0f);
  for (int i = 0; i < static_cast<int>(m_Channels.size()); ++i) ApplyVolume(i);
}

void SoundPlayer::SetMuted(bool muted) {
  m_Muted = muted;
  for (int i = 0; i < static_cast<int>(m_Channels.size()); ++i) ApplyVolume(i);
}

int SoundPlayer::ChannelVolume(Voice voice) const { return Valid(voice) ? Mix_Volume(voice.channel, -1) : 0; }

std::pair<int, int> SoundPlayer::ChannelPanning(Voice voice) const {
  if (!Valid(voice)) return {255, 255};
  const Channel& c = m_Channels[voice.channel];
  return {c.left, c.right};
}

float SoundPlayer::VoiceSeconds(Voice voice) const {
  if (!Valid(voice) || m_Channels[voice.channel].chunk == nullptr) return 0.0f;
  // 16-bit stereo at 44100 Hz is 176400 bytes a second, so a chunk of 352800 bytes lasts 2
  // seconds. The chunk is already resampled, so its length includes the pitch.
  const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(m_OutputFormat) / 8) * std::max(1, m_OutputChannels);
  return static_cast<float>(m_Channels[voice.channel].chunk->alen) /
         static_cast<float>(bytesPerFrame * std::max(1, m_OutputFrequency));
}

}  // namespace client
