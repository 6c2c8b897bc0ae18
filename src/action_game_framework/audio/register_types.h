#pragma once

namespace host {
class TypeRegistry;
}

namespace ActionGameFramework::Audio {
// Health-change sounds and random audio sources, for scene data. Safe to call more than once.
void RegisterActionGameFrameworkAudioTypes(host::TypeRegistry& registry);
}  // namespace ActionGameFramework::Audio
