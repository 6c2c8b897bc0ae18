#pragma once
// EncryptedJsonSaver<T>: a JsonSaver whose file is encrypted with a key bound to this device
// (the format is described in encrypted_save_file.h). The game keeps its data store in one,
// under the file name "save".

#include <string>
#include <string_view>

#include "core/data/encrypted_save_file.h"
#include "core/data/json_saver.h"

namespace Core::Data {

// The unique identifier of the device this process runs on (from host::Application).
std::string CurrentDeviceIdentifier();
// Why that identifier will not be the same on the next start (it was generated and could not be
// kept); empty when it is stable.
std::string CurrentDeviceIdentifierProblem();

template <typename T>
class EncryptedJsonSaver : public JsonSaver<T> {
 public:
  static constexpr std::size_t k_KeyLength = EncryptedSaveFile::k_KeyLength;
  static constexpr std::size_t k_InitializationVectorLength =
      EncryptedSaveFile::k_InitializationVectorLength;

  // The file `filename` in the application's data directory, keyed to this device.
  explicit EncryptedJsonSaver(std::string_view filename)
      : JsonSaver<T>(filename),
        m_DeviceIdentifier(CurrentDeviceIdentifier()),
        m_DeviceIdentifierProblem(CurrentDeviceIdentifierProblem()) {}
  // A file anywhere, keyed to the given identifier (tools and tests); `deviceIdentifierProblem`
  // as CurrentDeviceIdentifierProblem().
  EncryptedJsonSaver(SaveFileLocation location, std::string deviceIdentifier,
                     std::string deviceIdentifierProblem = {})
      : JsonSaver<T>(std::move(location)),
        m_DeviceIdentifier(std::move(deviceIdentifier)),
        m_DeviceIdentifierProblem(std::move(deviceIdentifierProblem)) {}

 protected:
  // A save keyed to an identifier that the next start will not have could never be read back:
  // it is refused, and the file stays as it was.
  std::unique_ptr<TextWriter> GetWriteStream() override {
    if (!m_DeviceIdentifierProblem.empty())
      throw SaveFileError(this->m_Filename.string() + ": not saved: " + m_DeviceIdentifierProblem +
                          "; a save written under this start's device id could not be read on the next start");
    return EncryptedSaveFile::OpenWriter(this->m_Filename, this->m_FileSystem, m_DeviceIdentifier,
                                         this->m_WriteOptions);
  }
  std::unique_ptr<TextReader> GetReadStream() override {
    return std::make_unique<StringTextReader>(
        EncryptedSaveFile::ReadText(this->m_Filename, m_DeviceIdentifier));
  }

 private:
  std::string m_DeviceIdentifier;
  std::string m_DeviceIdentifierProblem;
};

}  // namespace Core::Data
