#include "host/content/json_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/content/json_excerpt.h"
#include "host/core/errors.h"

namespace host {
namespace {

// One step of the way from the root to a value: a key of an object or an index of a list.
struct PathStep {
  bool isIndex = false;
  std::size_t index = 0;  // lists: the index of the next element
  std::string key;        // objects: the key last read
};

// Builds the tree through nlohmann's own DOM builder, refusing nesting beyond the limit before it
// is built. With `tracePath` it also keeps the way to the value being read, so an error can say
// where it is; that costs a copy of every key, so a file is parsed without it and, only when it
// fails, once more with it.
class BoundedDomBuilder {
 public:
  using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

  BoundedDomBuilder(Json& root, int maxDepth, bool tracePath)
      : m_Dom(root, false), m_MaxDepth(maxDepth), m_TracePath(tracePath) {}

  bool null() { return Element() && m_Dom.null(); }
  bool boolean(bool value) { return Element() && m_Dom.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return Element() && m_Dom.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Element() && m_Dom.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const std::string& text) {
    return Element() && m_Dom.number_float(value, text);
  }
  bool string(std::string& value) { return Element() && m_Dom.string(value); }
  bool binary(Json::binary_t& value) { return Element() && m_Dom.binary(value); }
  bool start_object(std::size_t size) { return Open(false) && m_Dom.start_object(size); }
  bool key(std::string& key) {
    if (m_TracePath) m_Path.back().key = key;
    return m_Dom.key(key);
  }
  bool end_object() {
    Close();
    return m_Dom.end_object();
  }
  bool start_array(std::size_t size) { return Open(true) && m_Dom.start_array(size); }
  bool end_array() {
    Close();
    return m_Dom.end_array();
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    m_ErrorPosition = position;
    m_Error = error.what();
    m_ErrorPath = CurrentPath();
    return false;
  }

  bool tooDeep() const { return m_TooDeep; }
  const std::string& error() const { return m_Error; }
  std::size_t errorPosition() const { return m_ErrorPosition; }
  const std::vector<PathStep>& errorPath() const { return m_ErrorPath; }

 private:
  // A value begins: in a list it takes the next index.
  bool Element() {
    if (m_TracePath && !m_Path.empty() && m_Path.back().isIndex) ++m_Path.back().index;
    return true;
  }
  bool Open(bool isList) {
    Element();
    if (m_Depth >= m_MaxDepth) {
      m_TooDeep = true;
      m_ErrorPath = CurrentPath();
      return false;
    }
    ++m_Depth;
    if (m_TracePath) m_Path.push_back({isList, 0, {}});
    return true;
  }
  void Close() {
    --m_Depth;
    if (m_TracePath) m_Path.pop_back();
  }
  // The way to the value being read: lists count elements begun, so all but a list at the very end
  // (whose failing element has not begun) point one back.
  std::vector<PathStep> CurrentPath() const {
    std::vector<PathStep> path = m_Path;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
      if (path[i].isIndex && path[i].index > 0) --path[i].index;
    return path;
  }

