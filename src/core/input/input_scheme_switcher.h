#pragma once
// InputSchemeSwitcher: keeps exactly one InputScheme of its entity enabled. On creation it
// disables them all and enables the first default scheme; every frame the first disabled scheme
// that asks to take over (shouldActivate) replaces the current one.

#include <vector>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Core::Input {

class InputScheme;

class InputSchemeSwitcher : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  InputScheme* currentScheme() const { return m_CurrentScheme.Get(); }

  void Awake() override;
  void Update() override;

 protected:
  std::vector<host::Ref<InputScheme>> m_InputSchemes;
  host::Ref<InputScheme> m_DefaultScheme;
  host::Ref<InputScheme> m_CurrentScheme;
};

}  // namespace Core::Input
