#pragma once
// TowerDefense::UI::UrlOpen: opens a link with the platform's URL handler (http(s) and mailto only;
// see host::Application::OpenURL).

#include <string>

#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::UI {

class UrlOpen : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  void OpenUrl(std::string url);
};

}  // namespace TowerDefense::UI
