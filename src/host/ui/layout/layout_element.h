#pragma once
// LayoutElement: overrides the sizes a layout group uses for this entity (values below 0 are unset,
// and the entity's own sizes apply: a text's preferred size, a nested group's sizes, else 0), or
// leaves it out of the layout with `ignoreLayout`.

#include "host/ui/ui_behaviour.h"

namespace host {

class LayoutElement final : public UIBehaviour {
 public:
  static void Register(TypeRegistry& registry);
  unsigned uiRoles() const override { return k_LayoutElementRole; }

  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;

  unsigned PollUiChanges(bool sizesLayout) override;
  bool pollsUiFields() const override { return true; }

 private:
  struct Settings {
    bool ignoreLayout;
    float minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight;
    bool operator==(const Settings&) const = default;
  };
  Settings m_Polled{false, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
};

// The sizes of one entity along one axis, as a layout group sees them.
struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

}  // namespace host
