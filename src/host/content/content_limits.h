#pragma once
// The bounds one content file must keep. They sit far above the shipped data (the largest scene is
// 25 KB, nests 14 lists and objects and 5 entities deep) and far below what would exhaust the
// stack, the memory or the frame time. A file beyond any of them is refused with an error that
// names the file and the limit, before anything is built from it.

#include <cstddef>
#include <string_view>

namespace host {

enum class ContentKind { Scene, Template, Asset };

struct ContentLimits {
  std::size_t maxFileBytes = 0;
  int maxJsonDepth = 100;          // lists and objects inside each other
  int maxEntityDepth = 32;         // entities inside their parents' "children"
  std::size_t maxEntities = 20000;  // entities in one file

  static const ContentLimits& For(ContentKind kind);
};

// Templates and assets load the templates and assets they refer to while they load; this bounds
// how many such loads may be open at once (a chain A → B → C... of distinct files).
inline constexpr int k_MaxNestedLoads = 32;

std::string_view ContentKindName(ContentKind kind);

}  // namespace host
