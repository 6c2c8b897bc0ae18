#pragma once
// Registers the audio models (clips, sources, listener and the mixer) for data.

namespace host {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace host
