#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/crypto.h"
#include "game/rules/common/player_saves.h"
#include "game/rules/common/singleton_behaviour.h"
#include "game/rules/records/player_data.h"
#include "game/rules/records/public_data.h"

namespace zorvik {

// Owns the player record and the device-wide record for the whole run: loads them, saves them
// encrypted into the stored settings on request, and keeps the table version and the
// rewarded-video cool-down.
class DataManager : public SingletonBehaviour<DataManager, PlayerSaves>, public PlayerSaves {
 public:
  static constexpr std::string_view Game = "_Zorvik";
  static constexpr std::string_view PlayerKey = "Player_Zorvik";
  static constexpr std::string_view PublicKey = "Public_Zorvik";
  static constexpr std::string_view VersionKey = "Version_Zorvik";
  static constexpr std::string_view InAuditKey = "InAudit_Zorvik";
  // An unreadable stored record is kept under its key with this suffix.
  static constexpr std::string_view CorruptSuffix = ".corrupt";

  // While one is alive, saves of the player record wait and are made once, when the last one
  // ends: changes made together (a payment and the mark that it was paid) reach storage
  // together, so a stop in between can never keep one without the other.
  class SaveTogether {
   public:
    SaveTogether();
    ~SaveTogether();
    SaveTogether(const SaveTogether&) = delete;
    SaveTogether& operator=(const SaveTogether&) = delete;

   private:
    engine::Ref<DataManager> _manager;
  };

  DataManager();

  // Loads (or creates) both records and saves them at once.
  void Init();
  void LoadPlayerData();
  void LoadPublicData();
  // Stamps the save time and stores the player record; false when nothing was stored. Inside a
  // SaveTogether the save is made when it ends.
  bool SavePlayerData() override;
  bool SavePublicData();

  // From now on the records stored so far are never overwritten, nor set aside when unreadable;
  // an absent record is still created and stored. For tools that only look.
  void KeepStoredRecords();
  // The records exactly as stored; none when absent or unreadable.
  std::optional<zorvik::PlayerData> StoredPlayerData();
  std::optional<zorvik::PublicData> StoredPublicData();

  // The save cipher: Base64 of AES-256-ECB over the text.
  std::string encrypt(std::string_view plain);
  // None when `cipher` is not Base64 of cipher text made with the save key.
  std::optional<std::string> decrypt(std::string_view cipher);

  // The version of the downloaded tables, or the host application's version before any download.
  int Version() const;
  void SetVersion(int version);

  float ADCDTimes() const { return adCDTimes; }
  void SetADCDTimes(float seconds) { adCDTimes = seconds; }
  void ResetADCDTime();

  // Takes the ad counters the server reports and saves the player record.
  void SyncAdCount(int adCoin, int adCount);
  // Asks the game server for the player's ad counters ("syncadcount") and takes them.
  void SyncAdCount();

  // None before Init.
  zorvik::PlayerData* PlayerData() const { return _playerData.get(); }
  zorvik::PublicData* PublicData() const { return _publicData.get(); }

 protected:
  void Update() override;

 private:
  const engine::crypto::AesEcb& Cipher();
  template <class Record>
  std::optional<Record> ReadStored(std::string_view key);
  void KeepUnreadable(std::string_view key, const std::string& text, std::string_view reason);
  template <class Record>
  bool StoreRecord(std::string_view key, const Record& record);
  bool Store(std::string_view key, const std::string& text);

  float adCDTimes = 0;  // seconds left of the rewarded-video cool-down
  std::unique_ptr<zorvik::PlayerData> _playerData;
  std::unique_ptr<zorvik::PublicData> _publicData;
  std::string _encryptKey;
  std::unique_ptr<engine::crypto::AesEcb> _rijndaelManaged;
  std::string _saveJson, _saveCipher, _saveText;  // a save's buffers, kept for the next
  // Keys whose unreadable record could not be kept aside, or whose records a tool keeps: never
  // overwritten during this run.
  std::set<std::string, std::less<>> _protectedKeys;
  bool _keepStored = false;
  int _savesHeld = 0;
  bool _saveHeld = false;
};

}  // namespace zorvik
