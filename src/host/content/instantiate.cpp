/*
 * Copies an entity with its components and children and puts the copy into a scene of the running
 * engine. The work takes two passes: the first makes the new objects and records which source
 * object each stands for, the second copies field values and uses that record to redirect
 * references within the tree. The root is then placed, and ownership of the new entities passes to
 * the engine. Instantiating a component copies its whole entity and returns the component at the
 * same index.
 */
#include "host/content/instantiate.h"

#include <fmt/format.h>

#include <unordered_map>

#include "host/content/type_registry.h"
#include "host/core/behaviour.h"
#include "host/core/engine.h"
#include "host/core/errors.h"

namespace host {
namespace {

// Call CopyEntity for the whole tree before CopyFields. The new entities belong to this object
// until the caller moves them out, so an exception before then destroys the partial copy.
class TreeCopy final : public CloneContext {
 public:
  // An object outside the copied tree is not in the map and is returned unchanged, so the copy
  // shares it with the original.
  Object* Remap(Object* source) const override {
    auto it = m_Map.find(source);
    return it == m_Map.end() ? source : it->second;
  }

  Entity* CopyEntity(const Entity& source, Transform* parent) {
    m_Entities.push_back(std::make_unique<Entity>(source.name()));
    // This reference survives the recursion below: `m_Entities` may reallocate, but it holds
    // pointers and the entities themselves stay put.
    Entity& copy = *m_Entities.back();
    copy.set_tag(source.tag());
    copy.set_layer(source.layer());
    copy.SetActive(source.activeSelf());
    const Transform& from = source.transform();
    Transform& to = copy.transform();
    if (parent) to.SetParent(parent, false);
    // Local values are set after SetParent, so they end up equal to the source's whatever
    // attaching did to them.
    to.set_localPosition(from.localPosition());
    to.set_localRotation(from.localRotation());
    to.set_localScale(from.localScale());
    m_Map[const_cast<Entity*>(&source)] = &copy;
    m_Map[const_cast<Transform*>(&from)] = &to;

    const auto& components = source.components();
    // Components are added in source order, which InstantiateComponent relies on to find a copy by
    // index.
    for (std::size_t i = 1; i < components.size(); ++i) {  // 0 is the transform
      const Component& original = *components[i];
      const TypeInfo* type = TypeRegistry::Global().TypeOf(original);
      if (!type || !type->createObject)
        throw InvalidOperationError(fmt::format("cannot instantiate {}: its component {} is of an unregistered type",
                                                source.name(), typeid(original).name()));
      std::unique_ptr<Object> made = type->createObject();
      // The cast holds because `type` describes a Component. Ownership goes to the entity, and the
      // raw pointer is kept for the map and the field pass.
      auto* component = static_cast<Component*>(made.release());
      copy.AddComponent(std::unique_ptr<Component>(component));
      if (auto* behaviour = dynamic_cast<Behaviour*>(component))
        behaviour->set_enabled(static_cast<const Behaviour&>(original).enabled());
      m_Map[const_cast<Component*>(&original)] = component;
      m_Pairs.push_back({&original, component, type});
    }
    for (const Transform* child : from.children()) CopyEntity(child->entity(), &to);
    return &copy;
  }

  // Needs the finished map: a root component may refer to a child's component that is made later,
  // and Remap would still return the original for it.
  void CopyFields() {
    for (const Pair& pair : m_Pairs) {
      const void* source = pair.type->fromObject(const_cast<Component*>(pair.source));
      void* target = pair.type->fromObject(pair.target);
      pair.type->ForEachField(target, [&](const FieldInfo& field, void* targetSelf) {
        const auto offset = static_cast<const char*>(targetSelf) - static_cast<const char*>(target);
        field.copy(static_cast<const char*>(source) + offset, targetSelf, *this);
      });
    }
  }

  std::vector<std::unique_ptr<Entity>>& entities() { return m_Entities; }

 private:
  struct Pair {
    const Component* source;
    Component* target;
    const TypeInfo* type;
  };
  std::unordered_map<Object*, Object*> m_Map;
  std::vector<Pair> m_Pairs;
  std::vector<std::unique_ptr<Entity>> m_Entities;
};

Entity& InstantiateImpl(const Entity& original, const glm::vec3* position, const glm::quat* rotation,
                        Transform* parent) {
  Engine* engine = Engine::Current();
  if (!engine) throw InvalidOperationError("Instantiate needs a running engine");
  TreeCopy copy;
  Entity* root = copy.CopyEntity(original, nullptr);
  copy.CopyFields();
  // The root has no parent yet, so its local values are also its world values.
  if (position) root->transform().set_localPosition(*position);
  if (rotation) root->transform().set_localRotation(*rotation);
  Entity* roots[] = {root};
  // A parent that belongs to a scene decides where the copy goes; otherwise it is the active
  // scene.
  Scene& scene = parent && parent->entity().scene() ? *parent->entity().scene() : engine->activeScene();
  if (parent && position) {
    // Position and rotation are world values: place before adoption makes them local.
    root->transform().set_localPosition(parent->InverseTransformPoint(*position));
    // Removes the parent's rotation from the wanted one: if the two are equal, the local rotation
    // is the identity.
    if (rotation) root->transform().set_localRotation(glm::inverse(parent->rotation()) * *rotation);
  }
  // Moving the list transfers ownership without relocating the entities, so `root` still points to
  // the same one afterwards.
  engine->Adopt(std::move(copy.entities()), roots, scene, parent);
  return *root;
}

}  // namespace

Entity& Instantiate(const Entity& original, Transform* parent) {
  return InstantiateImpl(original, nullptr, nullptr, parent);
}

Entity& Instantiate(const Entity& original, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
  return InstantiateImpl(original, &position, &rotation, parent);
}

namespace detail {
Component& InstantiateComponent(const Component& component, const glm::vec3* position, const glm::quat* rotation,
                                Transform* parent) {
  const Entity& source = component.entity();
  // The component's index among its entity's components finds its copy.
  std::size_t index = 0;
  for (; index < source.components().size(); ++index)
    if (source.components()[index].get() == &component) break;
  Entity& copy = InstantiateImpl(source, position, rotation, parent);
  // A component at index 2 of the source is at index 2 of the copy; the transform, at 0, needs no
  // special case.
  return *copy.components().at(index);
}
}  // namespace detail

}  // namespace host
