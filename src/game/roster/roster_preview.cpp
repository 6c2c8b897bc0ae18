/*
 * Switches a 3D stage on and a backdrop off while enabled, turns the turntable every frame and
 * places the camera to suit the screen's shape.
 */
#include "game/roster/roster_preview.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/input/screen.h"

namespace {

void SetShown(const std::vector<host::Ref<host::Entity>>& entities, bool shown) {
  for (const host::Ref<host::Entity>& entity : entities)
    if (host::Entity* e = entity.Get()) e->SetActive(shown);
}

}  // namespace

void RosterPreview::Register(host::TypeRegistry& registry) {
  registry.Type<RosterPreview>("RosterPreview")
      .Base<host::Behaviour>()
      .Field("stage", &RosterPreview::stage)
      .Field("backdrop", &RosterPreview::backdrop)
      .Field("turntable", &RosterPreview::turntable)
      .Field("spinSpeed", &RosterPreview::spinSpeed)
      .Field("previewCamera", &RosterPreview::previewCamera)
      .Field("landscapeShift", &RosterPreview::landscapeShift)
      .Field("portraitShift", &RosterPreview::portraitShift);
}

void RosterPreview::OnEnable() {
  if (host::Entity* s = stage.Get()) s->SetActive(true);
  SetShown(backdrop, false);
  // Places the camera at once instead of leaving it for the first LateUpdate.
  Frame();
}

void RosterPreview::OnDisable() {
  if (host::Entity* s = stage.Get()) s->SetActive(false);
  SetShown(backdrop, true);
}

void RosterPreview::LateUpdate() {
  // The turn is multiplied on the right, so it goes around the turntable's own Y axis. At 20
  // degrees per second, a 0.05 second frame adds 1 degree.
  if (host::Transform* t = turntable.Get())
    t->set_localRotation(t->localRotation() *
                         glm::angleAxis(glm::radians(spinSpeed * host::Time::unscaledDeltaTime()), glm::vec3(0, 1, 0)));
  Frame();
}

void RosterPreview::Frame() {
  host::Transform* camera = previewCamera.Get();
  if (!camera) return;
  // Captured once, before the first move. Taking it again later would include the previous shift,
  // and the camera would drift.
  if (!m_RestCaptured) {
    m_CameraRest = camera->localPosition();
    m_RestCaptured = true;
  }
  // 0 for 9:16 or narrower, 1 for 16:9 or wider.
  const float aspect = static_cast<float>(host::Screen::width()) / static_cast<float>(std::max(host::Screen::height(), 1));
  // A square screen gives (1 - 0.5625) / 1.2153, about 0.36, so the shift is 36% landscape and 64%
  // portrait.
  const float shape = std::clamp((aspect - 9.0f / 16.0f) / (16.0f / 9.0f - 9.0f / 16.0f), 0.0f, 1.0f);
  camera->set_localPosition(m_CameraRest + glm::mix(portraitShift, landscapeShift, shape));
}
