#pragma once
// `drakeward run --place NAME@X,Z ...`: buys towers before the waves. Each NAME is looked up by
// towerName in the tower library (--tower-library, by default assets/towers/tower_library.json),
// paid for with the level's currency (TryPurchase of its purchase cost) and placed with
// Tower.Initialize on the cell of the first placement area under (X, Z) where its footprint fits.
// During the run it counts the agents killed; at the end it prints the kills, the shots of every
// tower that stood during the run (a tower's shots at all its levels) and the currency. A tower that cannot be bought or placed is reported and the run exits 1.

#include <memory>

#include "commands/run_extension.h"

namespace drakeward {

std::unique_ptr<RunExtension> MakeTowersRunExtension();

}  // namespace drakeward
