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
  return std::pow(10.0f, std::min(decibels, 20.0f) / 20.0f);
}

float SoundPlayer::LinearToDecibels(float linear) {
  if (!(linear > 0.0001f)) return -80.0f;
  return std::clamp(20.0f * std::log10(linear), -80.0f, 20.0f);
}

SoundPlayer::SoundPlayer(const SoundOptions& options) : m_Directory(options.directory) {
  const auto open = [&]() -> bool {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  if (!open()) {
    const std::string reason = Mix_GetError();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!open()) throw std::runtime_error("no audio, not even the silent driver: " + std::string(Mix_GetError()));
    LogInfo("no audio device (" + reason + "); sound plays on the silent driver");
  }
  m_Driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unknown";
  m_Silent = m_Driver == "dummy" || m_Driver == "disk";
  m_Channels.resize(static_cast<std::size_t>(std::max(1, options.channels)));
  Mix_AllocateChannels(static_cast<int>(m_Channels.size()));
  m_BusNames.emplace_back();
  m_BusDecibels.push_back(0.0f);
}

SoundPlayer::~SoundPlayer() {
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : m_Clips)
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SoundPlayer::Clip(std::string_view name) {
  if (auto it = m_Clips.find(name); it != m_Clips.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  // Clip names come from data: only plain names are looked up, never paths.
  if (name.empty() || name.find_first_of("/\\") != std::string_view::npos ||
      name.find("..") != std::string_view::npos) {
    LogWarning("audio clip \"" + std::string(name) + "\" is not a plain clip name");
  } else {
    const std::string path = (std::filesystem::path(m_Directory) / (std::string(name) + ".wav")).string();
    chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr)
      LogWarning("audio clip \"" + std::string(name) + "\": cannot load " + path + ": " + Mix_GetError());
  }
  m_Clips.emplace(std::string(name), chunk);
  return chunk;
}

int SoundPlayer::FindBus(std::string_view bus) const {
  for (std::size_t i = 0; i < m_BusNames.size(); ++i)
    if (m_BusNames[i] == bus) return static_cast<int>(i);
  return -1;
}

int SoundPlayer::BusIndex(std::string_view bus) {
  if (const int found = FindBus(bus); found >= 0) return found;
  m_BusNames.emplace_back(bus);
  m_BusDecibels.push_back(0.0f);
  return static_cast<int>(m_BusNames.size()) - 1;
}

bool SoundPlayer::Valid(Voice voice) const {
  return voice.channel >= 0 && voice.channel < static_cast<int>(m_Channels.size()) &&
         m_Channels[voice.channel].generation == voice.generation;
}

void SoundPlayer::ApplyVolume(int channel) {
  const Channel& c = m_Channels[channel];
  const float linear = m_Muted ? 0.0f : c.volume * m_Master * DecibelsToLinear(m_BusDecibels[c.bus]);
  Mix_Volume(channel, std::clamp(static_cast<int>(std::lround(linear * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
}

Voice SoundPlayer::Play(std::string_view clip, float volume, bool loop, std::string_view bus) {
  Mix_Chunk* chunk = Clip(clip);
  if (chunk == nullptr) return {};
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel is busy: the oldest one-shot gives way (loops keep playing).
    int oldest = -1;
    for (int i = 0; i < static_cast<int>(m_Channels.size()); ++i)
      if (!m_Channels[i].loop && (oldest < 0 || m_Channels[i].started < m_Channels[oldest].started)) oldest = i;
    if (oldest < 0) return {};
    Mix_HaltChannel(oldest);
    channel = Mix_PlayChannel(oldest, chunk, loop ? -1 : 0);
    if (channel < 0) return {};
  }
  Channel& c = m_Channels[channel];
  ++c.generation;
  c.volume = std::clamp(volume, 0.0f, 1.0f);
  c.bus = BusIndex(bus);
  c.loop = loop;
  c.paused = false;
  c.started = ++m_StartCount;
  if (m_AllPaused) Mix_Pause(channel);
  ApplyVolume(channel);
  return {channel, c.generation};
}

void SoundPlayer::Stop(Voice voice) {
  if (!Valid(voice)) return;
  Mix_HaltChannel(voice.channel);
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

void SoundPlayer::SetPaused(bool paused) {
  m_AllPaused = paused;
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  for (int i = 0; i < static_cast<int>(m_Channels.size()); ++i)
    if (!m_Channels[i].paused) Mix_Resume(i);
}

void SoundPlayer::SetVoicePaused(Voice voice, bool paused) {
  if (!Valid(voice)) return;
  m_Channels[voice.channel].paused = paused;
  if (paused)
    Mix_Pause(voice.channel);
  else if (!m_AllPaused)
    Mix_Resume(voice.channel);
}

void SoundPlayer::SetBusVolumeDecibels(std::string_view bus, float decibels) {
  const int index = BusIndex(bus);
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

}  // namespace client
