#pragma once
// Registers the animation models (Animator, Animation and their records) for data.

namespace host {

class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace host
