/*
 * Gives the type registry a name-to-value table for KeyCode, so that data can name a key by its
 * enumerator. The host types go in first, then the enum follows through a callback that works on
 * the registry it is handed instead of on captured state. The table has a row for None and for
 * each key, but none for Count, which is only the upper bound that IsKey tests against.
 */
#include "host/input/register_input_types.h"

#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "host/input/key_code.h"

namespace host {

void RegisterInputTypes(TypeRegistry& registry) {
  RegisterHostTypes(registry);
  // The function's own address serves as the key: it is unique within the program, so no separate
  // id has to be kept distinct from others.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterInputTypes), [](TypeRegistry& r) {
    using K = KeyCode;
    // Nothing ties this table to the enum: a key added to KeyCode compiles without a row here, but
    // its name is then not registered.
    r.Enum<KeyCode>("KeyCode",
                    {{"None", K::None},           {"Escape", K::Escape},         {"Space", K::Space},
                     {"Return", K::Return},       {"Backspace", K::Backspace},   {"Tab", K::Tab},
                     {"Delete", K::Delete},       {"Home", K::Home},             {"End", K::End},
                     {"PageUp", K::PageUp},       {"PageDown", K::PageDown},     {"LeftShift", K::LeftShift},
                     {"RightShift", K::RightShift}, {"LeftControl", K::LeftControl}, {"RightControl", K::RightControl},
                     {"LeftAlt", K::LeftAlt},     {"RightAlt", K::RightAlt},     {"UpArrow", K::UpArrow},
                     {"DownArrow", K::DownArrow}, {"LeftArrow", K::LeftArrow},   {"RightArrow", K::RightArrow},
                     {"Alpha0", K::Alpha0}, {"Alpha1", K::Alpha1}, {"Alpha2", K::Alpha2}, {"Alpha3", K::Alpha3},
                     {"Alpha4", K::Alpha4}, {"Alpha5", K::Alpha5}, {"Alpha6", K::Alpha6}, {"Alpha7", K::Alpha7},
                     {"Alpha8", K::Alpha8}, {"Alpha9", K::Alpha9},
                     {"A", K::A}, {"B", K::B}, {"C", K::C}, {"D", K::D}, {"E", K::E}, {"F", K::F}, {"G", K::G},
                     {"H", K::H}, {"I", K::I}, {"J", K::J}, {"K", K::K}, {"L", K::L}, {"M", K::M}, {"N", K::N},
                     {"O", K::O}, {"P", K::P}, {"Q", K::Q}, {"R", K::R}, {"S", K::S}, {"T", K::T}, {"U", K::U},
                     {"V", K::V}, {"W", K::W}, {"X", K::X}, {"Y", K::Y}, {"Z", K::Z},
                     {"F1", K::F1}, {"F2", K::F2}, {"F3", K::F3}, {"F4", K::F4}, {"F5", K::F5}, {"F6", K::F6},
                     {"F7", K::F7}, {"F8", K::F8}, {"F9", K::F9}, {"F10", K::F10}, {"F11", K::F11}, {"F12", K::F12}});
  });
}

}  // namespace host
