/*
 * Buys and places the requested towers, then keeps count of shots and kills. SceneLoaded handles
 * the requests in order, so earlier ones take cells and currency first; AfterFrame subscribes to
 * new agents and refreshes the shot counts, and Finished prints the totals. A failed request sets
 * m_Status to 1, yet the remaining requests are still tried. Watching does not depend on --place:
 * the first tower found in the scene, however it got there, turns the final report on.
 */
#include "commands/run_towers.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/content/content_store.h"
#include "host/content/instantiate.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "tower_defense/affectors/attack_affector.h"
#include "tower_defense/agents/agent.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/towers/data/tower_library.h"
#include "tower_defense/towers/placement/i_placement_area.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/towers/tower_level.h"

namespace drakeward {

namespace {

using TowerDefense::Level::LevelManager;
using TowerDefense::Towers::Tower;
using TowerDefense::Towers::Data::TowerLibrary;
using TowerDefense::Towers::Placement::IPlacementArea;
using TowerDefense::Towers::Placement::TowerFitStatus;

// One parsed --place value; the point has no height, and Place uses 0 for it.
struct PlaceRequest {
  std::string name;
  float x = 0.0f;
  float z = 0.0f;
};

// The number must use up the whole text: "3" and "-4.5" pass, while "", " 3", "+3" and "3m" give
// nullopt.
std::optional<float> ParseNumber(std::string_view text) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "NAME@X,Z"
std::optional<PlaceRequest> ParsePlace(const std::string& text) {
  // Splits at the last '@', so a name may contain one: "A@B@3,-4" gives the name "A@B", x 3 and z
  // -4. An '@' in front of everything leaves no name and is refused.
  const auto at = text.rfind('@');
  if (at == std::string::npos || at == 0) return std::nullopt;
  const std::string_view where = std::string_view(text).substr(at + 1);
  const auto comma = where.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<float> x = ParseNumber(where.substr(0, comma));
  // Everything after the first comma has to be one number, so "1,2,3" fails on "2,3".
  const std::optional<float> z = ParseNumber(where.substr(comma + 1));
  if (!x || !z) return std::nullopt;
  return PlaceRequest{text.substr(0, at), *x, *z};
}

// Adds up the affectors of the current tower level only, and gives 0 when the tower has no level
// yet. The sum can therefore drop when the level is replaced.
int ShotsOf(const Tower& tower) {
  int shots = 0;
  if (TowerDefense::Towers::TowerLevel* level = tower.currentTowerLevel()) {
    std::vector<TowerDefense::Affectors::AttackAffector*> affectors;
    level->GetComponentsInChildren(affectors, true);
    for (const auto* affector : affectors) shots += affector->shotsFired();
  }
  return shots;
}

class TowersRunExtension final : public RunExtension {
 public:
  void AddOptions(CLI::App& run) override {
    run.add_option("--place", m_Places, "Buy a tower of the library and place it at world (X, Z) before the waves")
        ->option_text("NAME@X,Z ...");
    // The option object is kept because the path alone cannot tell whether the user gave one: it
    // holds the default from the start. Place asks its count instead.
    m_LibraryOption = run.add_option("--tower-library", m_LibraryPath,
                                     "The tower library --place looks names up in (default: the level's own)")
                          ->option_text("ASSET")
                          ->default_val(m_LibraryPath);
  }

  void SceneLoaded(host::Engine& engine) override {
    m_Engine = &engine;
    // Placing comes first, so that the bought towers are on record before the first frame.
    for (const std::string& text : m_Places) Place(engine, text);
    WatchTowers(engine);
  }

  void AfterFrame(host::Engine& engine) override {
    WatchAgents(engine);
    WatchTowers(engine);
  }

  int Finished(host::Engine& engine) override {
    WatchTowers(engine);
    // No tower was ever seen, so there is nothing to report, but a failed --place still has to
    // reach the exit status.
    if (!m_Watching) return m_Status;
    Print("Kills: {}", m_Kills);
    for (const TowerRecord& record : m_Towers)
      Print("Shots of {} at cell ({}, {}): {}{}", record.name, record.cell.x, record.cell.y, record.shots,
            record.tower ? "" : " (gone)");
    const LevelManager* level = LevelManager::instance();
    Print("Currency: {}", level && level->currency() ? level->currency()->currentCurrency() : 0);
    return m_Status;
  }

 private:
  // Name and cell are copies, so a tower that is gone by the end can still be listed with its last
  // shot count.
  struct TowerRecord {
    host::Ref<Tower> tower;
    std::string name;
    Core::Utilities::IntVector2 cell;
    int shots = 0;
  };

  template <typename... Args>
  void Print(fmt::format_string<Args...> format, Args&&... args) {
    const double time = m_Engine ? m_Engine->time().time : 0.0;
    fmt::print("[{:7.2f}] {}\n", time, fmt::format(format, std::forward<Args>(args)...));
  }
  // Returns nothing so that Place can report and leave in one statement. The status is not reset
  // by a later request that succeeds.
  template <typename... Args>
  void Fail(fmt::format_string<Args...> format, Args&&... args) {
    fmt::print(stderr, "--place: {}\n", fmt::format(format, std::forward<Args>(args)...));
    m_Status = 1;
  }

