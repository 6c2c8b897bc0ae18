#pragma once
// Demo: a panel for trying the three kinds of advert by hand. One second after it starts, and every
// second after, each status lamp turns green when the manager has that kind ready and red when not.

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

class AdManager;
namespace host {
class Image;
class TypeRegistry;
}  // namespace host

class Demo : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<::AdManager> AdManager;
  host::Ref<host::Image> StatusInterstitial, StatusRewarded, StatusBanner;

  void ShowInterstitial();
  void ShowRewarded();
  void ShowBanner();

  void Start() override;

 private:
  host::Routine CR_UpdateStatus();
  void UpdateStatus();
};
