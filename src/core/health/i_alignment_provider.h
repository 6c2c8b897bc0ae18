#pragma once
// IAlignmentProvider: the side something fights on. One rule decides whose damage counts against
// whom: the attacker's alignment is asked CanHarm(target's alignment). Alignments are referenced
// from data through SerializableIAlignmentProvider ({"asset": "assets/alignments/enemy.json"}).

#include "core/utilities/serializable_interface.h"

namespace Core::Health {

class IAlignmentProvider : public virtual Core::Utilities::ISerializableInterface {
 public:
  // Whether damage from this side may hurt `other`; `other` may be null (no alignment).
  virtual bool CanHarm(IAlignmentProvider* other) = 0;
};

using SerializableIAlignmentProvider = Core::Utilities::SerializableInterfaceOf<IAlignmentProvider>;

}  // namespace Core::Health
