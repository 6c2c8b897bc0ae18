/*
 * Registers the mask type, which adds no fields of its own.
 */
#include "host/ui/rect_mask_2d.h"

#include "host/content/type_registry.h"

namespace host {

void RectMask2D::Register(TypeRegistry& registry) { registry.Type<RectMask2D>("RectMask2D").Base<UIBehaviour>(); }

}  // namespace host
