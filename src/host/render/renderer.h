#pragma once
// Renderer: the base of everything the client draws from the world (mesh, trail and line
// renderers). A renderer draws while it is enabled and its entity is active in the hierarchy; it is
// listed in the engine's RenderWorld exactly then, so the client walks only what shows.
//
// Materials: sharedMaterial() is the asset the renderer uses (shared with every renderer that names
// it); material() gives the renderer its own copy on first use and returns it from then on, so
// "set the material colour" of one object leaves the others alone. set_sharedMaterial drops the
// renderer's own copy. In data, "material" names the shared asset and "color" gives the renderer a
// material of its own with that colour:
//   {"type": "MeshRenderer", "mesh": "Box", "material": {"asset": "assets/materials/stone.json"}}
//   {"type": "MeshRenderer", "mesh": "Sphere", "color": [0.9, 0.2, 0.2]}

#include <memory>

#include "host/core/behaviour.h"
#include "host/core/color.h"
#include "host/core/ref.h"
#include "host/render/bounds.h"
#include "host/render/material.h"

namespace host {

class RenderWorld;
class TypeRegistry;

// A renderer's own material; a type of its own so copying a renderer copies it (see renderer.cpp).
struct InstanceMaterial {
  std::unique_ptr<Material> material;
};

class Renderer : public Behaviour {
 public:
  // The asset in use (null when none: the renderer draws white).
  Material* sharedMaterial() const { return m_SharedMaterial.Get(); }
  void set_sharedMaterial(Material* material);
  // The renderer's own material, made on first use as a copy of the shared one.
  Material& material();
  bool hasInstanceMaterial() const { return m_Instance.material != nullptr; }
  // What the client draws with: the own material, else the shared one, else null.
  const Material* drawnMaterial() const;
  Color drawnColor() const;
  int sharedMaterialSetCount() const { return m_SharedMaterialSets; }

  // World-space box around what is drawn.
  virtual Bounds bounds() const = 0;

  bool castShadows = true;  // a contact shadow on the ground below it

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeRegistry& registry);

 protected:
  friend class RenderWorld;
  virtual void AddTo(RenderWorld& world) = 0;
  virtual void RemoveFrom(RenderWorld& world) = 0;
  int m_RenderIndex = -1;  // place in the RenderWorld's list of its kind

 private:
  Ref<Material> m_SharedMaterial;  // configured as "material"
  InstanceMaterial m_Instance;     // configured as "color"
  int m_SharedMaterialSets = 0;
};

}  // namespace host
