/*
 * Chooses the key and placements for the running platform, answers consent at once for adapters
 * without their own flow, and delivers rewards. A rewarded showing stores a receiver; GiveReward
 * takes it out and hands it to the executor with the provider name, reward and amount.
 */
#include "ads/ad_adapter.h"

#include "ads/thread_save_executor.h"
#include "host/content/type_registry.h"
#include "host/platform/application.h"

namespace Ads {
namespace {

bool OnIos() { return host::Application::platform() == "iOS"; }

}  // namespace

void AdAdapter::Register(host::TypeRegistry& registry) {
  registry.Type<AdAdapter>("Ads.AdAdapter")
      .Base<host::Behaviour>()
      .Field("AndroidKey", &AdAdapter::AndroidKey)
      .Field("AndroidPlacements", &AdAdapter::AndroidPlacements)
      .Field("IOSKey", &AdAdapter::IOSKey)
      .Field("IOSPlacements", &AdAdapter::IOSPlacements);
}

const std::string& AdAdapter::Key() const { return OnIos() ? IOSKey : AndroidKey; }
const Ads::Placements& AdAdapter::Placements() const { return OnIos() ? IOSPlacements : AndroidPlacements; }

void AdAdapter::RequestConsent(std::function<void()> answered) {
  if (answered) answered();
}

void AdAdapter::GiveReward(std::string reward, float amount) {
  if (!RewardAction) return;
  // Taken before the call, so a second report of the same showing finds nothing to pay.
  RewardReceiver receiver = std::move(RewardAction);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly for the check
  // above to work next time.
  RewardAction = nullptr;
  // The task owns everything it needs and does not touch the adapter, which may be gone when it
  // runs.
  ThreadSaveExecutor::Execute([receiver = std::move(receiver), provider = ProviderName(), reward = std::move(reward),
                               amount] { receiver(provider, reward, amount); });
}

bool AdAdapter::TurnedOffWithoutKey() const {
  if (!Key().empty()) return false;
  Event("Disabled", "Reason", fmt::format("no application key for {}", OnIos() ? "iOS" : "Android"));
  return true;
}

}  // namespace Ads
