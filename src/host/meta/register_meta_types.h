/*
 * Declares the call that registers the meta types.
 */
#pragma once

namespace host {
class TypeRegistry;
void RegisterMetaTypes(TypeRegistry& registry);
}  // namespace host
