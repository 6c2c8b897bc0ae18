/*
 * Stateless helpers whose link methods all take one path: a lambda picks an AppInfo field,
 * OpenAppLink fetches the instance, and OpenLink checks the text with IsOpenableLink before
 * handing it to the host. A new link method should go through OpenAppLink to keep that check and
 * the warnings. StoreTime and GetTime are a pair that share the decimal text format ParseTimeText
 * reads. The remaining helpers stand alone.
 */
#include "play_state/utilities.h"

#include <charconv>
#include <utility>

#include <fmt/format.h>

#include "host/content/scene_manager.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "play_state/app_info.h"
#include "play_state/sound_manager.h"

namespace Kestrane {

namespace {

bool OnAndroid() { return host::Application::platform() == "Android"; }
bool OnIPhone() { return host::Application::platform() == "iPhone"; }

// Opens the AppInfo link `pick` chooses, when there is an AppInfo.
template <typename Pick>
void OpenAppLink(Pick pick) {
  // What `pick` returns by value lives until the end of this full expression, so the view OpenLink
  // receives stays valid for the whole call.
  if (const AppInfo* info = AppInfo::Instance()) Utilities::OpenLink(pick(*info));
  else host::Log::Warning("[APP] There is no AppInfo with the links to open");
}

// Explicit ASCII ranges keep the result independent of the locale. Both EscapeURL and the host
// check in IsOpenableLink rely on this set, so widening it changes both.
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

}  // namespace

void Utilities::ButtonClickSound() {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->button);
  else host::Log::Warning("[SOUND] There is no sound manager to play the button sound");
}

// On platforms other than these two nothing happens, and no warning is logged.
void Utilities::RateApp() {
  if (OnAndroid()) OpenAppLink([](const AppInfo& info) { return info.PLAYSTORE_LINK; });
  else if (OnIPhone()) OpenAppLink([](const AppInfo& info) { return info.APPSTORE_LINK; });
}

void Utilities::ShowMoreGames() {
  if (OnAndroid()) OpenAppLink([](const AppInfo& info) { return info.PLAYSTORE_HOMEPAGE; });
  else if (OnIPhone()) OpenAppLink([](const AppInfo& info) { return info.APPSTORE_HOMEPAGE; });
}

void Utilities::OpenFacebookPage() { OpenAppLink([](const AppInfo& info) { return info.FACEBOOK_LINK; }); }
void Utilities::OpenTwitterPage() { OpenAppLink([](const AppInfo& info) { return info.TWITTER_LINK; }); }
void Utilities::OpenYouTubePage() { OpenAppLink([](const AppInfo& info) { return info.YOUTUBE_PAGE_LINK; }); }
void Utilities::OpenInstagramPage() { OpenAppLink([](const AppInfo& info) { return info.INSTAGRAM_PAGE_LINK; }); }

void Utilities::ContactUs() {
  OpenAppLink([](const AppInfo& info) {
    // The subject has to be escaped: its spaces would make IsOpenableLink refuse the whole link.
    return "mailto:" + info.SUPPORT_EMAIL + "?subject=" +
           EscapeURL(fmt::format("{} [{}] Support", info.APP_NAME, host::Application::version())) +
           "&body=" + EscapeURL("");
  });
}

std::string Utilities::EscapeURL(std::string_view url) {
  std::string escaped;
  escaped.reserve(url.size() * 3);
  for (const char ch : url) {
    // Formatting needs the byte as 0 to 255, as a plain char may be negative. Each byte is escaped
    // separately, so a two-byte character such as C3 A9 becomes %C3%A9.
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) escaped += ch;
    else if (c == ' ') escaped += "%20";  // the escaper's "+", replaced
    else escaped += fmt::format("%{:02X}", c);
  }
  return escaped;
}

void Utilities::GoToScene(const std::string& sceneName) { host::SceneManager::LoadScene(sceneName); }

std::vector<int> Utilities::GenerateShuffleIndices(int length) {
  std::vector<int> indices(static_cast<std::size_t>(std::max(length, 0)));
  for (int i = 0; i < length; ++i) indices[static_cast<std::size_t>(i)] = i;
  // Slot i is drawn from i onwards only, which leaves earlier slots settled; with length 4 and i =
  // 2 the choice is between slots 2 and 3. The drawn index must stay below length, as it indexes
  // the vector.
  for (int i = 0; i < length; ++i) std::swap(indices[static_cast<std::size_t>(i)],
                                             indices[static_cast<std::size_t>(host::Random::Range(i, length))]);
  return indices;
}

void Utilities::StoreTime(std::string_view ppkey, const DateTime& time) {
  host::PlayerPrefs::SetString(ppkey, fmt::format("{}", time.ToBinary()));
  host::PlayerPrefs::Save();
}

std::optional<DateTime> Utilities::ParseTimeText(std::string_view text) {
  std::int64_t data = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), data);
  // Both tests are needed: the error code catches text without digits and values beyond 64 bits,
  // while the end check catches trailing characters, as in "12x".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return DateTime::FromBinary(data);
}

DateTime Utilities::GetTime(std::string_view ppkey, const DateTime& defaultTime) {
  const std::string text = host::PlayerPrefs::GetString(ppkey, "");
  // An absent key reads as empty text and is a normal first run, so it gets the default without
  // the warning used for unreadable text.
  if (text.empty()) return defaultTime;
  if (std::optional<DateTime> time = ParseTimeText(text)) return *time;
  host::Log::Warning("[PREFS] The date-time stored under \"{}\" is not readable (\"{}\"); using the default",
                     ppkey, text);
  return defaultTime;
}

host::Routine Utilities::CRWaitForRealSeconds(float time) {
  const float start = host::Time::realtimeSinceStartup();
  while (host::Time::realtimeSinceStartup() < start + time) co_await host::NextFrame();
}

bool Utilities::IsOpenableLink(std::string_view url) {
  // Spaces, control characters and DEL are refused anywhere in the link, before its form is looked
  // at.
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  if (url.starts_with("mailto:")) {
    // Cuts the address out between the scheme and the query: in "mailto:a@b?subject=x" the "?" is
    // at 10, so 10 - 7 = 3 characters remain, "a@b". The "@" must have text on both sides.
    const std::string_view address = url.substr(7, url.find('?') == std::string_view::npos ? std::string_view::npos
                                                                                            : url.find('?') - 7);
    const std::size_t at = address.find('@');
    return at != std::string_view::npos && at > 0 && at + 1 < address.size();
  }
  std::string_view rest;
  if (url.starts_with("https://")) rest = url.substr(8);
  else if (url.starts_with("http://")) rest = url.substr(7);
  else return false;
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  const std::string_view hostPart = authority.substr(authority.find('@') == std::string_view::npos ? 0 : authority.find('@') + 1);
  const std::string_view hostName = hostPart.substr(0, hostPart.find(':'));
  if (hostName.empty()) return false;
  for (const char c : hostName) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so host names written in UTF-8 are accepted, while a
    // percent-encoded host is not.
    if (!(IsUnreserved(u) || u >= 0x80)) return false;
  }
  return true;
}

bool Utilities::OpenLink(std::string_view url) {
  if (!IsOpenableLink(url)) {
    host::Log::Warning("[APP] Not opening \"{}\": only http(s) links with a host and mailto links are opened", url);
    return false;
  }
  return host::Application::OpenURL(url);
}

}  // namespace Kestrane
