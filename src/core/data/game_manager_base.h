#pragma once
// Core::Data::GameManagerBase<TGameManager, TDataStore>: the persistent singleton that owns the
// game's saved store.
//
// On creation it loads the store from the encrypted file "save" in the application's data
// directory (a missing or unreadable file gives the defaults, written at once; see
// load_or_reset.h); before its first frame it applies the stored volumes to `gameMixer`.
// Every change of gold, volumes (with `save`), quality or level results writes the whole store
// at once. A save that fails (disk full, no permission) is logged as a "[GAME]" error and never
// throws into the caller: the change stays in memory, marked unsaved, the previous file stays
// intact, and the next save or the manager's destruction (the end of the run) tries again.
//
// The live manager holds the save lock (save_file_lock.h) for its whole life. A manager that does
// not get it (another game process uses the data directory), and one that finds an unreadable save
// it could not keep aside, never writes the file: it says so at start and on every save, and plays
// on with its changes in memory. Gold saturates at the limits of an int instead of wrapping.
//
// TGameManager is the concrete manager (CRTP); TDataStore derives from GameDataStoreBase, is
// default-constructible (the defaults) and converts through nlohmann::ordered_json.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/encrypted_json_saver.h"
#include "core/data/game_data_store_base.h"
#include "core/data/load_or_reset.h"
#include "core/data/save_file_lock.h"
#include "core/utilities/singleton.h"
#include "host/audio/audio_mixer.h"
#include "host/core/log.h"
#include "host/core/ref.h"

namespace Core::Data {

template <typename TGameManager, typename TDataStore>
  requires std::derived_from<TDataStore, GameDataStoreBase> && std::default_initializable<TDataStore>
class GameManagerBase : public Core::Utilities::PersistentSingleton<TGameManager> {
 public:
  static constexpr std::string_view k_SavedGameFile = "save";

  // Configured: the mixer that receives the volumes, and the names of its exposed volume
  // parameters (an empty name is skipped).
  host::Ref<host::AudioMixer> gameMixer;
  std::string masterVolumeParameter;
  std::string sfxVolumeParameter;
  std::string musicVolumeParameter;

  // Gold. There is no lower bound: callers check the balance before subtracting.
  virtual void GetCurrency(int& currency) const { currency = m_DataStore.currency; }
  int GetCurrency() const {
    int currency = 0;
    GetCurrency(currency);
    return currency;
  }
  virtual void AddCurrency(int currency) {
    SetCurrency(SaturatedGold(std::int64_t{m_DataStore.currency} + currency), true);
  }
  virtual void SubtractCurrency(int currency) {
    SetCurrency(SaturatedGold(std::int64_t{m_DataStore.currency} - currency), true);
  }

 protected:
  // Stores the gold; with `save`, writes the store too.
  virtual void SetCurrency(int currency, bool save) {
    m_DataStore.currency = currency;
    if (save) SaveData();
  }

 public:
  // Volumes (0 to 1 as stored) and graphics quality.
  virtual void GetVolumes(float& master, float& sfx, float& music) const {
    master = m_DataStore.masterVolume;
    sfx = m_DataStore.sfxVolume;
    music = m_DataStore.musicVolume;
  }
  virtual void GetQualityLevel(int& index) const { index = m_DataStore.QualityLevel; }
  int GetQualityLevel() const {
    int index = 0;
    GetQualityLevel(index);
    return index;
  }
  // Sets each named mixer parameter to the decibel level of its volume clamped to 0..1; with
  // `save`, stores the three values unclamped and writes the store. Without a mixer only the
  // mixer step is skipped.
  virtual void SetVolumes(float master, float sfx, float music, bool save) {
    if (host::AudioMixer* mixer = gameMixer.Get()) {
      SetMixerVolume(*mixer, masterVolumeParameter, master);
      SetMixerVolume(*mixer, sfxVolumeParameter, sfx);
      SetMixerVolume(*mixer, musicVolumeParameter, music);
    }
    if (!save) return;
    m_DataStore.masterVolume = master;
    m_DataStore.sfxVolume = sfx;
    m_DataStore.musicVolume = music;
    SaveData();
  }
  // Stores the quality index; with `save`, writes the store too.
  virtual void SetQualityLevel(int index, bool save) {
    m_DataStore.QualityLevel = index;
    if (save) SaveData();
  }

  // Before the first frame: the stored volumes go to the mixer, without writing the file.
  void Start() override {
    Core::Utilities::PersistentSingleton<TGameManager>::Start();
    SetVolumes(m_DataStore.masterVolume, m_DataStore.sfxVolume, m_DataStore.musicVolume, false);
  }

