#pragma once
// What towers ask of the level's phase. A scene without a level manager reads as "not spawning
// enemies" (and not building): towers stay idle there instead of dereferencing a missing manager.

namespace TowerDefense::Towers {

// The level manager exists and its state is SpawningEnemies or AllEnemiesSpawned.
bool AreEnemiesComing();
// The level manager exists and its state is Building.
bool IsBuilding();

}  // namespace TowerDefense::Towers
