/*
 * Keeps the list of audio sources and, unless paused, ticks each one every frame on the unscaled
 * clock. Each source stores its own slot in that list, so adding it twice has no effect and
 * removing it needs no search. Listeners behave like a stack: the newest is current, and removing
 * it brings back the one before.
 */
#include "host/audio/audio_system.h"

#include <algorithm>

#include "host/audio/audio_listener.h"
#include "host/audio/audio_source.h"
#include "host/core/engine.h"
#include "host/core/time.h"

namespace host {

AudioSystem* AudioSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->GetOrAddSystem<AudioSystem>() : nullptr;
}

AudioListener* AudioSystem::listener() const { return m_Listeners.empty() ? nullptr : m_Listeners.back(); }

void AudioSystem::Update(float) {
  if (m_Paused) return;
  const float unscaled = Time::unscaledDeltaTime();
  for (std::size_t i = 0; i < m_Sources.size(); ++i) m_Sources[i]->Tick(unscaled);
}

// The client has read this frame's requests in its render step, before the end of the frame.
void AudioSystem::EndFrame() { m_Requests.clear(); }

void AudioSystem::Add(AudioSource& source) {
  if (source.m_SystemIndex >= 0) return;
  source.m_SystemIndex = static_cast<int>(m_Sources.size());
  m_Sources.push_back(&source);
}

// Fills the gap with the last source: removing A from [A, B, C] gives [C, B], with C now at 0. The
// -1 is written last because the removed source may itself be the last one.
void AudioSystem::Remove(AudioSource& source) {
  const int index = source.m_SystemIndex;
  if (index < 0) return;
  AudioSource* last = m_Sources.back();
  m_Sources[static_cast<std::size_t>(index)] = last;
  last->m_SystemIndex = index;
  m_Sources.pop_back();
  source.m_SystemIndex = -1;
}

void AudioSystem::AddListener(AudioListener& listener) {
  if (std::find(m_Listeners.begin(), m_Listeners.end(), &listener) == m_Listeners.end())
    m_Listeners.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(m_Listeners, &listener); }

}  // namespace host
