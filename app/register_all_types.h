#pragma once
// Registers every type that data files can name, from every module. Safe to call more than once.

namespace drakeward {
void RegisterAllTypes();
}