 protected:
  // Writes the store. Never throws: a failure is logged and retried on the next save.
  virtual void SaveData() {
    if (!m_SavingRefused.empty()) {
      m_HasUnsavedChanges = true;
      host::Log::Error("[GAME] The game data was not saved: {}. The change is kept in memory only",
                       m_SavingRefused);
      return;
    }
    if (!m_DataSaver) {
      m_HasUnsavedChanges = true;
      host::Log::Error("[GAME] Cannot save the game data: it was never loaded");
      return;
    }
    try {
      m_DataSaver->Save(m_DataStore);
      m_HasUnsavedChanges = false;
    } catch (const std::exception& error) {
      m_HasUnsavedChanges = true;
      host::Log::Error(
          "[GAME] Could not save the game data: {}. The change is kept in memory and saving is tried again "
          "on the next change and at the end of the run",
          error.what());
    }
  }

  static float LogarithmicDbTransform(float volume) {
    constexpr float k_Ln90 = 4.4998097f;  // ln 90 in single precision
    return std::log(89.0f * volume + 1.0f) / k_Ln90 * 80.0f - 80.0f;
  }

 public:
  // On creation: the singleton registration (a later copy destroys its own entity), then the
  // store is loaded. A rejected copy loads the file too, but never becomes `instance` and never
  // writes.
  void Awake() override {
    Core::Utilities::PersistentSingleton<TGameManager>::Awake();
    m_IsInstance = TGameManager::instance() == static_cast<TGameManager*>(this);
    LoadData();
  }

  // The last chance to keep a change whose save failed.
  void OnDestroy() override {
    if (m_HasUnsavedChanges && m_IsInstance) SaveData();
    m_SaveLock.Release();
    Core::Utilities::PersistentSingleton<TGameManager>::OnDestroy();
  }

  // Whether a change has not reached the file yet (its save failed).
  bool hasUnsavedChanges() const { return m_HasUnsavedChanges; }
  const TDataStore& dataStore() const { return m_DataStore; }

 protected:
  void LoadData() {
    try {
      m_DataSaver = std::make_unique<EncryptedJsonSaver<TDataStore>>(k_SavedGameFile);
    } catch (const std::exception& error) {
      m_SavingRefused = error.what();
      host::Log::Error("[GAME] The game data can be neither loaded nor saved: {}", error.what());
      return;
    }
    // A rejected copy (one that came with a reload of the first scene) touches no file: the live
    // instance holds the real progress, possibly with a change whose save is still pending.
    if (m_IsInstance) {
      m_SaveLock = SaveFileLock::TryAcquire(m_DataSaver->filename());
      if (m_SaveLock.held()) {
        // What writers killed halfway left behind; with the lock, no other writer is at work.
        (void)RemoveLeftoverTemporaries(m_DataSaver->filename());
      } else {
        m_SavingRefused = m_SaveLock.problem();
        host::Log::Error("[GAME] {}: this game does not save its progress while the other one runs",
                         m_SaveLock.problem());
      }
    }
    const bool mayWrite = m_IsInstance && m_SaveLock.held();
    StartupLoad<TDataStore> loaded = LoadOrReset(*m_DataSaver, mayWrite);
    m_DataStore = std::move(loaded.data);
    if (mayWrite && !loaded.keepUntouched.empty()) m_SavingRefused = loaded.keepUntouched;
    if (loaded.writeDefaults && mayWrite) SaveData();
  }

  static int SaturatedGold(std::int64_t gold) {
    return static_cast<int>(
        std::clamp<std::int64_t>(gold, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }

  std::unique_ptr<JsonSaver<TDataStore>> m_DataSaver;
  TDataStore m_DataStore;
  bool m_HasUnsavedChanges = false;

 private:
  bool m_IsInstance = false;  // registered as `instance` on creation (not a rejected copy)
  SaveFileLock m_SaveLock;
  std::string m_SavingRefused;  // why this manager must not write the file; empty when it may
  std::vector<std::string> m_MissingParametersWarned;  // each is warned about once

  void SetMixerVolume(host::AudioMixer& mixer, const std::string& parameter, float volume) {
    if (parameter.empty()) return;
    if (mixer.SetFloat(parameter, LogarithmicDbTransform(std::clamp(volume, 0.0f, 1.0f)))) return;
    if (std::find(m_MissingParametersWarned.begin(), m_MissingParametersWarned.end(), parameter) !=
        m_MissingParametersWarned.end())
      return;
    m_MissingParametersWarned.push_back(parameter);
    host::Log::Warning("[GAME] Audio mixer {} has no exposed parameter \"{}\"", mixer.name(), parameter);
  }
};

}  // namespace Core::Data
