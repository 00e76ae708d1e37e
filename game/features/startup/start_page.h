#pragma once

#include <functional>
#include <optional>
#include <string>
#include "game/rules/protocol/protocol.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/json.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace zorvik {

// The first page: loads the tables, waits for the start button, checks the table version with
// the server, downloads new tables (or points to a new app package), loads the records,
// connects to the game server and enters the main scene while the bar fills. A small state
// machine stepped once per frame.
class StartPage : public engine::Component {
 public:
  enum class State {
    Start = 0,
    Wait = 1,
    CheckVersion = 2,
    UpdateTbl = 3,
    UpdatePackage = 4,
    Connect = 5,
    EnterGame = 6
  };
  enum class EUpdateType { Config = 1, Package = 2 };

  using VersionJson = zorvik::VersionJson;

  // The bar moves this much per frame toward its target.
  static constexpr float ProgressStep = 0.01f;

  engine::Ref<engine::Button> StartBtn;
  engine::Ref<engine::Slider> ProgressSlider;
  engine::Ref<engine::GameObject> TipsObj;
  engine::Ref<engine::Text> Tips;
  engine::Ref<engine::Button> SureTipBtn;

  void OnClickStartBtn();
  void OnClickSureTipBtn();

  State CurrentState() const { return _state; }
  float ShownProgress() const { return _currentPro; }
  float TargetProgress() const { return _progress; }
  const std::optional<VersionJson>& NewerVersion() const { return _version; }

  // What the start page does with a downloaded version file, and with the table bundle of the
  // newer version it names.
  void OnVersionText(const std::string& text);
  void OnTablesText(const std::string& text);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Step();
  void AdvanceBar();
  void ShowTips(const std::string& key, std::function<void()> sureAction);
  void ConnectServer();
  void ConnectBack(bool success);
  void OnVersionError();
  void OnTablesError();

  State _state = State::Start;
  std::optional<VersionJson> _version;
  float _currentPro = 0;
  float _progress = 0;
  std::function<void()> _tipsSureAction;
  int _startListener = 0;
  int _sureListener = 0;
};

}  // namespace zorvik