  void Place(host::Engine& engine, const std::string& text) {
    const std::optional<PlaceRequest> request = ParsePlace(text);
    if (!request) return Fail("\"{}\" is not NAME@X,Z (for example Mortar@3,-4)", text);
    LevelManager* level = LevelManager::instance();
    if (!level || !level->currency()) return Fail("{}: the scene has no TowerDefense.Level.LevelManager", text);
    Tower* towerTemplate = nullptr;
    try {
      // The level's own library, unless --tower-library names another (or the level has none).
      const TowerLibrary* levelLibrary = !m_LibraryOption || m_LibraryOption->count() == 0 ? level->towerLibrary.Get() : nullptr;
      // The asset is loaded only when the level's own library is not used. An exception from
      // loading or lookup is caught below and fails just this request.
      const TowerLibrary& library =
          levelLibrary ? *levelLibrary : host::ContentStore::Current().LoadAsset<TowerLibrary>(m_LibraryPath);
      if (!library.TryGetValue(request->name, towerTemplate) || !towerTemplate) {
        std::string names;
        // An empty reference in the library is listed as "?".
        for (const host::Ref<Tower>& tower : library) names += (names.empty() ? "" : ", ") + (tower ? tower->towerName : "?");
        return Fail("{}: no tower named \"{}\" in {} (it has {})", text, request->name,
                    levelLibrary ? levelLibrary->assetPath() : m_LibraryPath, names);
      }
    } catch (const std::exception& error) {
      return Fail("{}: {}", text, error.what());
    }

    const glm::vec3 point(request->x, 0.0f, request->z);
    std::vector<IPlacementArea*> areas;
    engine.FindObjectsOfType(areas);
    IPlacementArea* area = nullptr;
    Core::Utilities::IntVector2 cell;
    TowerFitStatus best = TowerFitStatus::OutOfBounds;
    // The first area where the footprint fits ends the search. Otherwise a single overlap among
    // the areas is enough to choose the "taken by another tower" message, and only if none
    // overlaps is it "no placement area has room".
    for (IPlacementArea* candidate : areas) {
      // Each area converts the point to its own grid, so a cell means something only together with
      // its area; both are kept as a pair for Initialize.
      const Core::Utilities::IntVector2 candidateCell = candidate->WorldToGrid(point, towerTemplate->dimensions);
      const TowerFitStatus fit = candidate->Fits(candidateCell, towerTemplate->dimensions);
      if (fit == TowerFitStatus::Fits) {
        area = candidate;
        cell = candidateCell;
        break;
      }
      if (fit == TowerFitStatus::Overlaps) best = fit;
    }
    if (!area)
      return Fail("{}: {}", text,
                  best == TowerFitStatus::Overlaps ? "the cells there are taken by another tower"
                                                   : "no placement area has room for it there");
    const int cost = towerTemplate->purchaseCost();
    // Paying comes after the search for room, so a request without a place costs nothing, and
    // before Instantiate, so one that cannot be paid leaves no tower behind.
    if (!level->currency()->TryPurchase(cost))
      return Fail("{}: it costs {} and the level has {}", text, cost, level->currency()->currentCurrency());

    Tower& tower = host::Instantiate(*towerTemplate);
    tower.Initialize(area, cell);
    Print("Placed {} at cell ({}, {}) for {}; currency {}", tower.towerName, cell.x, cell.y, cost,
          level->currency()->currentCurrency());
  }

  void WatchAgents(host::Engine& engine) {
    m_Scratch.clear();
    engine.FindObjectsOfType(m_Scratch, true);
    for (TowerDefense::Agents::Agent* agent : m_Scratch) {
      // The same agent turns up in this search frame after frame. insert reports false for a slot
      // already in the set, which avoids a second subscription and with it a double count.
      if (!m_SeenAgents.insert(agent->handle().slot).second) continue;
      agent->died.Subscribe([this](Core::Health::DamageableBehaviour*) { ++m_Kills; }, agent);
    }
  }

  void WatchTowers(host::Engine& engine) {
    std::vector<Tower*> towers;
    engine.FindObjectsOfType(towers);
    for (Tower* tower : towers) {
      m_Watching = true;
      TowerRecord* record = nullptr;
      for (TowerRecord& existing : m_Towers)
        if (existing.tower.Get() == tower) record = &existing;
      // Adding a record may move the others in memory, so the pointer is looked up afresh for each
      // tower and not kept beyond this round.
      if (!record) record = &m_Towers.emplace_back(TowerRecord{tower, tower->towerName, tower->gridPosition(), 0});
      // Keeps the highest sum seen: after 12, a later sum of 4 leaves the record at 12.
      record->shots = std::max(record->shots, ShotsOf(*tower));
    }
  }

  std::vector<std::string> m_Places;
  std::string m_LibraryPath = "assets/towers/tower_library.json";
  CLI::Option* m_LibraryOption = nullptr;
  host::Engine* m_Engine = nullptr;
  std::vector<TowerRecord> m_Towers;
  std::vector<TowerDefense::Agents::Agent*> m_Scratch;
  std::unordered_set<std::uint32_t> m_SeenAgents;
  int m_Kills = 0;
  int m_Status = 0;
  bool m_Watching = false;
};

}  // namespace

std::unique_ptr<RunExtension> MakeTowersRunExtension() { return std::make_unique<TowersRunExtension>(); }

}  // namespace drakeward
