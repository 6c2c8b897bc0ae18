/*
 * Translates between KeyCode values and their lowercase names through one table. KeyFromName
 * searches it by text, while KeyName uses the enum value as the row number, so both the spelling
 * and the row order matter.
 */
#include "host/input/key_code.h"

#include <array>
#include <cctype>
#include <string>

namespace host {
namespace {

// The names are string literals, so the views KeyName returns stay valid for the whole run.
struct NamedKey {
  KeyCode key;
  std::string_view name;
};

// Row i must hold the key whose value is i. Names must be lowercase, since KeyFromName lowers its
// input before comparing.
constexpr NamedKey k_Names[] = {
    {KeyCode::None, "none"},          {KeyCode::Escape, "escape"},         {KeyCode::Space, "space"},
    {KeyCode::Return, "return"},      {KeyCode::Backspace, "backspace"},   {KeyCode::Tab, "tab"},
    {KeyCode::Delete, "delete"},      {KeyCode::Home, "home"},             {KeyCode::End, "end"},
    {KeyCode::PageUp, "page up"},     {KeyCode::PageDown, "page down"},    {KeyCode::LeftShift, "left shift"},
    {KeyCode::RightShift, "right shift"}, {KeyCode::LeftControl, "left ctrl"}, {KeyCode::RightControl, "right ctrl"},
    {KeyCode::LeftAlt, "left alt"},   {KeyCode::RightAlt, "right alt"},    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},     {KeyCode::LeftArrow, "left"},        {KeyCode::RightArrow, "right"},
    {KeyCode::Alpha0, "0"}, {KeyCode::Alpha1, "1"}, {KeyCode::Alpha2, "2"}, {KeyCode::Alpha3, "3"},
    {KeyCode::Alpha4, "4"}, {KeyCode::Alpha5, "5"}, {KeyCode::Alpha6, "6"}, {KeyCode::Alpha7, "7"},
    {KeyCode::Alpha8, "8"}, {KeyCode::Alpha9, "9"},
    {KeyCode::A, "a"}, {KeyCode::B, "b"}, {KeyCode::C, "c"}, {KeyCode::D, "d"}, {KeyCode::E, "e"},
    {KeyCode::F, "f"}, {KeyCode::G, "g"}, {KeyCode::H, "h"}, {KeyCode::I, "i"}, {KeyCode::J, "j"},
    {KeyCode::K, "k"}, {KeyCode::L, "l"}, {KeyCode::M, "m"}, {KeyCode::N, "n"}, {KeyCode::O, "o"},
    {KeyCode::P, "p"}, {KeyCode::Q, "q"}, {KeyCode::R, "r"}, {KeyCode::S, "s"}, {KeyCode::T, "t"},
    {KeyCode::U, "u"}, {KeyCode::V, "v"}, {KeyCode::W, "w"}, {KeyCode::X, "x"}, {KeyCode::Y, "y"},
    {KeyCode::Z, "z"},
    {KeyCode::F1, "f1"}, {KeyCode::F2, "f2"}, {KeyCode::F3, "f3"}, {KeyCode::F4, "f4"},
    {KeyCode::F5, "f5"}, {KeyCode::F6, "f6"}, {KeyCode::F7, "f7"}, {KeyCode::F8, "f8"},
    {KeyCode::F9, "f9"}, {KeyCode::F10, "f10"}, {KeyCode::F11, "f11"}, {KeyCode::F12, "f12"},
};
// Compares the count alone; the order of the rows has to be kept by hand.
static_assert(std::size(k_Names) == static_cast<std::size_t>(k_KeyCount), "every key has a name");

}  // namespace

// Ignores case but nothing else: "Page Up" is found, "pageup" is not. "none" returns
// KeyCode::None, not an empty result, so a caller that needs a real key must test for both.
std::optional<KeyCode> KeyFromName(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedKey& entry : k_Names)
    if (entry.name == lower) return entry.key;
  return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
  // A negative value becomes a huge index here, so the single upper bound below covers both ends
  // and gives "none".
  const auto index = static_cast<std::size_t>(key);
  return index < std::size(k_Names) ? k_Names[index].name : std::string_view("none");
}

}  // namespace host
