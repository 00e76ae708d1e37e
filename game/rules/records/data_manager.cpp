/*
 * Loads the player and public records from the stored settings, keeps them in memory and writes
 * them back. A save turns the record into JSON, encrypts it and encodes it as Base64; a load
 * undoes this, and text that fails on the way is set aside before a new record takes its place.
 * Init loads the player record first, because the loaded-records listener is told only when both
 * exist. Every write goes through Store, which refuses protected keys.
 */
#include "game/rules/records/data_manager.h"

#include <climits>
#include <utility>

#include "engine/clock.h"
#include "engine/core/engine.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "game/rules/common/host_events.h"
#include "game/rules/common/server_link.h"
#include "game/rules/protocol/ad_types.h"
#include "game/rules/protocol/protocol.h"
#include "game/rules/records/records_loaded.h"
#include "game/rules/tables/config.h"

namespace zorvik {

namespace {

// Whole seconds from `endTicks` to `now`, cut toward zero; 0 when the difference overflows.
int64_t SecondsSince(int64_t endTicks, engine::DateTime now) {
  // Stored ticks may hold any value, so the subtraction is checked: signed overflow would be
  // undefined. A difference of 1.9 seconds gives 1.
  int64_t ticks = 0;
  if (__builtin_sub_overflow(now.Ticks, endTicks, &ticks)) return 0;
  return ticks / engine::TicksPerSecond;
}

// Energy refilled while the game was closed, then the cap.
void AddOfflineEnergy(PlayerData& player) {
  // Zero means the record was never stamped by a save, so there is no closing time to count from.
  if (player.EndTime == 0) return;
  int64_t seconds = SecondsSince(player.EndTime, engine::Clock::Now());
  // Also covers a clock that was set back, where the difference is negative.
  if (seconds < 1) return;
  auto period = Config::Get<int64_t>("CreateEnergyTime");
  int32_t maxEnergy = Config::Get<int32_t>("MaxEnergy");
  if (period > 0) {
    // With a period of 300, an absence of 1000 seconds gives 3 energy. The count is clamped before
    // the cast, since a very long absence could exceed 32 bits.
    int64_t energy = seconds / period;
    player.AddEnergy(energy > INT32_MAX ? INT32_MAX : static_cast<int32_t>(energy));
  } else {
    engine::Log::Error("CreateEnergyTime must be a positive number of seconds, not " +
                       std::to_string(period));
  }
  // Runs even when the period is unusable, so energy above the maximum is cut here as well.
  if (player.Energy >= maxEnergy) player.Energy = maxEnergy;
}

}  // namespace

DataManager::DataManager() : _encryptKey(ZORVIK_SAVE_KEY) {}

DataManager::SaveTogether::SaveTogether() : _manager(DataManager::Instance()) {
  // Scopes may nest: each one raises the count, and saves wait until it is back at zero.
  if (DataManager* manager = _manager.Get()) ++manager->_savesHeld;
}

DataManager::SaveTogether::~SaveTogether() {
  DataManager* manager = _manager.Get();
  // The count drops first, so an inner scope ends without saving. The exchange then clears the
  // pending mark and lets the last scope save only if somebody asked for it meanwhile.
  if (!manager || --manager->_savesHeld > 0 || !std::exchange(manager->_saveHeld, false)) return;
  manager->SavePlayerData();
}

void DataManager::Init() {
  _rijndaelManaged = std::make_unique<engine::crypto::AesEcb>(_encryptKey);
  LoadPlayerData();
  LoadPublicData();
}

void DataManager::LoadPlayerData() {
  // Absent and unreadable records both come back as none, and both lead to a new player.
  if (auto stored = ReadStored<zorvik::PlayerData>(PlayerKey)) {
    stored->IsNewPlayer = false;
    // Must come before the save below, which overwrites EndTime with the present moment and so
    // erases the length of the absence.
    AddOfflineEnergy(*stored);
    _playerData = std::make_unique<zorvik::PlayerData>(*std::move(stored));
  } else {
    _playerData = std::make_unique<zorvik::PlayerData>(zorvik::PlayerData::CreatePlayerData());
  }
  _playerData->DailyRefresh();
  SavePlayerData();
}

void DataManager::LoadPublicData() {
  if (auto stored = ReadStored<zorvik::PublicData>(PublicKey))
    _publicData = std::make_unique<zorvik::PublicData>(*std::move(stored));
  else
    _publicData = std::make_unique<zorvik::PublicData>(zorvik::PublicData::CreatePublicData());
  SavePublicData();
  // The listener receives references to both records, hence the check that the player record is
  // already loaded.
  if (auto* listener = RecordsLoaded::Current(); listener && _playerData)
    listener->OnRecordsLoaded(*_playerData, *_publicData);
}

bool DataManager::SavePlayerData() {
  if (!_playerData) return false;
  if (_savesHeld > 0) {
    // True here means the request was accepted; the write itself happens when the last
    // SaveTogether ends.
    _saveHeld = true;
    return true;
  }
  // Stamped at the actual write, so the next launch counts offline energy from the last stored
  // save.
  _playerData->EndTime = engine::Clock::Now().Ticks;
  return StoreRecord(PlayerKey, *_playerData);
}

bool DataManager::SavePublicData() {
  if (!_publicData) return false;
  return StoreRecord(PublicKey, *_publicData);
}

// A save runs often: the text, the cipher bytes and the stored text each keep their buffer.
template <class Record>
bool DataManager::StoreRecord(std::string_view key, const Record& record) {
  engine::WriteJson(record, _saveJson);
  Cipher().Encrypt(_saveJson, _saveCipher);
  engine::crypto::Base64Encode(_saveCipher, _saveText);
  return Store(key, _saveText);
}

void DataManager::KeepStoredRecords() {
  _keepStored = true;
  // Only keys that exist now are protected, which is why an absent record can still be stored.
  // Records must not have been loaded before this call, since loading saves at once.
  for (std::string_view key : {PlayerKey, PublicKey})
    if (engine::Prefs::HasKey(key)) _protectedKeys.emplace(key);
}

std::optional<PlayerData> DataManager::StoredPlayerData() {
  return ReadStored<zorvik::PlayerData>(PlayerKey);
}

std::optional<PublicData> DataManager::StoredPublicData() {
  return ReadStored<zorvik::PublicData>(PublicKey);
}

std::string DataManager::encrypt(std::string_view plain) {
  return engine::crypto::Base64Encode(Cipher().Encrypt(plain));
}

std::optional<std::string> DataManager::decrypt(std::string_view cipher) {
  auto bytes = engine::crypto::Base64Decode(cipher);
  if (!bytes) return std::nullopt;
  return Cipher().Decrypt(*bytes);
}

int DataManager::Version() const {
  // A stored table version wins over the host's application version; 0 is the answer when neither
  // source exists.
  if (engine::Prefs::HasKey(VersionKey)) return static_cast<int>(engine::Prefs::GetInt(VersionKey));
  if (const HostEvents* host = HostEvents::Current()) return host->AppVersion();
  engine::Log::Error("DataManager: no SDKManager to ask for the application version");
  return 0;
}

void DataManager::SetVersion(int version) {
  engine::Prefs::SetInt(VersionKey, version);
}

void DataManager::ResetADCDTime() {
  // The cool-down lasts 3 seconds when the setting "ADCD" is absent.
  adCDTimes = static_cast<float>(Config::Get<int32_t>("ADCD", 3));
}

void DataManager::SyncAdCount(int adCoin, int adCount) {
  if (!_playerData) return;
  _playerData->AdCoin = adCoin;
  _playerData->TotalADCount = adCount;
  SavePlayerData();
}

void DataManager::SyncAdCount() {
  auto* server = ServerLink::Current();
  if (!server) {
    engine::Log::Error("DataManager: no NetWork to ask for the ad counters");
    return;
  }
  server->SendToServer("syncadcount", "", [this](const std::string& msg) {
    // The counters are parsed before anything changes, so a malformed answer leaves the player
    // record as it was.
    auto counters = engine::FromJson<SyncAdCountResp>(msg);
    if (!counters) {
      engine::Log::Error("syncadcount: the answer holds no ad counters: " + msg);
      return;
    }
    SyncAdCount(counters->adCoin, counters->adCount);
  });
}

void DataManager::Update() {
  auto deltaTime = static_cast<float>(engine::Engine::Current().DeltaTime());
  if (_playerData) _playerData->UpdateTime(deltaTime);
  if (_publicData) _publicData->UpdateTime(deltaTime);
  // Keeps falling below zero once the cool-down is over, so readers should compare with zero or
  // less, not with equality.
  adCDTimes -= deltaTime;
}

const engine::crypto::AesEcb& DataManager::Cipher() {
  // Created on demand too, so stored records can be read without Init having run.
  if (!_rijndaelManaged) _rijndaelManaged = std::make_unique<engine::crypto::AesEcb>(_encryptKey);
  return *_rijndaelManaged;
}

template <class Record>
std::optional<Record> DataManager::ReadStored(std::string_view key) {
  std::string text = engine::Prefs::GetString(key);
  // Empty text counts as an absent record: nothing is logged and no backup is made.
  if (text.empty()) return std::nullopt;
  auto json = decrypt(text);
  if (!json) {
    KeepUnreadable(key, text, "it is not Base64 of cipher text made with the save key");
    return std::nullopt;
  }
  auto record = engine::FromJson<Record>(*json);
  if (!record) {
    KeepUnreadable(key, text, "its text is not a JSON record of the expected shape");
    return std::nullopt;
  }
  return record;
}

void DataManager::KeepUnreadable(std::string_view key, const std::string& text,
                                 std::string_view reason) {
  // In keep mode not even a backup is written, since that would add a key to the storage.
  if (_keepStored && _protectedKeys.contains(key)) {
    engine::Log::Error("The stored record " + std::string(key) + " is unreadable (" +
                       std::string(reason) + "); it is left as it is");
    return;
  }
  // An older backup of different text is kept too: the next free numbered key takes this one.
  std::string backup = std::string(key) + std::string(CorruptSuffix);
  // If ".corrupt" holds other text, ".corrupt.2" is tried, then ".corrupt.3". A key that already
  // holds this same text ends the search, so repeated failures do not pile up copies.
  for (int number = 2; engine::Prefs::HasKey(backup) && engine::Prefs::GetString(backup) != text;
       ++number)
    backup = std::string(key) + std::string(CorruptSuffix) + "." + std::to_string(number);
  if (engine::Prefs::SetString(backup, text)) {
    engine::Log::Error("The stored record " + std::string(key) + " is unreadable (" +
                       std::string(reason) + "); kept as " + backup + " and started a new record");
    return;
  }
  // Without this, the save that follows loading would overwrite the only copy of the unreadable
  // text.
  _protectedKeys.emplace(key);
  engine::Log::Error("The stored record " + std::string(key) + " is unreadable (" +
                     std::string(reason) + ") and could not be kept as " + backup +
                     "; it stays untouched and this run's record is not saved");
}

bool DataManager::Store(std::string_view key, const std::string& text) {
  // False tells the caller that nothing was written.
  if (_protectedKeys.contains(key)) return false;
  return engine::Prefs::SetString(key, text);
}

}  // namespace zorvik
