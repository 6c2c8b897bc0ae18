/*
 * Buys and places the requested towers after the scene loads, then counts kills and shots until
 * the run ends. Static events announce agents entering play and towers being placed; new towers
 * are queued and turned into records after the frame. Each record keeps the last shot counts read
 * from its tower's current level plus a sum for earlier levels, and is refreshed when the currency
 * changes, when the tower is removed and at the end. Finished logs the totals and returns 1 if any
 * placement failed.
 */
#include "commands/run_towers.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/content/content_store.h"
#include "host/content/instantiate.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "tower_defense/affectors/attack_affector.h"
#include "tower_defense/agents/agent.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/towers/data/tower_library.h"
#include "tower_defense/towers/placement/i_placement_area.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/towers/tower_level.h"

namespace drakeward {

namespace {

using TowerDefense::Affectors::AttackAffector;
using TowerDefense::Agents::Agent;
using TowerDefense::Level::LevelManager;
using TowerDefense::Towers::Tower;
using TowerDefense::Towers::TowerLevel;
using TowerDefense::Towers::Data::TowerLibrary;
using TowerDefense::Towers::Placement::IPlacementArea;
using TowerDefense::Towers::Placement::TowerFitStatus;

struct PlaceRequest {
  std::string name;
  float x = 0.0f;
  float z = 0.0f;
};

std::optional<float> ParseNumber(std::string_view text) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "3.5" passes, while "3m", " 3", "+3" and an empty text do
  // not.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "NAME@X,Z"
std::optional<PlaceRequest> ParsePlace(const std::string& text) {
  // The last @ splits the text, so a name may hold one itself: "Mortar@3,-4" gives Mortar, 3 and
  // -4. An empty name is refused.
  const auto at = text.rfind('@');
  if (at == std::string::npos || at == 0) return std::nullopt;
  const std::string_view where = std::string_view(text).substr(at + 1);
  const auto comma = where.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<float> x = ParseNumber(where.substr(0, comma));
  // Everything after the first comma is Z, so "1,2,3" fails on "2,3".
  const std::optional<float> z = ParseNumber(where.substr(comma + 1));
  if (!x || !z) return std::nullopt;
  return PlaceRequest{text.substr(0, at), *x, *z};
}

class TowersRunExtension final : public RunExtension {
 public:
  // The static events would otherwise keep lambdas that point to a destroyed object. Finished
  // normally unsubscribes first, and a second call then finds the tokens cleared.
  ~TowersRunExtension() override { StopFollowingAgents(); }

  void AddOptions(CLI::App& run) override {
    run.add_option("--place", m_Places, "Buy a tower of the library and place it at world (X, Z) before the waves")
        ->option_text("NAME@X,Z ...");
    // The option itself is kept so that Place can tell a path given on the command line from the
    // default.
    m_LibraryOption = run.add_option("--tower-library", m_LibraryPath,
                                     "The tower library --place looks names up in (default: the level's own)")
                          ->option_text("ASSET")
                          ->default_val(m_LibraryPath);
  }

  void SceneLoaded(host::Engine& engine) override {
    // A failed request does not stop the ones after it. These towers are placed before the placed
    // event is subscribed to, so the FindTowers call below is what picks them up.
    for (const std::string& text : m_Places) Place(engine, text);
    // Kills: every agent is followed from its first entry into play (pooled agents come back; each
    // object is subscribed once).
    m_EnteredPlay = Agent::enteredPlay().Subscribe([this](Agent* agent) {
      if (!m_SeenAgents.insert(Key(agent->handle())).second) return;
      agent->died.Subscribe([this](Core::Health::DamageableBehaviour*) { ++m_Kills; }, agent);
    });
    // Towers placed from now on (bought, or the level's starting towers after its first frame) are
    // followed from their placement; the ones already standing are found once. Their shots are read
    // as the money changes (a level switch is paid for while the replaced level's affectors still
    // exist) and as a tower is removed.
    m_Placed = Tower::placed().Subscribe([this](Tower* tower) { m_NewTowers.push_back(tower); });
    if (LevelManager* level = LevelManager::instance(); level && level->currency()) {
      m_Level = level;
      level->currency()->currencyChanged.Subscribe([this] {
        for (TowerRecord& record : m_Towers) Sample(record);
      });
    }
    FindTowers(engine);
  }

