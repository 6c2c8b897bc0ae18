/*
 * Reads the advert settings from JSON and refuses keys it does not know. Load reads a file and
 * hands its text to Parse, which walks the root, consent and network objects with an ObjectReader
 * each. Absent keys keep the defaults of the structs, while a wrong type or an unknown key throws
 * a std::runtime_error naming the source and the place. Network then looks up one network's
 * settings.
 */
#include "host/ads/ads_config.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace host::ads {
namespace {

using nlohmann::json;

// Builds messages of the form "source: place: reason", for example "ads.json: networks.x.fill:
// expected a number, found string".
[[noreturn]] void Fail(std::string_view source, std::string_view where, std::string_view what) {
  throw std::runtime_error(fmt::format("{}: {}: {}", source, where, what));
}

std::string_view TypeName(const json& value) { return value.type_name(); }

// Reads the keys of one object, refusing any it does not know.
class ObjectReader {
 public:
  // The object and the source text are not copied, so both must outlive the reader. The check uses
  // m_Where because the parameter has been moved from.
  ObjectReader(const json& object, std::string_view source, std::string where)
      : m_Object(object), m_Source(source), m_Where(std::move(where)) {
    if (!object.is_object()) Fail(m_Source, m_Where, fmt::format("expected an object, found {}", TypeName(object)));
  }

  // The bounds are inclusive and are tested on the double, before it is narrowed to float. An
  // absent key leaves out untouched, as in the other typed readers.
  void Number(const char* key, float& out, float min, float max) {
    if (const json* value = Take(key)) {
      if (!value->is_number()) Fail(m_Source, Path(key), fmt::format("expected a number, found {}", TypeName(*value)));
      const double number = value->get<double>();
      if (number < min || number > max) Fail(m_Source, Path(key), fmt::format("{} is outside {}..{}", number, min, max));
      out = static_cast<float>(number);
    }
  }
  void Integer(const char* key, int& out, int min, int max) {
    if (const json* value = Take(key)) {
      if (!value->is_number_integer()) Fail(m_Source, Path(key), fmt::format("expected an integer, found {}", TypeName(*value)));
      // Read as long long so the range test sees the real number: 4294967298 is refused for 1..8,
      // while a 32-bit int could have turned it into 2. A literal such as 2.0 is no integer and
      // was refused above.
      const auto number = value->get<long long>();
      if (number < min || number > max) Fail(m_Source, Path(key), fmt::format("{} is outside {}..{}", number, min, max));
      out = static_cast<int>(number);
    }
  }
  void Text(const char* key, std::string& out) {
    if (const json* value = Take(key)) {
      if (!value->is_string()) Fail(m_Source, Path(key), fmt::format("expected a string, found {}", TypeName(*value)));
      out = value->get<std::string>();
    }
  }
  void Flag(const char* key, bool& out) {
    if (const json* value = Take(key)) {
      if (!value->is_boolean()) Fail(m_Source, Path(key), fmt::format("expected true or false, found {}", TypeName(*value)));
      out = value->get<bool>();
    }
  }
  // Marks the key as known, which RefuseOthers depends on, so each supported key must be read
  // through here. A key whose value is null is still returned; nullptr means absent.
  const json* Take(const char* key) {
    auto it = m_Object.find(key);
    if (it == m_Object.end()) return nullptr;
    m_Seen.push_back(key);
    return &*it;
  }
  std::string Path(std::string_view key) const { return m_Where.empty() ? std::string(key) : fmt::format("{}.{}", m_Where, key); }
  // Call after reading every known key.
  void RefuseOthers() const {
    for (auto it = m_Object.begin(); it != m_Object.end(); ++it)
      if (std::find(m_Seen.begin(), m_Seen.end(), it.key()) == m_Seen.end())
        Fail(m_Source, Path(it.key()), "unknown key");
  }

