#pragma once
// The content fuzz targets load one file from the input, as a scene, a template or an asset, in a
// content folder of their own that links every shipped scene, template and asset beside it, so an
// input can name them ({"template": "templates/towers/..."}), with the types of fuzz_types.h
// registered. Each input gets a fresh engine, hence a fresh content store: nothing carries over.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace drakeward::fuzz {

enum class ContentInput { Scene, Template, Asset };

void PrepareContentFolder();
// Loads the input; a ContentError is the expected outcome of bad input, anything else escapes.
void LoadContentInput(ContentInput kind, const std::uint8_t* data, std::size_t size);

}  // namespace drakeward::fuzz
