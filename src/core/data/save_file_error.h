#pragma once
// The error a saver raises when a save file cannot be written or read back. The message names the
// file and what is wrong with it; it never contains the device identifier or the key.

#include <stdexcept>
#include <string>

namespace Core::Data {

class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Core::Data
