/*
 * Runs the game's view stack and its main scene through taps on the screen and checks what opens,
 * closes and gets reported. The fixture registers the quit view between two probe views, and Tap
 * finds a button by its path under UIManager, touches it and advances a frame. Results are read
 * from the view manager, the recorded host calls, the audio players and the quit flag. The last
 * test starts a whole GameSession instead of the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/input/pointer_input.h"
#include "engine/ui/text.h"
#include "game/features/pages/game_quit_view.h"
#include "game/scenes/game_session.h"
#include "game/scenes/scenes.h"
#include "game/services/ui/audio_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/mask.h"
#include "game/services/ui/scene_loader.h"
#include "support/view_stack_fixture.h"

using namespace zorvik;
using engine::PointerInput;
using zorvik::testing::ProbeView;

namespace {

// Counts players holding the click clip, whether or not they are still playing. Players without a
// clip add 0.
int ClickSounds(const AudioManager& audio) {
  int count = 0;
  for (auto& player : audio.Players()) count += player->Clip && player->Clip->Name == "click";
  return count;
}

// The view stack as the main scene builds it, with the game's quit view between two probes,
// driven only through taps on the screen.
class ViewFlowTest : public zorvik::testing::ViewStackTest {
 protected:
  void SetUp() override {
    ViewStackTest::SetUp();
    // The quit flag is static and outlives a test, so it is cleared before and after each one.
    // Otherwise the request from the SureBtn test could show up in another.
    engine::Application::ClearQuitRequest();
    auto* managers = engine::GameObject::Create("GameManagers");
    managers->AddComponent<LocalizationManager>();
    audio = managers->AddComponent<AudioManager>();
    ViewCatalog catalog;
    catalog.Register("ui_first", zorvik::testing::BuildProbeView);
    catalog.Register("ui_gamequit", BuildGameQuitView);
    catalog.Register("ui_second", zorvik::testing::BuildProbeView);
    // Builds the stack last, once the localization and audio managers exist and the catalog is
    // filled.
    BuildStack(catalog);
  }
  void TearDown() override {
    PointerInput::Cancel();
    engine::Application::ClearQuitRequest();
    ViewStackTest::TearDown();
  }
  // A path that does not exist fails the test, while a hidden target just returns false. The
  // result says whether the touch reached the target, not whether a view closed.
  bool Tap(const std::string& path) {
    engine::GameObject* target = canvas->Find("UIManager/" + path);
    EXPECT_NE(target, nullptr) << path;
    if (!target || !target->ActiveInHierarchy()) return false;
    bool landed = PointerInput::TapObject(*target);
    engine.Step(1.0 / 60);
    return landed;
  }
  std::string Current() const {
    return manager->CurrentUI() ? manager->CurrentUI()->Owner()->Name() : "";
  }

  AudioManager* audio = nullptr;
};

TEST_F(ViewFlowTest, TapsOpenStackAndCloseTheViews) {
  manager->ShowUI("ui_first", {11});
  manager->ShowUI("ui_second", {std::string("b")});
  // The quit view now lies on top of both probes, so closing views one at a time brings back
  // ui_second and then ui_first.
  manager->ShowUI("ui_gamequit");  // as the host's quit request does
  engine.Step(1.0 / 60);
  EXPECT_EQ(PointerInput::Raycast({360, 640}).Name(), "Panel");
  auto* title = canvas->Find("UIManager/ui_gamequit/Panel/Title")->GetComponent<engine::Text>();
  EXPECT_EQ(title->GetText(), "退出游戏");

  ASSERT_TRUE(Tap("ui_gamequit/Panel/CloseBtn"));
  EXPECT_EQ(Current(), "ui_second");
  ASSERT_FALSE(host.Calls.empty());
  // Searches by method name, because the host may have recorded other calls before this one.
  auto uiEvent = std::find_if(host.Calls.begin(), host.Calls.end(),
                              [](auto& call) { return call.Method == "uiEvent"; });
  ASSERT_NE(uiEvent, host.Calls.end());
  EXPECT_EQ(uiEvent->Args, (std::vector<std::string>{"ui_gamequit", "CloseBtn"}));
  EXPECT_EQ(ClickSounds(*audio), 1);

  ASSERT_TRUE(Tap("ui_second/CloseBtn"));
  EXPECT_EQ(Current(), "ui_first");
  auto& entered = dynamic_cast<ProbeView*>(manager->CurrentUI())->Entered;
  // The probe was entered once when shown and again when ui_second closed above it. The second
  // entry still carries the original argument, 11.
  ASSERT_EQ(entered.size(), 2u);
  EXPECT_EQ(ArgAt<int>(entered[1], 0), 11);

  ASSERT_TRUE(Tap("ui_first/CloseBtn"));
  EXPECT_EQ(Current(), "");
  EXPECT_FALSE(manager->ShowingUI());
  EXPECT_FALSE(PointerInput::Raycast({360, 640}).IsValid());
  // One report for each of the three close buttons.
  EXPECT_EQ(host.Count("uiEvent"), 3);
  EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(ViewFlowTest, TheSureButtonAsksTheFrontEndToQuit) {
  manager->ShowUI("ui_gamequit");
  engine.Step(1.0 / 60);
  ASSERT_TRUE(Tap("ui_gamequit/Panel/SureBtn"));
  // The button raises a request flag that the test can read.
  EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(ViewFlowTest, TheMaskBlocksEveryTapWhileShown) {
  auto* overlay = engine::GameObject::Create("MaskCanvas");
  overlay->AddComponent<engine::Canvas>()->SortingOrder = 100;
  auto* object = WidgetFactory::MakeRect(overlay, "Mask", overlay->Size);
  // Kept inactive until MaskImage is assigned, so that the mask first becomes active with its
  // image in place.
  object->SetActive(false);
  auto* mask = object->AddComponent<Mask>();
  mask->MaskImage = WidgetFactory::MakeImage(object, "MaskImage", overlay->Size);
  object->SetActive(true);

  manager->ShowUI("ui_first");
  mask->ShowMask();
  // The mask's canvas has order 100 and lies above the button, so the touch does not reach its
  // target and the view stays open.
  EXPECT_FALSE(Tap("ui_first/CloseBtn"));
  EXPECT_EQ(Current(), "ui_first");
  mask->HideMask();
  EXPECT_TRUE(Tap("ui_first/CloseBtn"));
  EXPECT_EQ(Current(), "");
}

TEST(MainScene, OpensTheQuitViewAfterTheStartScene) {
  engine::Application::ClearQuitRequest();
  GameSession session({});
  ASSERT_TRUE(session.Ready());
  auto& engine = session.Engine();
  engine.Scenes().Load(SceneLoader::START);
  engine.Step(1.0 / 60);
  // Moves on from the start scene to the main one. A frame follows each load before the new
  // scene's objects are used.
  SceneLoader::Instance()->Load();
  engine.Step(1.0 / 60);

  auto* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->Inited());
  ASSERT_NE(ui->FindUI("ui_gamequit"), nullptr);
  int mainPlaying = 0;
  // Counts players that are sounding the "main" clip now; exactly one means the music was started
  // once.
  for (auto& player : AudioManager::Instance()->Players())
    mainPlaying += player->IsPlaying() && player->Clip && player->Clip->Name == "main";
  EXPECT_EQ(mainPlaying, 1);
  ASSERT_NE(Mask::Instance(), nullptr);
  EXPECT_FALSE(Mask::Instance()->IsShown());

  engine::LogCapture log;
  ui->ShowUI("ui_nowhere");  // a view the game does not have
  EXPECT_TRUE(log.Contains("ui not exist : ui_nowhere"));

  ui->ShowUI("ui_gamequit");
  engine.Step(1.0 / 60);
  auto* close = engine.FindObject("ui_gamequit/Panel/CloseBtn");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(PointerInput::TapObject(*close));
  // Checked without another frame, so the view has to close during the tap itself.
  EXPECT_EQ(ui->CurrentUI(), nullptr);
  EXPECT_FALSE(engine::Application::QuitRequested());
}

}  // namespace
