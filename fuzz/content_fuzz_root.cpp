/*
 * Loads raw bytes as a scene, template or asset through the content store, from a scratch folder
 * whose other entries link to the shipped ones. PrepareContentFolder has to come before
 * LoadContentInput: it registers the content types and makes that folder the content root.
 */
#include "content_fuzz_root.h"

#include <filesystem>

#include "fuzz_files.h"
#include "fuzz_types.h"
#include "host/content/content_store.h"
#include "host/core/engine.h"
#include "host/core/errors.h"

#ifndef DRAKEWARD_SHIPPED_CONTENT
#error "DRAKEWARD_SHIPPED_CONTENT names the data folder"
#endif

namespace drakeward::fuzz {
namespace {

std::filesystem::path ContentFolder() { return ScratchFolder() / "content"; }

// content/<kind>/<entry> → data/<kind>/<entry>, for every entry of the shipped folder.
void LinkShipped(const char* kind) {
  const std::filesystem::path shipped = std::filesystem::path(DRAKEWARD_SHIPPED_CONTENT) / kind;
  std::filesystem::create_directories(ContentFolder() / kind);
  std::error_code ignored;
  // With an error code, a missing shipped folder gives no entries, and a link left by an earlier
  // run stays instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(shipped, ignored))
    std::filesystem::create_symlink(entry.path(), ContentFolder() / kind / entry.path().filename(), ignored);
}

}  // namespace

void PrepareContentFolder() {
  SilenceLog();
  RegisterContentTypes();
  for (const char* kind : {"scenes", "templates", "assets", "audio"}) LinkShipped(kind);
  host::Content::SetRoot(ContentFolder());
}

void LoadContentInput(ContentInput kind, const std::uint8_t* data, std::size_t size) {
  // Must match the name loaded below: Scene writes FuzzInput.json and stages "FuzzInput".
  const char* file = kind == ContentInput::Scene      ? "content/scenes/FuzzInput.json"
                     : kind == ContentInput::Template ? "content/templates/fuzz_input.json"
                                                      : "content/assets/fuzz_input.json";
  WriteInput(file, data, size);
  host::Engine engine;
  host::ContentStore& store = host::ContentStore::Current();
  // A ContentError counts as a normal rejection of the input; other exceptions reach the caller.
  try {
    switch (kind) {
      case ContentInput::Scene: store.StageScene("FuzzInput"); break;
      case ContentInput::Template: store.LoadTemplate("templates/fuzz_input.json"); break;
      case ContentInput::Asset: store.LoadAsset("assets/fuzz_input.json"); break;
    }
  } catch (const host::ContentError&) {
  }
}

}  // namespace drakeward::fuzz
