/*
 * Awake gathers the entity's schemes and settles the starting one; Update then hands control from
 * the current scheme to a disabled one that asks for it, at most once per frame. The list is
 * filled in Awake, so the order found there also decides who wins when several ask at once.
 */
#include "core/input/input_scheme_switcher.h"

#include "core/input/input_scheme.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"

namespace Core::Input {

void InputSchemeSwitcher::Register(host::TypeRegistry& registry) {
  registry.Type<InputSchemeSwitcher>("Core.Input.InputSchemeSwitcher").Base<host::Behaviour>();
}

void InputSchemeSwitcher::Awake() {
  std::vector<InputScheme*> schemes;
  entity().GetComponents(schemes);
  for (InputScheme* scheme : schemes) {
    m_InputSchemes.emplace_back(scheme);
    scheme->Deactivate(nullptr);
    if (!m_DefaultScheme && scheme->isDefault()) m_DefaultScheme = scheme;
  }
  if (InputScheme* scheme = m_DefaultScheme.Get()) {
    scheme->Activate(nullptr);
    m_CurrentScheme = scheme;
  } else {
    host::Log::Error("[InputSchemeSwitcher] Default scheme not set.");
  }
}

void InputSchemeSwitcher::Update() {
  for (const host::Ref<InputScheme>& ref : m_InputSchemes) {
    InputScheme* scheme = ref.Get();
    // An enabled scheme is passed over before it is asked, so the current one never replaces
    // itself.
    if (!scheme || scheme->enabled() || !scheme->shouldActivate()) continue;
    InputScheme* previous = m_CurrentScheme.Get();
    // The old scheme goes off before the new one comes on, so the two never listen together.
    if (previous) previous->Deactivate(scheme);
    scheme->Activate(previous);
    m_CurrentScheme = scheme;
    return;
  }
}

}  // namespace Core::Input
