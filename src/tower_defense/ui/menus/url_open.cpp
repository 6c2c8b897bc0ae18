/*
 * Lets content open a link by calling a registered component method.
 */
#include "tower_defense/ui/menus/url_open.h"

#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/platform/application.h"

namespace TowerDefense::UI {

void UrlOpen::Register(host::TypeRegistry& registry) {
  registry.Type<UrlOpen>("TowerDefense.UI.UrlOpen").Base<host::Behaviour>().Method("OpenUrl", &UrlOpen::OpenUrl);
}

void UrlOpen::OpenUrl(std::string url) {
  // A false result is only logged; the caller gets no sign that the link failed to open.
  if (!host::Application::OpenURL(url)) host::Log::Warning("[UI] The link \"{}\" was not opened", url);
}

}  // namespace TowerDefense::UI