  Dom m_Dom;
  int m_MaxDepth;
  bool m_TracePath;
  int m_Depth = 0;
  std::vector<PathStep> m_Path;
  bool m_TooDeep = false;
  std::string m_Error;
  std::size_t m_ErrorPosition = 0;
  std::vector<PathStep> m_ErrorPath;
};

const Json* Step(const Json* node, const PathStep& step) {
  if (!node) return nullptr;
  if (step.isIndex) return node->is_array() && step.index < node->size() ? &(*node)[step.index] : nullptr;
  if (!node->is_object()) return nullptr;
  auto it = node->find(step.key);
  return it == node->end() ? nullptr : &*it;
}

std::string FieldPath(const std::vector<PathStep>& path, std::size_t from) {
  std::string field;
  for (std::size_t i = from; i < path.size(); ++i) {
    if (path[i].isIndex) field += fmt::format("[{}]", path[i].index);
    else field.append(field.empty() ? "" : ".").append(ExcerptText(path[i].key));
  }
  return field;
}

// "/Root/Child/components[1]: field \"speed\"" for a way through the partly read file.
std::string DescribePlace(ContentKind kind, const Json& root, const std::vector<PathStep>& path) {
  std::string place;
  std::size_t at = 0;
  const Json* node = &root;
  const auto withField = [&](std::size_t from) {
    const std::string field = FieldPath(path, from);
    if (field.empty()) return place;
    return (place.empty() ? "" : place + ": ") + fmt::format("field \"{}\"", field);
  };
  if (kind == ContentKind::Asset || path.empty()) return withField(0);
  if (kind == ContentKind::Scene) {
    if (path.size() < 2 || path[0].isIndex || path[0].key != "entities" || !path[1].isIndex) return withField(0);
    node = Step(Step(node, path[0]), path[1]);
    at = 2;
  }
  for (;;) {
    const Json* name = node && node->is_object() ? Step(node, {false, 0, "name"}) : nullptr;
    place += "/" + (name && name->is_string() ? ExcerptText(name->get_ref<const std::string&>()) : std::string("Entity"));
    if (at >= path.size()) return place;
    const PathStep& step = path[at];
    const bool listed = at + 1 < path.size() && path[at + 1].isIndex && !step.isIndex;
    if (listed && step.key == "children") {
      node = Step(Step(node, step), path[at + 1]);
      at += 2;
      continue;
    }
    if (listed && step.key == "components") {
      place += fmt::format("/components[{}]", path[at + 1].index);
      return withField(at + 2);
    }
    if (!step.isIndex && step.key == "transform") {
      place += "/transform";
      return withField(at + 1);
    }
    return withField(at);
  }
}

// nlohmann's text after its "[json.exception...] " tag and "parse error at line 1, column 2: ",
// with the token it quotes cut short.
std::string Reason(const std::string& what) {
  std::string reason = what;
  if (reason.rfind("[json.exception.", 0) == 0)
    if (auto end = reason.find("] "); end != std::string::npos) reason.erase(0, end + 2);
  if (reason.rfind("parse error", 0) == 0)
    if (auto colon = reason.find(": "); colon != std::string::npos) reason.erase(0, colon + 2);
  const std::string marker = "last read: '";
  if (auto quote = reason.find(marker); quote != std::string::npos) {
    std::string token = reason.substr(quote + marker.size());
    if (!token.empty() && token.back() == '\'') token.pop_back();
    reason = reason.substr(0, quote + marker.size()) + ExcerptText(token) + "'";
  }
  return reason;
}

std::string LineAndColumn(std::string_view text, std::size_t position) {
  position = std::min(position, text.size());
  const std::string_view before = text.substr(0, position);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? position : position - lineStart - 1;
  return fmt::format("line {}, column {}", line, column);
}

std::string Prefixed(std::string_view file, const std::string& place) {
  return place.empty() ? std::string(file) : fmt::format("{}: {}", file, place);
}

}  // namespace

Json ParseContentJson(std::string_view text, std::string_view displayName, ContentKind kind) {
  const ContentLimits& limits = ContentLimits::For(kind);
  if (text.size() > limits.maxFileBytes)
    throw ContentError(fmt::format("{}: the file is {} bytes, more than the limit of {} bytes for a {}", displayName,
                                   text.size(), limits.maxFileBytes, ContentKindName(kind)));
  const auto parse = [&](Json& root, bool tracePath) {
    auto builder = std::make_unique<BoundedDomBuilder>(root, limits.maxJsonDepth, tracePath);
    const bool parsed = Json::sax_parse(text, builder.get(), nlohmann::detail::input_format_t::json, true, false);
    return parsed ? nullptr : std::move(builder);
  };
  Json root;
  if (!parse(root, false)) return root;
  root = Json();  // the same text again, to find out where it fails
  const std::unique_ptr<BoundedDomBuilder> failed = parse(root, true);
  if (!failed) return root;
  const BoundedDomBuilder& builder = *failed;
  const std::string place = ExcerptText(DescribePlace(kind, root, builder.errorPath()), 240);
  if (builder.tooDeep())
    throw ContentError(fmt::format("{}: lists and objects nest deeper than the limit of {}", Prefixed(displayName, place),
                                   limits.maxJsonDepth));
  throw ContentError(fmt::format("{}: {} ({})", Prefixed(displayName, place), Reason(builder.error()),
                                 LineAndColumn(text, builder.errorPosition())));
}

Json ReadContentJson(const std::filesystem::path& file, std::string_view displayName, ContentKind kind) {
  const std::size_t maxBytes = ContentLimits::For(kind).maxFileBytes;
  // Non-blocking, so a FIFO in the content folder is refused instead of waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw ContentError(fmt::format("{}: cannot open the file: {}", displayName, std::strerror(errno)));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    throw ContentError(fmt::format("{}: not a regular file", displayName));
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    throw ContentError(fmt::format("{}: the file is {} bytes, more than the limit of {} bytes for a {}", displayName,
                                   info.st_size, maxBytes, ContentKindName(kind)));
  // Read to the limit and one byte past it: a file that grew since fstat is still caught.
  std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t length = 0;
  while (length < text.size() && length <= maxBytes) {
    const ssize_t got = ::read(fd, text.data() + length, text.size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw ContentError(fmt::format("{}: cannot read the file: {}", displayName, std::strerror(errno)));
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
    if (length == text.size() && length <= maxBytes) text.resize(std::min(text.size() * 2, maxBytes + 1));
  }
  text.resize(length);
  return ParseContentJson(text, displayName, kind);
}

}  // namespace host
