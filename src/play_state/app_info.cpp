/*
 * Holds link and name strings as registered fields and keeps one instance reachable across scenes.
 * Awake settles which instance counts, and Start then completes the App Store link on that
 * instance alone. The other strings stay as configured.
 */
#include "play_state/app_info.h"

#include "host/content/type_registry.h"
#include "host/core/engine.h"

namespace Kestrane {

void AppInfo::Awake() {
  if (AppInfo* first = s_Instance.Get(); first && first != this) {
    // At the end of the frame: the host is still dispatching this Awake on the entity.
    host::Destroy(&entity());
    return;
  }
  s_Instance = this;
  if (host::Engine* engine = entity().engine()) engine->MarkSurviveSceneLoads(entity());
}

void AppInfo::Start() {
  // A rejected duplicate lives until the end of the frame, so the test skips it should its Start
  // still run. The append changes the field in place and must happen once: a prefix ending in "id"
  // with the ID "123" ends in "id123", and a second run would make it "id123123".
  if (Instance() == this) APPSTORE_LINK += APPSTORE_ID;
}

void AppInfo::Register(host::TypeRegistry& registry) {
  registry.Type<AppInfo>("_Kestrane.AppInfo")
      .Base<host::Behaviour>()
      .Field("APP_NAME", &AppInfo::APP_NAME)
      .Field("APPSTORE_ID", &AppInfo::APPSTORE_ID)
      .Field("BUNDLE_ID", &AppInfo::BUNDLE_ID)
      .Field("APPSTORE_LINK", &AppInfo::APPSTORE_LINK)
      .Field("PLAYSTORE_LINK", &AppInfo::PLAYSTORE_LINK)
      .Field("APPSTORE_SHARE_LINK", &AppInfo::APPSTORE_SHARE_LINK)
      .Field("PLAYSTORE_SHARE_LINK", &AppInfo::PLAYSTORE_SHARE_LINK)
      .Field("YOUTUBE_PAGE_LINK", &AppInfo::YOUTUBE_PAGE_LINK)
      .Field("INSTAGRAM_PAGE_LINK", &AppInfo::INSTAGRAM_PAGE_LINK)
      .Field("APPSTORE_HOMEPAGE", &AppInfo::APPSTORE_HOMEPAGE)
      .Field("PLAYSTORE_HOMEPAGE", &AppInfo::PLAYSTORE_HOMEPAGE)
      .Field("FACEBOOK_ID", &AppInfo::FACEBOOK_ID)
      .Field("TWITTER_NAME", &AppInfo::TWITTER_NAME)
      .Field("SUPPORT_EMAIL", &AppInfo::SUPPORT_EMAIL)
      .Field("FACEBOOK_LINK", &AppInfo::FACEBOOK_LINK)
      .Field("TWITTER_LINK", &AppInfo::TWITTER_LINK);
}

}  // namespace Kestrane
