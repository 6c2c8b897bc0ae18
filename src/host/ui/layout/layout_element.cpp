/*
 * Exposes the element's size overrides as named fields and detects edits to them by comparing
 * against the values seen at the previous poll.
 */
#include "host/ui/layout/layout_element.h"

#include "host/content/type_registry.h"

namespace host {

void LayoutElement::Register(TypeRegistry& registry) {
  registry.Type<LayoutElement>("LayoutElement")
      .Base<UIBehaviour>()
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

unsigned LayoutElement::PollUiChanges(bool sizesLayout) {
  // The stored copy starts at the field defaults, so an untouched element reports no change on its
  // first poll.
  const Settings now{ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight};
  if (now == m_Polled) return k_NoChange;
  m_Polled = now;
  return k_ChangedLayout;
}

}  // namespace host
