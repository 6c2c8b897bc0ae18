/*
 * Polls the ad manager from an endless coroutine to colour the lamps, and offers three registered
 * methods that each try to show one kind of advert. The polling and the shows share nothing but
 * the manager reference, and a missing manager is tolerated in both.
 */
#include "ads/demo.h"

#include "ads/ad_manager.h"
#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/ui/image.h"

namespace {

void Lamp(host::Image* lamp, bool ready) {
  if (lamp != nullptr) lamp->color = ready ? host::Color(0, 1, 0, 1) : host::Color(1, 0, 0, 1);
}

}  // namespace

void Demo::Register(host::TypeRegistry& registry) {
  registry.Type<Demo>("Demo")
      .Base<host::Behaviour>()
      .Field("AdManager", &Demo::AdManager)
      .Field("StatusInterstitial", &Demo::StatusInterstitial)
      .Field("StatusRewarded", &Demo::StatusRewarded)
      .Field("StatusBanner", &Demo::StatusBanner)
      .Method("ShowInterstitial", &Demo::ShowInterstitial)
      .Method("ShowRewarded", &Demo::ShowRewarded)
      .Method("ShowBanner", &Demo::ShowBanner);
}

void Demo::Start() { StartRoutine(CR_UpdateStatus()); }

host::Routine Demo::CR_UpdateStatus() {
  for (;;) {
    co_await host::Seconds(1.0f);
    UpdateStatus();
  }
}

void Demo::UpdateStatus() {
  ::AdManager* manager = AdManager.Get();
  // Without a manager the lamps keep the colour they had.
  if (manager == nullptr) return;
  Lamp(StatusInterstitial.Get(), manager->IsReadyInterstitial());
  Lamp(StatusRewarded.Get(), manager->IsReadyRewarded());
  Lamp(StatusBanner.Get(), manager->IsReadyBanner());
}

void Demo::ShowInterstitial() {
  ::AdManager* manager = AdManager.Get();
  // Readiness is asked again here because the lamp can be up to a second out of date. A missing
  // manager gives the same warning as an advert that is not ready.
  if (manager != nullptr && manager->IsReadyInterstitial()) manager->ShowInterstitial();
  else host::Log::Warning("Not ready.");
}

void Demo::ShowRewarded() {
  ::AdManager* manager = AdManager.Get();
  if (manager != nullptr && manager->IsReadyRewarded())
    manager->ShowRewarded([] { host::Log::Info("Reward callback!"); });
  else host::Log::Warning("Not ready.");
}

void Demo::ShowBanner() {
  ::AdManager* manager = AdManager.Get();
  if (manager != nullptr && manager->IsReadyBanner()) manager->ShowBanner();
  else host::Log::Warning("Not ready.");
}
