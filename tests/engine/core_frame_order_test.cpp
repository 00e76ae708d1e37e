#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

// The engine keeps the list of components a frame works on as the tree changes; these are the
// orderings that list must keep: what changes during a frame takes effect as if the frame had
// walked the tree as it stood when it began.

using namespace zorvik::engine;

namespace {

using Events = std::vector<std::string>;

// Notes its handlers and runs a hook in its Update.
class Actor : public Component {
 public:
  Actor(std::string id, Events& events) : _id(std::move(id)), _events(events) {}
  std::function<void()> OnUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (OnUpdate) OnUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { _events.push_back(_id + "." + what); }
  std::string _id;
  Events& _events;
};

// A component with no step of its own: only its routines run.
class Idle : public Component {};

Routine NoteAtEndOfFrame(Events& events, std::string id) {
  co_await EndOfFrame();
  events.push_back(id + ".end of frame");
}

class FrameOrderTest : public ::testing::Test {
 protected:
  Actor* Make(const std::string& id, GameObject* parent = nullptr) {
    return GameObject::Create(id, parent)->AddComponent<Actor>(id, events);
  }
  Events Frame() {
    events.clear();
    engine.Step(1.0 / 60);
    return events;
  }
  Events events;  // outlives the engine, whose end still notes the handlers
  Engine engine;
};

TEST_F(FrameOrderTest, UpdatesFollowTheTreeAndItsSiblingOrder) {
  Actor* root = Make("root");
  Make("a", root->Owner());
  Actor* b = Make("b", root->Owner());
  Make("b1", b->Owner());
  Frame();  // every Start
  EXPECT_EQ(Frame(), (Events{"root.Update", "a.Update", "b.Update", "b1.Update", "root.LateUpdate",
                             "a.LateUpdate", "b.LateUpdate", "b1.LateUpdate"}));
  b->Owner()->SetAsFirstSibling();
  Events moved = Frame();
  EXPECT_EQ(Events(moved.begin(), moved.begin() + 4),
            (Events{"root.Update", "b.Update", "b1.Update", "a.Update"}));
}

// Each case changes the tree from the first actor's Update, then the frame goes on.
TEST_F(FrameOrderTest, ChangesDuringAFrameTakeEffectAsTheFrameBeganWithThem) {
  struct Case {
    const char* name;
    bool secondEnabled;
    std::function<void(Actor* first, Actor* second, GameObject* hidden)> change;
    Events frame;  // the frame in which the change is made
    Events next;   // the frame after
  };
  const std::vector<Case> cases = {
      {"a component enabled during another's Update starts as the frame ends, updates on the next",
       false,
       [](Actor*, Actor* second, GameObject*) { second->SetEnabled(true); },
       {"first.Update", "second.OnEnable", "first.LateUpdate", "second.Start"},
       {"first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate"}},
      {"a component disabled during another's Update is skipped at once",
       true,
       [](Actor*, Actor* second, GameObject*) { second->SetEnabled(false); },
       {"first.Update", "second.OnDisable", "first.LateUpdate"},
       {"first.Update", "first.LateUpdate"}},
      {"an object moved under a hidden parent is hidden at once and stays out",
       true,
       [](Actor*, Actor* second, GameObject* hidden) { second->Owner()->SetParent(hidden); },
       {"first.Update", "second.OnDisable", "first.LateUpdate"},
       {"first.Update", "first.LateUpdate"}},
      {"a component destroyed during another's Update gets no further call",
       true,
       [](Actor*, Actor* second, GameObject*) { Destroy(second); },
       {"first.Update", "second.OnDisable", "second.OnDestroy", "first.LateUpdate"},
       {"first.Update", "first.LateUpdate"}},
      {"a component destroying its own object finishes its Update only",
       true,
       [](Actor* first, Actor*, GameObject*) { Destroy(first->Owner()); },
       {"first.Update", "first.OnDisable", "first.OnDestroy", "second.Update", "second.LateUpdate"},
       {"second.Update", "second.LateUpdate"}},
      {"an object hidden and shown again in the same frame keeps its place in it",
       false,
       [](Actor* first, Actor*, GameObject*) {
         first->Owner()->SetActive(false);
         first->Owner()->SetActive(true);
       },
       {"first.Update", "first.OnDisable", "first.OnEnable", "first.LateUpdate"},
       {"first.Update", "first.LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    Actor* first = Make("first");
    Actor* second = Make("second");
    second->SetEnabled(c.secondEnabled);
    Frame();
    Frame();
    bool once = true;
    first->OnUpdate = [&] {
      if (std::exchange(once, false)) c.change(first, second, hidden);
    };
    EXPECT_EQ(Frame(), c.frame);
    EXPECT_EQ(Frame(), c.next);
    for (GameObject* root : engine.Scenes().Active().RootObjects()) Destroy(root);
    engine.Step(0);
  }
}

TEST_F(FrameOrderTest, ComponentsAddedOrShownDuringAFrameStartAsItEndsAndUpdateFromTheNext) {
  Actor* first = Make("first");
  GameObject* later = GameObject::Create("later");
  later->AddComponent<Actor>("shown", events);
  later->SetActive(false);
  Frame();
  Frame();
  bool once = true;
  first->OnUpdate = [&] {
    if (!std::exchange(once, false)) return;
    later->SetActive(true);
    GameObject::Create("added")->AddComponent<Actor>("added", events);
  };
  EXPECT_EQ(Frame(), (Events{"first.Update", "shown.OnEnable", "added.Awake", "added.OnEnable",
                             "first.LateUpdate", "shown.Start", "added.Start"}));
  EXPECT_EQ(Frame(), (Events{"first.Update", "shown.Update", "added.Update", "first.LateUpdate",
                             "shown.LateUpdate", "added.LateUpdate"}));
}

// Fills its label when it starts, as a localised text does.
class FillsLabel : public Component {
 public:
  std::string Text;

 protected:
  void Start() override { Text = "close"; }
};

// A pop-up built hidden before the first frame opens and hides its close button at once, before
// the button's label has started; a frame later a delayed call shows the button again. The frame
// that shows it must show it with its text: a frame is drawn as it ends.
TEST_F(FrameOrderTest, AButtonHiddenBeforeItsFirstStartAndShownDuringAFrameIsDrawnFilledIn) {
  GameObject* popUp = GameObject::Create("popUp");
  GameObject* close = GameObject::Create("close", popUp);
  auto* label = GameObject::Create("label", close)->AddComponent<FillsLabel>();
  Idle* timer = popUp->AddComponent<Idle>();
  popUp->SetActive(false);
  Frame();

  popUp->SetActive(true);
  close->SetActive(false);
  Frame();
  EXPECT_EQ(label->Text, "");
  timer->Invoke("show close", 0, [&] { close->SetActive(true); });
  Frame();
  ASSERT_TRUE(close->ActiveInHierarchy());
  EXPECT_EQ(label->Text, "close");
}

// A routine started during the frame on a component that was live when the frame began runs in
// that frame's later passes; on one that only became live during the frame it waits a frame.
TEST_F(FrameOrderTest, RoutinesStartedDuringAFrameJoinItOnlyIfTheirComponentWasLive) {
  Actor* first = Make("first");
  Idle* idle = GameObject::Create("idle")->AddComponent<Idle>();
  GameObject* hidden = GameObject::Create("hidden");
  Idle* shown = hidden->AddComponent<Idle>();
  hidden->SetActive(false);
  Frame();
  Frame();  // the idle components have nothing left to do
  bool once = true;
  first->OnUpdate = [&] {
    if (!std::exchange(once, false)) return;
    idle->StartRoutine(NoteAtEndOfFrame(events, "idle"));
    hidden->SetActive(true);
    shown->StartRoutine(NoteAtEndOfFrame(events, "shown"));
  };
  EXPECT_EQ(Frame(), (Events{"first.Update", "first.LateUpdate", "idle.end of frame"}));
  EXPECT_EQ(Frame(), (Events{"first.Update", "first.LateUpdate", "shown.end of frame"}));
  idle->Invoke("later", 0.05, [&] { events.push_back("idle.invoked"); });
  engine.RunSeconds(0.1);
  EXPECT_NE(std::find(events.begin(), events.end(), "idle.invoked"), events.end());
}

}  // namespace
