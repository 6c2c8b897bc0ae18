#pragma once
// The platform services the play-state screens offer, each behind a small interface so the game
// runs where one is missing: the reward timer of the daily reward, and the share service.
//
// A service is installed by whoever provides it (the desktop client, a headless run, a test) and
// looked up on every use; a missing one counts as disabled. The screens log "[UI] ... is missing"
// once per service and process (MissingServiceLog), and never reach through an absent service.

#include <string>
#include <string_view>

namespace Kestrane {

// Counts down to the next daily reward, kept under its own preferences key.
class RewardTimerService {
 public:
  virtual ~RewardTimerService() = default;
  virtual bool disabled() const = 0;
  virtual bool CanRewardNow() const = 0;
  // Seconds until the reward is due (0 or less once due).
  virtual double SecondsUntilReward() const = 0;
  // The next reward becomes due one interval from now.
  virtual void ResetNextRewardTime() = 0;
};

// Shares a link with the score through the platform (the desktop copies it to the clipboard).
class ShareService {
 public:
  virtual ~ShareService() = default;
  virtual bool sharingDisabled() const = 0;
  // Shares `text`; returns the message the share panel shows ("Link copied to the clipboard").
  virtual std::string Share(std::string_view text) = 0;
};

// The installed services (not owned; the installer removes its service before it goes).
class PlayServices {
 public:
  // The reward timer of the play-state screens' daily reward. Its preferences key is
  // DAILY_REWARD_TIME_KEY, apart from the wheel's free-spin key "TORVA_NEXT_DAILY_REWARD_TIME",
  // so collecting the daily reward never uses up the free spin (and the reverse).
  static constexpr const char* DAILY_REWARD_TIME_KEY = "TORVA_NEXT_PLAY_REWARD_TIME";

  static RewardTimerService* rewardTimer() { return s_RewardTimer; }
  static void set_rewardTimer(RewardTimerService* timer) { s_RewardTimer = timer; }
  static ShareService* share() { return s_Share; }
  static void set_share(ShareService* share) { s_Share = share; }

 private:
  static inline RewardTimerService* s_RewardTimer = nullptr;
  static inline ShareService* s_Share = nullptr;
};

// Logs "[UI] <service> is missing: <what is disabled>" the first time it is asked about a service.
class MissingServiceLog {
 public:
  static void Report(std::string_view service, std::string_view consequence);
  // Forgets what was reported (tests).
  static void ResetForTests();
};

// A share service that keeps what it was asked to share (headless runs and tests).
class RecordingShareService final : public ShareService {
 public:
  bool sharingDisabled() const override { return false; }
  std::string Share(std::string_view text) override;
  const std::string& lastShared() const { return m_Last; }
  int shareCount() const { return m_Count; }

 private:
  std::string m_Last;
  int m_Count = 0;
};

}  // namespace Kestrane
