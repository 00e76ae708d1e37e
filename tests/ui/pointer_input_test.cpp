/*
 * Drives PointerInput with screen coordinates and checks which object is hit and which handlers
 * run. Each test builds boxes under one canvas, then uses Raycast to ask what lies under a point,
 * or presses, moves and releases to produce clicks and drags. Hits depend on drawing order, canvas
 * order, transforms and the raycast flag; gestures depend on whether something on the path takes
 * drags. Positions are mostly given from the screen centre and converted by At.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/event_trigger.h"
#include "engine/input/pointer_input.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/rules/common/utils.h"

using namespace zorvik::engine;
using zorvik::Utils;

namespace {

class PointerInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // The pointer is driven through static calls, so a press left open must be cancelled here,
  // before the fixture's engine and its objects go away.
  void TearDown() override { PointerInput::Cancel(); }

  // Creates a box that can be hit, placed relative to its parent's centre. It returns the Image,
  // and callers reach the object through Owner.
  Image* Box(GameObject* parent, const std::string& name, Vec2 size, Vec3 position = {}) {
    auto* object = GameObject::Create(name, parent);
    object->Size = size;
    object->LocalPosition = position;
    return object->AddComponent<Image>();
  }
  // Canvas units from the screen centre to screen pixels, at the default 720 x 1280 screen.
  static Vec2 At(float x, float y) { return {360 + x, 640 + y}; }
  // Gives an empty name when nothing is hit.
  std::string HitName(Vec2 screen) { return PointerInput::Raycast(screen).Name(); }

  Engine engine;
  GameObject* canvas = nullptr;
};

class BrokenClick : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { throw std::runtime_error("broken"); }
};

TEST_F(PointerInputTest, AFailingHandlerIsLoggedWithItsObjectAndTypeAndTheTapGoesOn) {
  Image* box = Box(canvas, "box", {200, 200});
  box->Owner()->AddComponent<BrokenClick>();
  LogCapture log;
  // The tap still counts as landed although the handler threw, and the log names the object by its
  // path from the canvas.
  EXPECT_TRUE(PointerInput::TapObject(*box->Owner()));
  EXPECT_EQ(log.Count("pointer handler of Canvas/box ((anonymous namespace)::BrokenClick): broken"),
            1);
}

TEST_F(PointerInputTest, TheTopmostTargetIsTheLastDrawn) {
  auto* first = Box(canvas, "first", {200, 200});
  Box(canvas, "second", {200, 200});
  EXPECT_EQ(HitName(At(0, 0)), "second");

  // Later siblings are drawn over earlier ones, so moving "first" to the end puts it on top.
  first->Owner()->SetAsLastSibling();
  EXPECT_EQ(HitName(At(0, 0)), "first");

  auto* label = GameObject::Create("label", canvas);
  label->Size = {200, 200};
  label->AddComponent<Text>();  // labels leave the touch to what is below them
  EXPECT_EQ(HitName(At(0, 0)), "first");

  // A child is drawn after its parent. This one reaches 25 units from the centre, so (80, 80)
  // still falls on "first", which reaches 100.
  Box(first->Owner(), "child", {50, 50});
  EXPECT_EQ(HitName(At(0, 0)), "child");
  EXPECT_EQ(HitName(At(80, 80)), "first");

  // Hiding "first" takes its child out of the hit test too, which leaves "second".
  first->Owner()->SetActive(false);
  EXPECT_EQ(HitName(At(0, 0)), "second");
  EXPECT_FALSE(PointerInput::Raycast(At(300, 0)).IsValid());
}

TEST_F(PointerInputTest, ACanvasWithAHigherOrderIsAboveEverythingElse) {
  auto* overlay = GameObject::Create("Overlay");
  overlay->AddComponent<Canvas>()->SortingOrder = 10;
  auto* blocker = Box(overlay, "blocker", {720, 1280});
  // Puts the overlay first among its siblings, so that its SortingOrder alone can bring it above
  // the page.
  overlay->SetAsFirstSibling();
  Box(canvas, "page", {720, 1280});
  EXPECT_EQ(HitName(At(0, 0)), "blocker");

  // Results are ordered from the topmost down.
  auto all = PointerInput::RaycastAll(At(0, 0));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].Name(), "page");

  // Clearing RaycastTarget or disabling the image is enough on its own to let the touch through.
  blocker->RaycastTarget = false;
  EXPECT_EQ(HitName(At(0, 0)), "page");
  blocker->RaycastTarget = true;
  blocker->SetEnabled(false);
  EXPECT_EQ(HitName(At(0, 0)), "page");
}

TEST_F(PointerInputTest, HitsFollowScaleRotationAndScreenSize) {
  auto* holder = GameObject::Create("holder", canvas);
  auto* box = Box(holder, "box", {100, 40});
  struct Case {
    const char* what;
    float scale;
    float rotation;
    Vec2 point;
    bool inside;
  };
  // The box reaches 50 by 20 from its centre, and a point on the edge counts as inside. Scale 2
  // makes that 100 by 40, so 99 hits and 101 misses; a quarter turn swaps the sides, so (0, 49)
  // hits and (30, 0) misses. At scale 0 nothing is left to hit.
  for (const Case& c : std::vector<Case>{
           {"edge", 1, 0, At(50, 20), true},
           {"past the edge", 1, 0, At(51, 0), false},
           {"scaled up", 2, 0, At(99, 39), true},
           {"scaled up, outside", 2, 0, At(101, 0), false},
           {"turned upright", 1, 90, At(0, 49), true},
           {"turned upright, too wide", 1, 90, At(30, 0), false},
           {"collapsed", 0, 0, At(0, 0), false},
       }) {
    // The transform is set on the parent, so the hit test has to apply inherited scale and
    // rotation.
    holder->LocalScale = {c.scale, c.scale, 1};
    holder->LocalRotation = c.rotation;
    EXPECT_EQ(PointerInput::Raycast(c.point).IsValid(), c.inside) << c.what;
  }
  holder->LocalScale = Vec3::One();
  holder->LocalRotation = 0;

  engine.ScreenWidth = 1440;
  engine.ScreenHeight = 2560;
  engine.Step(0.016);  // the canvas follows the screen
  // 1440 / 720 gives a factor of 2. The box centre moves to (720, 1280) and its half width becomes
  // 100 pixels.
  EXPECT_EQ(Utils::ScreenPro(), 2.0f);
  EXPECT_EQ(box->Owner()->Position(), (Vec3{720, 1280, 0}));
  EXPECT_TRUE(PointerInput::Raycast({720 + 99, 1280}).IsValid());
  EXPECT_FALSE(PointerInput::Raycast({720 + 101, 1280}).IsValid());
}

TEST_F(PointerInputTest, ATapClicksTheButtonAboveTheTouchedPicture) {
  auto* buttonImage = Box(canvas, "GetBtn", {200, 80});
  auto* button = buttonImage->Owner()->AddComponent<Button>();
  Box(buttonImage->Owner(), "Icon", {40, 40}, {-60, 0, 0});
  int clicks = 0;
  button->OnClick.AddListener([&] { ++clicks; });

  // The icon has no click handler, so the click goes up to the button on its parent.
  EXPECT_TRUE(PointerInput::TapObject(*buttonImage->Owner()->Find("Icon")));
  EXPECT_EQ(clicks, 1);

  PointerInput::Press(At(0, 0));
  EXPECT_TRUE(button->IsPressed());
  PointerInput::Release(At(0, 300));  // let go somewhere else
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 1);

  button->Interactable = false;
  PointerInput::Tap(At(0, 0));
  EXPECT_EQ(clicks, 1);
  button->Interactable = true;

  PointerInput::Press(At(0, 0));
  PointerInput::Move(At(40, 0));  // a wobble is still a tap when nothing drags
  PointerInput::Release(At(40, 0));
  EXPECT_EQ(clicks, 2);

  // A listener may destroy the button during its own click. The counter, added earlier, still
  // reaches 3, and the next tap finds no button.
  button->OnClick.AddListener([&] { Destroy(button->Owner()); });
  PointerInput::Tap(At(0, 0));
  EXPECT_EQ(clicks, 3);
  PointerInput::Tap(At(0, 0));
  EXPECT_EQ(clicks, 3);
}

// Keeps copies of the event's values, since the event itself is passed by reference and read after
// the gesture is over.
struct DragRecord {
  std::string event;
  std::string name;
  std::string tag;
  Vec2 position;
};

TEST_F(PointerInputTest, DragEventsCarryTheObjectUnderThePointer) {
  auto* grid = Box(canvas, "Grid", {600, 300});
  auto* trigger = grid->Owner()->AddComponent<EventTrigger>();
  for (int i = 0; i < 2; ++i) {
    auto* cell =
        Box(grid->Owner(), std::to_string(i), {200, 200}, {i == 0 ? -150.0f : 150.0f, 0, 0});
    cell->Owner()->SetTag("cell");
  }
  auto* dragItem = GameObject::Create("DragItem", canvas);
  dragItem->Size = {100, 100};
  dragItem->LocalPosition = {0, 0, -5};
  // The item follows the pointer and is drawn last, so as a raycast target it would cover the
  // cells and hide their names.
  dragItem->AddComponent<Image>()->RaycastTarget = false;

  std::vector<DragRecord> records;
  // Builds a listener that stores its label and what lies under the pointer. The label is kept as
  // a bare pointer, which works because the callers pass string literals.
  auto record = [&](const char* event) {
    return [&records, event](PointerEventData& data) {
      records.push_back(
          {event, data.CurrentRaycast.Name(), data.CurrentRaycast.Tag(), data.Position});
    };
  };
  trigger->BeginDrag.AddListener(record("begin"));
  trigger->Drag.AddListener([&](PointerEventData& data) {
    Vec3 world;
    ASSERT_TRUE(RectUtility::ScreenPointToWorldPointInRectangle(*dragItem, data.Position, world));
    dragItem->SetPosition(world);
  });
  trigger->EndDrag.AddListener(record("end"));
  trigger->PointerClick.AddListener(record("click"));

  PointerInput::Drag(At(-150, 0), At(150, 10), 6);
  // Begin and end are recorded and no click, because a gesture that became a drag does not also
  // count as a tap.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].event, "begin");
  EXPECT_EQ(records[0].name, "0");
  EXPECT_EQ(records[0].tag, "cell");
  EXPECT_EQ(records[1].event, "end");
  EXPECT_EQ(records[1].name, "1");
  EXPECT_EQ(records[1].position, At(150, 10));
  // Following the pointer changes x and y but keeps the item's depth of -5.
  EXPECT_EQ(dragItem->Position(), (Vec3{At(150, 10).x, At(150, 10).y, -5}));

  records.clear();
  // The grid reaches 150 units up, so 400 is outside it. The end of the drag still goes to the
  // grid where it began, with an empty name.
  PointerInput::Drag(At(-150, 0), At(-150, 400), 3);  // dropped on nothing the grid knows
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].name, "");

  records.clear();
  PointerInput::Drag(At(-150, 0), At(-145, 0), 2);  // below the drag threshold: a tap
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].event, "click");
}

TEST_F(PointerInputTest, DraggingAScrollViewScrollsInsteadOfClicking) {
  auto* view = Box(canvas, "Scroll", {400, 400});
  auto* scroll = view->Owner()->AddComponent<ScrollRect>();
  auto* content = GameObject::Create("Content", view->Owner());
  content->Size = {400, 1000};
  scroll->Content = content;
  scroll->ScrollToTop();
  EXPECT_EQ(content->LocalPosition.y, -300);
  // With the content at -300 the button sits 100 above the view's centre, inside the viewport.
  auto* item = Box(content, "GetBtn", {300, 100}, {0, 400, 0});
  int clicks = 0;
  item->Owner()->AddComponent<Button>()->OnClick.AddListener([&] { ++clicks; });

  Vec2 onItem = RectUtility::ScreenCenterOf(*item->Owner());
  PointerInput::Drag(onItem, onItem + Vec2{0, 200}, 4);
  EXPECT_EQ(clicks, 0);
  // Moving the pointer up by 200 takes the content from -300 to -100, with no distance lost to the
  // drag threshold.
  EXPECT_FLOAT_EQ(content->LocalPosition.y, -100);

  // Another 600 would bring the content to 500, but it stops at its limit of (1000 - 400) / 2 =
  // 300.
  PointerInput::Drag({360, 640}, {360, 1240}, 4);  // no further than the content's bottom
  EXPECT_FLOAT_EQ(content->LocalPosition.y, 300);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);

  scroll->SetEnabled(false);  // scrolling off: the same drag is a press that went nowhere
  PointerInput::Drag({360, 640}, {360, 440}, 4);
  EXPECT_FLOAT_EQ(content->LocalPosition.y, 300);
}

}  // namespace
