#pragma once
// The log of a command that steps a scene (run, play, render): while a RunLog lives, every line —
// the game's and the run features' reports alike — is printed to stdout stamped with the game
// time, "[  12.34] ERROR ...", in place of the console's plain lines. Quiet keeps only warnings and
// errors.

namespace drakeward {

class RunLog {
 public:
  explicit RunLog(bool quiet = false);
  ~RunLog();
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

 private:
  int m_Sink;
};

}  // namespace drakeward
