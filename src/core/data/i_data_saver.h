#pragma once
// IDataSaver<T>: stores one object of type T somewhere and reads it back.

namespace Core::Data {

template <typename T>
class IDataSaver {
 public:
  virtual ~IDataSaver() = default;

  // Writes `data`, replacing what was stored. Throws SaveFileError when it cannot; what was stored
  // before stays as it was.
  virtual void Save(const T& data) = 0;
  // Reads the stored object into `data` and returns true; returns false (and resets `data` to a
  // default T) when nothing is stored. Throws SaveFileError when what is stored cannot be read.
  virtual bool Load(T& data) = 0;
  // Removes what is stored.
  virtual void Delete() = 0;
};

}  // namespace Core::Data
