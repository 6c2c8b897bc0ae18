#pragma once
// The limits of a save file and the parser of its decrypted text.
//
// A save holds a few kilobytes (a store with 100 finished levels is about 3 KB) and is nested
// three levels deep; the limits leave ample room for growth while keeping a hostile or damaged
// file from costing memory or time out of all proportion. Messages about the text name the fault
// and its place (line and column), never the content: the text is the player's decrypted save.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Core::Data {

inline constexpr std::size_t k_MaxSaveFileBytes = 1 << 20;  // 1 MiB
inline constexpr int k_MaxSaveNesting = 16;                 // arrays and objects inside each other

// Parses `text` as JSON within the limits above. Throws SaveFileError naming `source` and the
// limit, or the place of the syntax error.
nlohmann::ordered_json ParseSaveText(std::string_view text, std::string_view source);

// Collects the warnings that field readers give while a save is read (a value clamped into
// range), so that they can be logged naming the file. Readers outside a scope log them as they
// come. Scopes nest; one thread at a time.
class SaveReadWarnings {
 public:
  SaveReadWarnings();
  ~SaveReadWarnings();
  SaveReadWarnings(const SaveReadWarnings&) = delete;
  SaveReadWarnings& operator=(const SaveReadWarnings&) = delete;

  static void Add(std::string warning);
  const std::vector<std::string>& warnings() const { return m_Warnings; }

 private:
  std::vector<std::string> m_Warnings;
  SaveReadWarnings* m_Outer;
};

}  // namespace Core::Data