  void AfterFrame(host::Engine&) override { FollowNewTowers(); }

  int Finished(host::Engine& engine) override {
    // Unsubscribing comes first so the queue no longer grows; then queued towers get their
    // records, and a last reading brings all of them up to date.
    StopFollowingAgents();
    FollowNewTowers();
    for (TowerRecord& record : m_Towers) Sample(record);
    // With no tower followed there are no totals to log, but a failed placement still sets the
    // status.
    if (m_Towers.empty()) return m_Status;
    host::Log::Info("Kills: {}", m_Kills);
    for (const TowerRecord& record : m_Towers)
      host::Log::Info("Shots of {} at cell ({}, {}): {}{}", record.name, record.cell.x, record.cell.y,
                      record.bankedShots + record.LevelShots(), record.tower ? "" : " (gone)");
    const LevelManager* level = m_Level.Get();
    host::Log::Info("Currency: {}", level && level->currency() ? level->currency()->currentCurrency() : 0);
    return m_Status;
  }

 private:
  // Pairs an affector with its latest reading, so the total stays available without the object.
  struct AffectorShots {
    host::Ref<AttackAffector> affector;
    int shots = 0;  // as last read; kept once the affector is gone
  };
  struct TowerRecord {
    host::Ref<Tower> tower;
    std::string name;
    Core::Utilities::IntVector2 cell;
    host::Ref<TowerLevel> level;  // the level whose affectors are listed
    std::vector<AffectorShots> affectors;
    int bankedShots = 0;  // fired by the tower's earlier levels
    int LevelShots() const {
      int shots = 0;
      for (const AffectorShots& entry : affectors) shots += entry.shots;
      return shots;
    }
  };

  // The agents' event is class-wide: it outlives the run.
  void StopFollowingAgents() {
    if (m_EnteredPlay) Agent::enteredPlay().Unsubscribe(m_EnteredPlay);
    m_EnteredPlay = {};
    if (m_Placed) Tower::placed().Unsubscribe(m_Placed);
    m_Placed = {};
  }

  static std::uint64_t Key(host::ObjectHandle handle) {
    // Generation goes in the high half and slot in the low half: generation 2, slot 5 gives 2 *
    // 2^32 + 5. The same slot under another generation is therefore a different key.
    return (static_cast<std::uint64_t>(handle.generation) << 32) | handle.slot;
  }

  template <typename... Args>
  void Fail(fmt::format_string<Args...> format, Args&&... args) {
    // Reports the problem and marks the run as failed, but lets it go on; Finished returns the
    // status.
    fmt::print(stderr, "--place: {}\n", fmt::format(format, std::forward<Args>(args)...));
    m_Status = 1;
  }


