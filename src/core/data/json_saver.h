#pragma once
// JsonSaver<T>: keeps T as compact JSON text.
//
// T converts through nlohmann::ordered_json (to_json / from_json found next to T), so the keys are
// written in the order T's to_json adds them. T must be default-constructible: loading parses
// into a fresh T, and a missing file resets the caller's object to one.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "core/data/file_saver.h"
#include "core/data/save_file_error.h"
#include "core/data/save_text.h"
#include "host/core/log.h"

namespace Core::Data {

// Compact JSON text of `data`.
template <typename T>
std::string ToJsonText(const T& data) {
  const nlohmann::ordered_json json = data;
  return json.dump();
}

// Parses `text` into a new T. Throws SaveFileError naming `source` when the text is not JSON,
// breaks the limits of a save (save_text.h) or is not a T; a value clamped into range is logged as
// a warning naming `source` and the field. Needs no file system: tools and fuzzing start here.
template <typename T>
T FromJsonText(std::string_view text, std::string_view source) {
  const nlohmann::ordered_json json = ParseSaveText(text, source);
  T data{};
  SaveReadWarnings warnings;
  try {
    json.get_to(data);
  } catch (const std::exception& error) {
    throw SaveFileError(std::string(source) + ": the saved data is not a valid store: " +
                        error.what());
  }
  for (const std::string& warning : warnings.warnings()) host::Log::Warning("{}: {}", source, warning);
  return data;
}

template <typename T>
class JsonSaver : public FileSaver<T> {
 public:
  explicit JsonSaver(std::string_view filename) : FileSaver<T>(filename) {}
  explicit JsonSaver(SaveFileLocation location) : FileSaver<T>(std::move(location)) {}

  void Save(const T& data) override {
    const std::string text = ToJsonText(data);
    // A writer that throws is destroyed unclosed, which leaves the previous file in place.
    std::unique_ptr<TextWriter> writer = this->GetWriteStream();
    writer->Write(text);
    writer->Close();
  }

  bool Load(T& data) override {
    if (!SaveFileExists(this->m_Filename)) {
      data = T{};
      return false;
    }
    std::string text;
    {
      std::unique_ptr<TextReader> reader = this->GetReadStream();
      text = reader->ReadToEnd();
      reader->Close();
    }
    data = FromJsonText<T>(text, this->m_Filename.string());
    return true;
  }
};

}  // namespace Core::Data
