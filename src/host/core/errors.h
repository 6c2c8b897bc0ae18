#pragma once
// The host's error types. Contract violations of the game throw one of these with the rule's exact
// message and change nothing; they derive from std::exception so tests and the engine's dispatch
// points can catch them uniformly.

#include <stdexcept>
#include <string>

namespace host {

class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An argument was invalid. `paramName` is the parameter the rule names (may be empty).
class ArgumentError : public HostError {
 public:
  explicit ArgumentError(const std::string& message, std::string paramName = {})
      : HostError(message), m_ParamName(std::move(paramName)) {}
  const std::string& paramName() const { return m_ParamName; }

 private:
  std::string m_ParamName;
};

class ArgumentOutOfRangeError : public ArgumentError {
 public:
  using ArgumentError::ArgumentError;
};

class InvalidOperationError : public HostError {
 public:
  using HostError::HostError;
};

class InvalidCastError : public HostError {
 public:
  using HostError::HostError;
};

// Bad content: a scene, template or asset file that does not load. The message names the file,
// the entity path and the field; several problems are joined by newlines.
class ContentError : public HostError {
 public:
  using HostError::HostError;
};

}  // namespace host
