/*
 * Chooses the material a renderer draws with and keeps the renderer listed in its engine's
 * RenderWorld while it is enabled. Its own material, once made, hides the shared one until
 * set_sharedMaterial drops it. OnEnable and OnDisable find the world and leave the choice of list
 * to the subclass through AddTo and RemoveFrom.
 */
#include "host/render/renderer.h"

#include "host/content/type_registry.h"
#include "host/render/render_world.h"

namespace host {

// "color" in data: a material of the renderer's own with that colour. Copying a renderer (when a
// template is instantiated) copies its own material, properties and all.
template <>
struct FieldCodec<InstanceMaterial> {
  static const char* TypeName() { return "colour"; }
  // Null removes the renderer's own material, so the shared one shows again; a colour replaces any
  // earlier own material with a new one.
  static void Read(const Json& j, InstanceMaterial& v, LoadContext& context) {
    if (j.is_null()) {
      v.material.reset();
      return;
    }
    Color color;
    FieldCodec<Color>::Read(j, color, context);
    v.material = std::make_unique<Material>();
    v.material->set_name("Material (Instance)");
    v.material->set_color(color);
  }
  static Json Write(const InstanceMaterial& v) {
    return v.material ? FieldCodec<Color>::Write(v.material->color()) : Json(nullptr);
  }
  // A unique_ptr cannot be copied, so the target gets a clone and recolouring one renderer leaves
  // the other alone.
  static void Copy(const InstanceMaterial& s, InstanceMaterial& d, CloneContext&) {
    d.material = s.material ? s.material->Clone() : nullptr;
  }
};

void Renderer::set_sharedMaterial(Material* material) {
  m_SharedMaterial = material;
  // drawnMaterial looks at the own material first, so keeping it would hide the new shared one.
  // References returned earlier by material() dangle after this.
  m_Instance.material.reset();
  ++m_SharedMaterialSets;
}

// Even a call that only reads makes the copy, and later edits to the shared asset then no longer
// show on this renderer; drawnMaterial looks without creating.
Material& Renderer::material() {
  if (!m_Instance.material) {
    if (Material* shared = m_SharedMaterial.Get()) {
      m_Instance.material = shared->Clone();
    } else {
      m_Instance.material = std::make_unique<Material>();
      m_Instance.material->set_name("Material (Instance)");
    }
  }
  return *m_Instance.material;
}

const Material* Renderer::drawnMaterial() const {
  if (m_Instance.material) return m_Instance.material.get();
  return m_SharedMaterial.Get();
}

Color Renderer::drawnColor() const {
  const Material* drawn = drawnMaterial();
  return drawn ? drawn->color() : Color::white();
}

void Renderer::OnEnable() {
  if (RenderWorld* world = RenderWorld::Of(*this)) AddTo(*world);
}

void Renderer::OnDisable() {
  if (RenderWorld* world = RenderWorld::Of(*this)) RemoveFrom(*world);
}

void Renderer::Register(TypeRegistry& registry) {
  registry.Type<Renderer>("Renderer")
      .Base<Behaviour>()
      .Field("material", &Renderer::m_SharedMaterial)
      .Field("color", &Renderer::m_Instance)
      .Field("castShadows", &Renderer::castShadows);
}

}  // namespace host
