/*
 * Forwards tag queries to the owning entity, which must be set; ToString also works without one,
 * printing "?".
 */
#include "host/core/component.h"

#include "host/core/entity.h"

namespace host {

const std::string& Component::tag() const { return m_Entity->tag(); }
bool Component::CompareTag(std::string_view tag) const { return m_Entity->CompareTag(tag); }
std::string Component::ToString() const {
  return (m_Entity ? m_Entity->name() : std::string("?")) + " (" + typeName() + ")";
}

}  // namespace host
