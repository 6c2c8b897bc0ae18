#pragma once
// ContentSizeFitter: sizes its own rectangle to what it holds (its layout group's sizes, or its
// text's preferred size), along each axis that is not Unconstrained. A list in a scroll view uses
// one so its content grows with its items.

#include "host/ui/ui_behaviour.h"

namespace host {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public UIBehaviour {
 public:
  static void Register(TypeRegistry& registry);
  unsigned uiRoles() const override { return k_LayoutFitterRole; }

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout();
  unsigned PollUiChanges(bool sizesLayout) override;
  bool pollsUiFields() const override { return true; }

 private:
  FitMode m_PolledHorizontal = FitMode::Unconstrained, m_PolledVertical = FitMode::Unconstrained;
};

}  // namespace host
