#pragma once
// The start-up read of a saved store: the file's content, or the defaults when there is no file
// or it cannot be read.
//
// An unreadable file (damaged, cut off, written on another device, not a store, not a regular
// file, too large) is replaced by the defaults in one atomic step that keeps it as the newest
// backup "<file>.bad" (older backups move on to "<file>.bad.1", ...), and the warning says where it
// went, so the progress in it can still be recovered. If it cannot be kept, it is left untouched:
// the result says so, and the caller must not save over it until the player resets the save.
// A caller that may not write (a rejected second manager, a process without the save lock)
// touches no file at all.

#include <exception>
#include <string>

#include "core/data/file_saver.h"
#include "host/core/log.h"

namespace Core::Data {

template <typename T>
struct StartupLoad {
  T data{};
  // Whether the caller should save `data` (the defaults of a first start) at once.
  bool writeDefaults = false;
  // Why nothing may be saved over the file (an unreadable file that could not be kept aside);
  // empty when saving is fine.
  std::string keepUntouched;
};

template <typename T>
StartupLoad<T> LoadOrReset(FileSaver<T>& saver, bool mayWrite = true) {
  StartupLoad<T> result;
  try {
    result.writeDefaults = !saver.Load(result.data);
    return result;
  } catch (const std::exception& loadError) {
    result.data = T{};
    if (!mayWrite) {
      result.keepUntouched = "the save " + saver.filename().string() + " cannot be read";
      return result;
    }
    try {
      const std::filesystem::path kept = saver.SaveKeepingBackup(result.data);
      host::Log::Warning("Failed to load data, resetting: {}; the unreadable file is kept as {}", loadError.what(),
                         kept.string());
    } catch (const std::exception& resetError) {
      result.keepUntouched = "the unreadable save " + saver.filename().string() +
                             " is left untouched until the save is reset (drakeward save reset)";
      host::Log::Error("Failed to load data, resetting: {}; {}; {}", loadError.what(), resetError.what(),
                       result.keepUntouched);
    }
  }
  return result;
}

}  // namespace Core::Data