  void Place(host::Engine& engine, const std::string& text) {
    const std::optional<PlaceRequest> request = ParsePlace(text);
    if (!request) return Fail("\"{}\" is not NAME@X,Z (for example Mortar@3,-4)", text);
    LevelManager* level = LevelManager::instance();
    if (!level || !level->currency()) return Fail("{}: the scene has no TowerDefense.Level.LevelManager", text);
    Tower* towerTemplate = nullptr;
    // An exception from loading or searching the library becomes a failed request instead of
    // ending the run.
    try {
      // The level's own library, unless --tower-library names another (or the level has none).
      const TowerLibrary* levelLibrary = !m_LibraryOption || m_LibraryOption->count() == 0 ? level->towerLibrary.Get() : nullptr;
      const TowerLibrary& library =
          levelLibrary ? *levelLibrary : host::ContentStore::Current().LoadAsset<TowerLibrary>(m_LibraryPath);
      if (!library.TryGetValue(request->name, towerTemplate) || !towerTemplate) {
        // The message lists the names the library does have, with "?" for an empty entry.
        std::string names;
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
    // Remembers the more telling reason for a refusal: one area that reports an overlap is enough
    // to say the cells are taken, even if the others are out of bounds.
    TowerFitStatus best = TowerFitStatus::OutOfBounds;
    for (IPlacementArea* candidate : areas) {
      const Core::Utilities::IntVector2 candidateCell = candidate->WorldToGrid(point, towerTemplate->dimensions);
      const TowerFitStatus fit = candidate->Fits(candidateCell, towerTemplate->dimensions);
      // The first area with room wins. Its cell is stored along with it, because grid coordinates
      // come from the area that computed them.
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
    // Paying comes after the search for an area, so a tower with no room costs nothing, and before
    // Instantiate, so one the level cannot afford is not created.
    if (!level->currency()->TryPurchase(cost))
      return Fail("{}: it costs {} and the level has {}", text, cost, level->currency()->currentCurrency());

    Tower& tower = host::Instantiate(*towerTemplate);
    tower.Initialize(area, cell);
    host::Log::Info("Placed {} at cell ({}, {}) for {}; currency {}", tower.towerName, cell.x, cell.y, cost,
                    level->currency()->currentCurrency());
  }

  // Reads the shots of the tower's affectors; after a level switch, banks the old level's shots
  // and lists the new level's affectors.
  void Sample(TowerRecord& record) {
    // An affector that no longer exists keeps its last reading.
    for (AffectorShots& entry : record.affectors)
      if (const AttackAffector* affector = entry.affector.Get()) entry.shots = affector->shotsFired();
    const Tower* tower = record.tower.Get();
    TowerLevel* level = tower ? tower->currentTowerLevel() : nullptr;
    // Nothing more to do when the tower has gone or is still on the level already listed.
    if (!level || level == record.level.Get()) return;
    // Banked before the list is cleared, or the old level's shots would be lost: 12 shots on the
    // first level and 5 on the second add up to 17.
    record.bankedShots += record.LevelShots();
    record.affectors.clear();
    record.level = level;
    m_AffectorScratch.clear();
    level->GetComponentsInChildren(m_AffectorScratch, true);
    for (AttackAffector* affector : m_AffectorScratch) record.affectors.push_back({affector, affector->shotsFired()});
  }

  void FindTowers(host::Engine& engine) {
    // The scratch vector is a member so its storage can be reused; it is emptied before each
    // search.
    m_TowerScratch.clear();
    engine.FindObjectsOfType(m_TowerScratch);
    for (Tower* tower : m_TowerScratch) Follow(tower);
  }
  void FollowNewTowers() {
    // The queue holds Refs, so a tower destroyed in the frame it was placed is skipped here.
    for (const host::Ref<Tower>& tower : m_NewTowers)
      if (tower) Follow(tower.Get());
    m_NewTowers.clear();
  }
  void Follow(Tower* tower) {
    // A tower can be reached both by the search at load and by the placed event; the set makes
    // sure it gets one record.
    if (!m_SeenTowers.insert(Key(tower->handle())).second) return;
    // The handler below keeps the index, not a reference, because m_Towers may move its records as
    // it grows. Records are not erased, so the index stays valid.
    const std::size_t index = m_Towers.size();
    TowerRecord& record = m_Towers.emplace_back();
    record.tower = tower;
    record.name = tower->towerName;
    record.cell = tower->gridPosition();
    // The first reading also lists the current level's affectors, which later readings build on.
    Sample(record);
    // Sold or destroyed: its last shots are read before it goes.
    tower->removed.Subscribe([this, index](Core::Health::DamageableBehaviour*) { Sample(m_Towers[index]); }, tower);
  }

  std::vector<std::string> m_Places;
  std::string m_LibraryPath = "assets/towers/tower_library.json";
  // Null until AddOptions has run; Place then treats the path as not given.
  CLI::Option* m_LibraryOption = nullptr;
  host::Ref<LevelManager> m_Level;
  host::EventToken m_EnteredPlay;
  std::vector<TowerRecord> m_Towers;  // in the order they were found
  std::unordered_set<std::uint64_t> m_SeenTowers;
  std::unordered_set<std::uint64_t> m_SeenAgents;
  std::vector<Tower*> m_TowerScratch;
  std::vector<AttackAffector*> m_AffectorScratch;
  host::EventToken m_Placed;
  std::vector<host::Ref<Tower>> m_NewTowers;  // placed this frame, followed after it
  int m_Kills = 0;
  // Becomes 1 on the first failed placement and is not reset.
  int m_Status = 0;
};

}  // namespace

std::unique_ptr<RunExtension> MakeTowersRunExtension() { return std::make_unique<TowersRunExtension>(); }

}  // namespace drakeward
