/*
 * Takes the player from the start button to the main scene through a state machine. Step acts on
 * the current state once per frame; states that start a request or show a tip first switch to
 * Wait, and the callbacks set the next state. The usual path is CheckVersion, UpdateTbl if the
 * server has newer tables, Connect, then EnterGame. A failed update goes on to Connect with the
 * tables at hand, while a failed connection offers a retry. AdvanceBar runs beside this and loads
 * the scene once the bar is full.
 */
#include "game/features/startup/start_page.h"

#include "engine/device/url_opener.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "game/rules/records/aes.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/table_json.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/network/net_work.h"
#include "game/services/ui/audio_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/scene_loader.h"

namespace zorvik {

namespace {
constexpr const char* kUpdateFailed = "更新失败，直接进入游戏";

// A downloaded table is stored under its own name, so a name that is one of the game's other
// settings (the records, the table version, the audit flag, the sound switches, the server
// address or a record's backup) would overwrite what the player has saved.
bool IsOtherSetting(const std::string& name) {
  if (name.ends_with(DataManager::Game) || name == AudioManager::SoundKey ||
      name == AudioManager::SoundEffectKey)
    return true;
  // Names with anything but ASCII letters, digits and underscores, such as a dot or a space, are
  // refused as well.
  return name.find_first_not_of(
             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
         std::string::npos;
}
}  // namespace

void StartPage::Awake() {
  if (StartBtn) _startListener = StartBtn->OnClick.AddListener([this] { OnClickStartBtn(); });
  if (SureTipBtn) _sureListener = SureTipBtn->OnClick.AddListener([this] { OnClickSureTipBtn(); });
}

void StartPage::OnDestroy() {
  // The listeners capture this page, so they must be gone before it is.
  if (StartBtn) StartBtn->OnClick.RemoveListener(_startListener);
  if (SureTipBtn) SureTipBtn->OnClick.RemoveListener(_sureListener);
}

void StartPage::Start() {
  SDKManager::ClickLogin();
  if (SDKManager::BeCheckAudit()) {
    if (auto* sdk = SDKManager::Instance()) sdk->CheckAuditTime();
  }
  TableManager::Init();
  _progress = 0;
  _state = State::Start;
  if (auto* audio = AudioManager::Instance()) audio->PlayLogin();
}

void StartPage::Update() {
  Step();
  AdvanceBar();
}

void StartPage::Step() {
  switch (_state) {
    case State::Start:
      if (StartBtn) StartBtn->Owner()->SetActive(true);
      break;
    case State::Wait:
      if (StartBtn) StartBtn->Owner()->SetActive(false);
      break;
    case State::CheckVersion:
      engine::Log::Info("检查Version");
      // Set before the request starts: this keeps the next frame from sending it again, and a
      // callback that answers at once is not overwritten.
      _state = State::Wait;
      _progress = 0.3f;
      StartRoutine(NetWork::Request(
          SDKManager::GetVersionURL(), [this](const std::string& text) { OnVersionText(text); },
          [this] { OnVersionError(); }));
      break;
    case State::UpdateTbl:
      // _version is filled here, because both OnVersionText and OnClickStartBtn choose this state
      // only with a version at hand. The same holds for UpdatePackage.
      engine::Log::Info("版本低，开始更新:" + _version->UpdateURL);
      _state = State::Wait;
      _progress = 0.6f;
      StartRoutine(NetWork::Request(
          _version->UpdateURL, [this](const std::string& text) { OnTablesText(text); },
          [this] { OnTablesError(); }));
      break;
    case State::UpdatePackage: {
      _state = State::Wait;
      std::string url = _version->UpdateURL;
      // No callback leads on from here, so the page stays on this tip and each press of its button
      // opens the address again.
      ShowTips("start_updatepackage", [url] { engine::UrlOpener::Open(url); });
      break;
    }
    case State::Connect:
      _progress = 0.8f;
      // The records must be loaded first, since ConnectServer needs the player's GUID.
      if (auto* data = DataManager::Instance()) data->Init();
      _state = State::Wait;
      ConnectServer();
      break;
    case State::EnterGame:
      _progress = 1;
      _state = State::Wait;
      break;
  }
}

void StartPage::AdvanceBar() {
  // Only EnterGame sets the target to 1, so the scene waits for a successful connection. Before
  // that the bar can pass its target by less than one step, which from 0.8 stays well short of 1.
  if (_currentPro >= 1) {
    if (auto* loader = SceneLoader::Instance()) loader->Load();
    return;
  }
  if (_currentPro < _progress) {
    _currentPro += ProgressStep;
    if (ProgressSlider) ProgressSlider->SetValue(_currentPro);
  }
}

void StartPage::OnClickStartBtn() {
  // Without the update check the game connects with the tables it has. Once a newer version is
  // known, its type picks the step without asking the server again.
  if (!SDKManager::BeCheckUpdate()) {
    _state = State::Connect;
  } else if (!_version) {
    _state = State::CheckVersion;
  } else if (_version->UpdateType == static_cast<int>(EUpdateType::Config)) {
    _state = State::UpdateTbl;
  } else if (_version->UpdateType == static_cast<int>(EUpdateType::Package)) {
    _state = State::UpdatePackage;
  }
}

void StartPage::OnClickSureTipBtn() {
  if (_tipsSureAction) _tipsSureAction();
}

void StartPage::ShowTips(const std::string& key, std::function<void()> sureAction) {
  if (Tips) Tips->SetText(LocalizationManager::GetStringOf(key));
  if (TipsObj) TipsObj->SetActive(true);
  _tipsSureAction = std::move(sureAction);
}

void StartPage::ConnectServer() {
  auto* network = NetWork::Instance();
  auto* data = DataManager::Instance();
  if (!network || !data || !data->PlayerData()) {
    engine::Log::Error("start page: no network or no player record to connect with");
    // Treated like a failed connection, so the player gets the same retry tip.
    ConnectBack(false);
    return;
  }
  network->Connect(data->PlayerData()->GUID, [this](bool success) { ConnectBack(success); });
}

void StartPage::ConnectBack(bool success) {
  if (success) {
    _state = State::EnterGame;
    return;
  }
  // The state stays Wait and the bar stays below full during the retries, until one succeeds.
  ShowTips("connect_fail", [this] {
    if (TipsObj) TipsObj->SetActive(false);
    ConnectServer();
  });
}

void StartPage::OnVersionText(const std::string& text) {
  auto version = engine::FromJson<VersionJson>(text);
  if (!version) {
    engine::Log::Error("the version file is not a version record: " + text);
    OnVersionError();
    return;
  }
  auto* data = DataManager::Instance();
  // Without a DataManager the local version counts as 0, so a server version of 1 or more is
  // newer. With 3 stored, a server version of 4 brings an update and 3 goes straight to Connect.
  int localVersion = data ? data->Version() : 0;
  if (localVersion < version->Version) {
    _version = version;
    if (version->UpdateType == static_cast<int>(EUpdateType::Config)) {
      _state = State::UpdateTbl;
    } else if (version->UpdateType == static_cast<int>(EUpdateType::Package)) {
      _state = State::UpdatePackage;
    } else {
      engine::Log::Error("version " + std::to_string(version->Version) +
                         " has an update type the game does not know (" +
                         std::to_string(version->UpdateType) + "); going on with these tables");
      _state = State::Connect;
    }
  } else {
    engine::Log::Info("最新版本，进入游戏");
    _state = State::Connect;
  }
  // Done whether or not the version is newer. The flag is set before the tables and texts are
  // initialised again, so both run under the new value.
  engine::Prefs::SetInt(DataManager::InAuditKey, version->Audit);
  if (auto* sdk = SDKManager::Instance()) sdk->SetInAudit(version->Audit == 1);
  TableManager::Init();
  if (auto* localization = LocalizationManager::Instance()) localization->Init();
}

void StartPage::OnVersionError() {
  engine::Log::Info(kUpdateFailed);
  _state = State::Connect;
}

void StartPage::OnTablesText(const std::string& text) {
  // The text must decrypt and then parse as a table list; if either fails, nothing is stored and
  // the old tables stay in use.
  auto json = AES::TryDecrypt(text);
  auto tables = json ? engine::FromJson<TableJson>(*json) : std::nullopt;
  if (!tables) {
    engine::Log::Error(json ? "the table download is not a table list"
                            : "the table download is not cipher text of the server key");
    OnTablesError();
    return;
  }
  auto* localization = LocalizationManager::Instance();
  // Each table is judged by itself, so a bad one is skipped and the rest still go in.
  for (const TableItem& item : tables->TableList) {
    if (item.TableName.empty()) {
      engine::Log::Error("the table download holds a table without a name");
      continue;
    }
    if (IsOtherSetting(item.TableName)) {
      engine::Log::Error("the table download holds \"" + item.TableName +
                         "\", which names a setting of the game and no table; left alone");
      continue;
    }
    // The text table belongs to the LocalizationManager, so it skips the trial build and refreshes
    // the dictionary instead of a table.
    bool isText = localization && item.TableName == localization->Text.Name;
    std::string className = TableManager::GetTblClassName(item.TableName);
    // A malformed copy must not take the stored place of the table the game reads now.
    if (!isText && TableManager::IsTableClass(className) &&
        !TableManager::MakeTable(className, item.TableValue)) {
      engine::Log::Error("获取表格出错，生成的json有误 " + item.TableValue);
      continue;
    }
    // Stored for later launches, then applied to the running game, so no restart is needed.
    engine::Prefs::SetString(item.TableName, item.TableValue);
    if (isText)
      localization->RefreshDic(item.TableValue);
    else
      TableManager::RefreshTbl(item.TableName, item.TableValue);
  }
  // Written after the tables: if the game quits during the loop, the old number remains and the
  // next version check offers the update again.
  if (auto* data = DataManager::Instance(); data && _version) data->SetVersion(_version->Version);
  engine::Log::Info("更新完成，进入游戏");
  _state = State::Connect;
}

void StartPage::OnTablesError() {
  engine::Log::Info(kUpdateFailed);
  _state = State::Connect;
}

}  // namespace zorvik
