/*
 * Exercises the engine's UI controls without a window, by calling their setters and letting a
 * local Engine advance simulated time. The fixture owns one Engine per test, and objects are made
 * through the static GameObject::Create while it is alive. Controls with a clock, the animator and
 * the particle effect, change through RunSeconds, while value controls are checked directly after
 * each setter. Callbacks append to local vectors, so the tests can tell a silent change from an
 * announced one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/log.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/animator.h"
#include "engine/ui/event.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

using namespace zorvik::engine;

namespace {

TEST(Event, ListenersRemovedOrAddedDuringACallWaitForTheNextOne) {
  Event<int> event;
  std::vector<std::string> calls;
  // Captured by reference because the first listener needs an id that exists only after the next
  // AddListener call has returned.
  int second = 0;
  event.AddListener([&](int value) {
    calls.push_back("first " + std::to_string(value));
    // The second listener is removed before its turn and must not run, even though Invoke has
    // already begun. The one added on the next line must also sit out this call, so Invoke(1)
    // leaves just "first 1" and "last 1".
    event.RemoveListener(second);
    event.AddListener([&](int v) { calls.push_back("late " + std::to_string(v)); });
  });
  second = event.AddListener([&](int) { calls.push_back("second"); });
  // An exception from one listener is logged and must not keep the later ones from running, which
  // is why another listener follows.
  event.AddListener([&](int) { throw std::runtime_error("broken listener"); });
  event.AddListener([&](int value) { calls.push_back("last " + std::to_string(value)); });
  LogCapture log;
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "last 1"}));
  EXPECT_TRUE(log.Contains("broken listener"));
  calls.clear();
  event.RemoveAllListeners();
  event.Invoke(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(event.ListenerCount(), 0);
}

class ControlsTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(ControlsTest, AToggleAnnouncesOnlyRealChanges) {
  auto* object = GameObject::Create("MusicToggle");
  auto* toggle = object->AddComponent<Toggle>();
  toggle->Checkmark = GameObject::Create("On", object);
  std::vector<bool> changes;
  toggle->OnValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  // The toggle starts off, so this call announces true and the repeat stays silent.
  // SetIsOnWithoutNotify turns it off unannounced but still updates the checkmark, and the tap
  // then gives the second true.
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->Checkmark->ActiveSelf());
  PointerEventData tap;
  toggle->OnPointerClick(tap);
  EXPECT_EQ(changes, (std::vector<bool>{true, true}));
  EXPECT_TRUE(toggle->Checkmark->ActiveSelf());
  // A tap on a non-interactable toggle is ignored, so it stays on.
  toggle->Interactable = false;
  toggle->OnPointerClick(tap);
  EXPECT_TRUE(toggle->IsOn());
}

TEST_F(ControlsTest, ASliderKeepsItsValueInRangeAndSizesItsFill) {
  auto* object = GameObject::Create("Progress");
  object->Size = {400, 20};
  auto* slider = object->AddComponent<Slider>();
  auto* fill = GameObject::Create("Fill", object);
  fill->Size = {400, 20};
  slider->FillRect = fill;
  struct Case {
    float value;
    float expected;
  };
  // The fill shrinks towards the left edge: 0.25 gives a width of 100 and x = (100 - 400) / 2 =
  // -150, which keeps the left edge at -200. Values outside 0 to 1 are clamped, and NaN counts as
  // 0.
  for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1}, Case{-3, 0},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    slider->SetValue(c.value);
    EXPECT_EQ(slider->Value(), c.expected) << c.value;
    EXPECT_FLOAT_EQ(fill->Size.x, 400 * c.expected) << c.value;
    EXPECT_FLOAT_EQ(fill->LocalPosition.x, (400 * c.expected - 400) / 2) << c.value;
  }
}

TEST_F(ControlsTest, AnImageClampsItsFillAndTakesItsSpritesSize) {
  auto* image = GameObject::Create("ExpImage")->AddComponent<Image>();
  image->SetFillAmount(1.7f);
  EXPECT_EQ(image->FillAmount(), 1);
  image->SetFillAmount(-0.1f);
  EXPECT_EQ(image->FillAmount(), 0);
  // Without a sprite there is no size to take, so the object's size stays zero.
  image->SetNativeSize();
  EXPECT_EQ(image->Owner()->Size, (Vec2{}));
  image->SetSprite(std::make_shared<const Sprite>(Sprite{"ui_icon_tlz", "Atlas_UI", {96, 90}}));
  image->SetNativeSize();
  EXPECT_EQ(image->Owner()->Size, (Vec2{96, 90}));
}

TEST_F(ControlsTest, AnAnimatorEndsOneShotStatesAndRepeatsLoopingOnes) {
  auto* object = GameObject::Create("JumpMoney");
  auto* animator = object->AddComponent<Animator>();
  animator->AddState("fx_ui_ty_9p", 0.5f);
  animator->AddState("hero", 1.0f, true);
  animator->Play("fx_ui_ty_9p");
  engine.RunSeconds(0.25);
  // A quarter second of a 0.5 second state is 0.5. A one-shot state later stops at exactly 1,
  // while a looping one keeps counting rounds, so 2.5 seconds of "hero" read as about 2.5.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.5, 0.02);
  EXPECT_TRUE(animator->IsPlaying());
  engine.RunSeconds(1);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 1);
  EXPECT_FALSE(animator->IsPlaying());

  animator->Play("hero");
  engine.RunSeconds(2.5);
  auto info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("hero"));
  EXPECT_NEAR(info.NormalizedTime, 2.5, 0.05);
  EXPECT_TRUE(animator->IsPlaying());

  LogCapture log;
  // An unknown name is logged and the current state stays in place.
  animator->Play("missing");
  EXPECT_TRUE(log.Contains("has no state missing"));
  EXPECT_EQ(animator->CurrentState(), "hero");
}

TEST_F(ControlsTest, AnAnimatorReplaysItsDefaultStateWhenShownAgain) {
  auto* object = GameObject::Create("Hero");
  // The object is inactive during setup so that DefaultState is already known when activation
  // starts the animator.
  object->SetActive(false);
  auto* animator = object->AddComponent<Animator>();
  animator->AddState("hero", 1.0f, true);
  animator->AddState("hero2", 0.3f);
  animator->DefaultState = "hero";
  object->SetActive(true);
  EXPECT_EQ(animator->CurrentState(), "hero");
  animator->Play("hero2");
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(animator->CurrentState(), "hero");
}

TEST_F(ControlsTest, AParticleBurstPlaysForItsDuration) {
  auto* object = GameObject::Create("MergeEff");
  object->SetActive(false);
  auto* particles = object->AddComponent<ParticleEffect>();
  // Set before activation, because becoming active starts the burst. Looping then outlasts two
  // durations, until deactivation ends it.
  particles->Duration = 0.5f;
  object->SetActive(true);
  EXPECT_TRUE(particles->IsPlaying());
  engine.RunSeconds(0.6);
  EXPECT_FALSE(particles->IsPlaying());
  particles->Loop = true;
  particles->Play();
  engine.RunSeconds(1.2);
  EXPECT_TRUE(particles->IsPlaying());
  object->SetActive(false);
  EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(ControlsTest, AScrollViewKeepsItsContentOverTheViewport) {
  auto* view = GameObject::Create("Scroll");
  view->Size = {400, 400};
  auto* scroll = view->AddComponent<ScrollRect>();
  auto* content = GameObject::Create("Content", view);
  scroll->Content = content;
  std::vector<Vec2> changes;
  scroll->OnValueChanged.AddListener([&](Vec2 position) { changes.push_back(position); });

  content->Size = {400, 200};  // shorter than the viewport: stays at the top
  scroll->SetContentPosition({0, -50});
  // Content shorter than the viewport is pinned to the top at (400 - 200) / 2 = 100, whatever
  // position was asked for.
  EXPECT_EQ(content->LocalPosition.y, 100);
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1);

  content->Size = {1000, 1000};
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_EQ(content->LocalPosition.y, 0);
  scroll->ScrollToTop();
  // The content may move (1000 - 400) / 2 = 300 either way from the centre. The top is y = -300,
  // because its upper edge, 500 above its centre, then meets the viewport's at 200.
  EXPECT_EQ(content->LocalPosition.y, -300);
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_EQ(content->LocalPosition.x, -300);
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1);
  // Listeners receive the content position on both axes, not the normalized values.
  EXPECT_EQ(changes.back(), (Vec2{-300, -300}));
}

}  // namespace