 private:
  const json& m_Object;
  std::string_view m_Source;
  std::string m_Where;
  std::vector<std::string> m_Seen;
};

NetworkSettings ReadNetwork(const json& value, std::string_view source, const std::string& where) {
  NetworkSettings n;
  ObjectReader r(value, source, where);
  r.Number("initSeconds", n.initSeconds, 0.0f, 3600.0f);
  r.Text("initError", n.initError);
  r.Flag("initTimeout", n.initTimeout);
  r.Number("fill", n.fill, 0.0f, 1.0f);
  if (const json* load = r.Take("loadSeconds")) {
    // A single number fixes both ends, so 2 acts like [2, 2]. [3, 1] has the right shape but fails
    // the order test below.
    if (load->is_number()) {
      n.loadSecondsMin = n.loadSecondsMax = load->get<float>();
    } else if (load->is_array() && load->size() == 2 && (*load)[0].is_number() && (*load)[1].is_number()) {
      n.loadSecondsMin = (*load)[0].get<float>();
      n.loadSecondsMax = (*load)[1].get<float>();
    } else {
      Fail(source, r.Path("loadSeconds"), "expected a number or [min, max]");
    }
    if (n.loadSecondsMin < 0.0f || n.loadSecondsMax < n.loadSecondsMin)
      Fail(source, r.Path("loadSeconds"), "expected 0 <= min <= max");
  }
  r.Text("loadError", n.loadError);
  r.Flag("loadTimeout", n.loadTimeout);
  r.Number("jitter", n.jitter, 0.0f, 10.0f);
  r.Integer("workerThreads", n.workerThreads, 1, 8);
  r.Number("showSeconds", n.showSeconds, 0.0f, 600.0f);
  r.Number("closeButtonAfter", n.closeButtonAfter, 0.0f, 600.0f);
  if (const json* close = r.Take("closeAt")) {
    // An explicit null is accepted and has the same effect as leaving the key out.
    if (!close->is_null()) {
      if (!close->is_number() || close->get<double>() < 0.0) Fail(source, r.Path("closeAt"), "expected a number of seconds >= 0 or null");
      n.closeAt = close->get<float>();
    }
  }
  r.Text("showError", n.showError);
  if (const json* adapters = r.Take("mediationAdapters")) {
    if (!adapters->is_object()) Fail(source, r.Path("mediationAdapters"), "expected an object of name: state");
    // A given object replaces the starting entries rather than adding to them, so {} leaves none.
    n.mediationAdapters.clear();
    for (auto it = adapters->begin(); it != adapters->end(); ++it) {
      if (!it->is_number_integer()) Fail(source, r.Path("mediationAdapters." + it.key()), "expected 0 or 1");
      n.mediationAdapters[it.key()] = it->get<int>();
    }
  }
  r.RefuseOthers();
  return n;
}

}  // namespace

// An unlisted name gets the default settings, not an error. The result is a reference, so one to a
// listed network lasts only as long as its entry in this config.
const NetworkSettings& AdsConfig::Network(std::string_view network) const {
  static const NetworkSettings& defaults = *new NetworkSettings;  // never destroyed, like the config
  auto it = networks.find(network);
  return it == networks.end() ? defaults : it->second;
}

AdsConfig AdsConfig::Parse(std::string_view text, std::string_view source) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& error) {
    // Turns the JSON library's exception into the same error type as the other refusals, with the
    // byte position as the place.
    Fail(source, fmt::format("byte {}", error.byte), "not valid JSON");
  }
  AdsConfig config;
  ObjectReader r(root, source, "");
  if (const json* seed = r.Take("seed")) {
    if (!seed->is_number_unsigned()) Fail(source, "seed", "expected a whole number >= 0");
    config.seed = static_cast<std::uint32_t>(seed->get<std::uint64_t>());
  }
  r.Flag("lockstep", config.lockstep);
  if (const json* consent = r.Take("consent")) {
    ObjectReader c(*consent, source, "consent");
    c.Flag("required", config.consent.required);
    c.Text("updateError", config.consent.updateError);
    c.Text("answer", config.consent.answer);
    c.Number("answerAfter", config.consent.answerAfter, 0.0f, 3600.0f);
    c.RefuseOthers();
    // Tested after reading, so the value in force is checked. Matching is exact: "Accept" is
    // refused.
    const std::string& a = config.consent.answer;
    if (a != "ask" && a != "accept" && a != "decline")
      Fail(source, "consent.answer", fmt::format("expected \"ask\", \"accept\" or \"decline\", found \"{}\"", a));
  }
  if (const json* networks = r.Take("networks")) {
    if (!networks->is_object()) Fail(source, "networks", "expected an object of network name: settings");
    // Each network starts from fresh defaults and takes nothing from the others. The names
    // themselves are not checked.
    for (auto it = networks->begin(); it != networks->end(); ++it)
      config.networks[it.key()] = ReadNetwork(*it, source, "networks." + it.key());
  }
  r.RefuseOthers();
  return config;
}

AdsConfig AdsConfig::Load(const std::filesystem::path& file) {
  // Binary mode keeps line ends as they are, so the byte position in a syntax error matches the
  // file. An empty file opens but fails in Parse as invalid JSON.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", file.string()));
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

}  // namespace host::ads
