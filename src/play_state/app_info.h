#pragma once
// Kestrane::AppInfo: the product's configured links and addresses (store pages, the maker's
// homepages and social pages, the support e-mail). The defaults are placeholders; real values are
// configuration. Before its first frame APPSTORE_ID is appended to APPSTORE_LINK (the configured
// link is a prefix). The first instance wins; its entity survives scene loads.

#include <string>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class AppInfo : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  static AppInfo* Instance() { return s_Instance.Get(); }

  std::string APP_NAME = "[APP_NAME]";
  std::string APPSTORE_ID = "[APPSTORE_ID]";
  std::string BUNDLE_ID = "[BUNDLE_ID]";
  std::string APPSTORE_LINK = "https://apps.apple.com/app/id";
  std::string PLAYSTORE_LINK = "https://play.google.com/store/apps/details?id=";
  std::string APPSTORE_SHARE_LINK = "https://apps.apple.com/app/id";
  std::string PLAYSTORE_SHARE_LINK = "https://play.google.com/store/apps/details?id=";
  std::string YOUTUBE_PAGE_LINK = "https://www.youtube.com/";
  std::string INSTAGRAM_PAGE_LINK = "https://www.instagram.com/";
  std::string APPSTORE_HOMEPAGE = "https://apps.apple.com/developer/";
  std::string PLAYSTORE_HOMEPAGE = "https://play.google.com/store/apps/dev?id=";
  std::string FACEBOOK_ID = "[FACEBOOK_ID]";
  std::string TWITTER_NAME = "[TWITTER_NAME]";
  std::string SUPPORT_EMAIL = "[SUPPORT_EMAIL]";
  std::string FACEBOOK_LINK = "https://facebook.com/";
  std::string TWITTER_LINK = "https://twitter.com/";

  void Awake() override;
  void Start() override;

 private:
  static inline host::Ref<AppInfo> s_Instance;
};

}  // namespace Kestrane
