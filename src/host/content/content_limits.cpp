/*
 * Maps a kind of content to its size limits and to its readable name.
 */
#include "host/content/content_limits.h"

namespace host {

const ContentLimits& ContentLimits::For(ContentKind kind) {
  static constexpr std::size_t k_MiB = 1024 * 1024;
  // 8 MiB is 8 * 1048576 = 8388608 bytes. Being static, the limits outlive the call that returns a
  // reference to them.
  static const ContentLimits scene{.maxFileBytes = 8 * k_MiB};
  static const ContentLimits entityTemplate{.maxFileBytes = 2 * k_MiB};
  static const ContentLimits asset{.maxFileBytes = 2 * k_MiB};
  switch (kind) {
    case ContentKind::Scene: return scene;
    case ContentKind::Template: return entityTemplate;
    // Leaves the switch for the return below, which also answers for a value outside the enum.
    case ContentKind::Asset: break;
  }
  return asset;
}

std::string_view ContentKindName(ContentKind kind) {
  switch (kind) {
    case ContentKind::Scene: return "scene";
    case ContentKind::Template: return "template";
    case ContentKind::Asset: break;
  }
  return "data asset";
}

}  // namespace host
