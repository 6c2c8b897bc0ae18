/*
 * Turns a touch by a tagged collider, or a direct call, into a one-time pickup event, and spins
 * the entity between frames.
 */
#include "game/creature/trigger_pickup.h"

#include <glm/gtc/quaternion.hpp>

#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/physics/collider.h"

void TriggerPickup::OnTriggerEnter(host::Collider& other) {
  for (const host::Transform* t = &other.entity().transform(); t; t = t->parent())
    if (t->entity().CompareTag(collectorTag)) {
      Collect();
      return;
    }
}

void TriggerPickup::Collect() {
  if (m_Collected) return;
  // Set before the event, so a listener that calls Collect again returns at once.
  m_Collected = true;
  onPickedUp.Invoke();
  entity().SetActive(false);
}

void TriggerPickup::Update() {
  if (spinSpeed == 0.0f) return;
  host::Transform& t = transform();
  // Multiplying on the left turns about the parent's vertical axis, even when the entity itself is
  // tilted.
  t.set_localRotation(glm::angleAxis(glm::radians(spinSpeed * host::Time::deltaTime()), glm::vec3(0, 1, 0)) *
                      t.localRotation());
}
