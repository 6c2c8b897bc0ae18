#pragma once
// A behaviour that writes every hook it receives into a shared journal, for order tests.

#include <string>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/entity.h"

struct Journal {
  std::vector<std::string> lines;
  void Add(const host::Behaviour& b, const char* hook) { lines.push_back(b.entity().name() + "." + hook); }
};

// Hooks that run before the test attaches a journal (AddComponent wakes at once) go unrecorded.
inline void Record(Journal* journal, const host::Behaviour& b, const char* hook) {
  if (journal) journal->Add(b, hook);
}

class Recorder : public host::Behaviour {
 public:
  Journal* journal = nullptr;
  void Awake() override { Record(journal, *this, "Awake"); }
  void OnEnable() override { Record(journal, *this, "OnEnable"); }
  void Start() override { Record(journal, *this, "Start"); }
  void Update() override { Record(journal, *this, "Update"); }
  void OnDisable() override { Record(journal, *this, "OnDisable"); }
  void OnDestroy() override { Record(journal, *this, "OnDestroy"); }
};
