#pragma once
// The start-up read of a saved store: the file's content, or the defaults when there is no file
// or it cannot be read.
//
// An unreadable file (damaged, cut off, written on another device, not a store) is moved aside to
// "<file>.bad", replacing an older one, before anything is written over it, and the log line says
// where it went, so the progress in it can still be recovered by hand. If it cannot be moved, it
// is left in place and the defaults are not written at start-up.

#include <exception>

#include "core/data/file_saver.h"
#include "host/core/log.h"

namespace Core::Data {

template <typename T>
struct StartupLoad {
  T data{};
  // Whether the caller should save `data` (the defaults) at once.
  bool writeDefaults = false;
};

template <typename T>
StartupLoad<T> LoadOrReset(FileSaver<T>& saver) {
  StartupLoad<T> result;
  try {
    result.writeDefaults = !saver.Load(result.data);
    return result;
  } catch (const std::exception& loadError) {
    result.data = T{};
    try {
      const std::filesystem::path movedTo = saver.MoveAside();
      host::Log::Info("Failed to load data, resetting: {}; the unreadable file was moved to {}",
                      loadError.what(), movedTo.string());
      result.writeDefaults = true;
    } catch (const std::exception& moveError) {
      host::Log::Error(
          "Failed to load data, resetting: {}; the unreadable file could not be moved aside ({}) "
          "and stays in place until the next save",
          loadError.what(), moveError.what());
    }
  }
  return result;
}

}  // namespace Core::Data
