// The content fuzz targets' types when the build does not link the game: the host's and the
// shared foundations' (pools, the level catalogue, the sample fountain).
#include "core/game/register_types.h"
#include "core/utilities/register_types.h"
#include "fuzz_types.h"
#include "host/audio/register_audio_types.h"
#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "host/input/register_input_types.h"
#include "host/render/register_render_types.h"
#include "samples/spark_fountain.h"

namespace drakeward::fuzz {

void RegisterContentTypes() {
  host::TypeRegistry& registry = host::TypeRegistry::Global();
  host::RegisterHostTypes(registry);
  host::RegisterRenderTypes(registry);
  host::RegisterAudioTypes(registry);
  host::RegisterInputTypes(registry);
  Core::Utilities::RegisterCoreUtilitiesTypes(registry);
  Core::Game::RegisterCoreGameTypes(registry);
  Samples::RegisterSampleTypes(registry);
  RegisterFuzzTypes();
}

}  // namespace drakeward::fuzz
