/*
 * Drives game objects and components through a real engine and checks which handlers run, in what
 * order, and what the lookups return. The tests call GameObject::Create without naming an engine,
 * and the objects turn up in the fixture's one. Recorder components append "id.handler" strings
 * through g_events to the fixture's vector, so comparing the whole vector checks order and count
 * together. Faulty components throw from one chosen handler, which shows up in the captured log.
 * Frames pass when a test calls Step, so events seen before a Step came from the call itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/log.h"

using namespace zorvik::engine;

namespace {

// Points at the running test's list between SetUp and TearDown and is null otherwise. Handlers
// take no arguments to carry the list, hence the global.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : _id(std::move(id)) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    // The null check lets handlers run outside a test body without recording. With id "a", Awake
    // adds "a.Awake".
    if (g_events) g_events->push_back(_id + "." + what);
  }
  std::string _id;
};

// Throws from the one handler it is told to.
class Faulty : public Component {
 public:
  explicit Faulty(std::string phase) : _phase(std::move(phase)) {}

 protected:
  void Awake() override { Fail("Awake"); }
  void Start() override { Fail("Start"); }
  void Update() override { Fail("Update"); }
  void LateUpdate() override { Fail("LateUpdate"); }
  void OnDestroy() override { Fail("OnDestroy"); }

 private:
  void Fail(const char* phase) {
    // Compares contents, since _phase is a std::string. A phase that matches no handler name makes
    // a component that does not throw.
    if (_phase == phase) throw std::runtime_error("broken");
  }
  std::string _phase;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  // Members are destroyed in reverse order, so events goes before engine. Without this reset, a
  // handler run during the engine's destruction would write into a dead vector.
  void TearDown() override { g_events = nullptr; }
  Engine engine;
  std::vector<std::string> events;
};

TEST_F(EngineTest, LifecycleRunsInOrderAndFollowsActivation) {
  GameObject* object = GameObject::Create("a");
  object->AddComponent<Recorder>("a");
  // Both handlers have run by the time AddComponent returns. Start waits for the first Step, where
  // it comes before Update, and is not repeated in the second.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  engine.Step(0.016);
  engine.Step(0.016);
  EXPECT_EQ(events,
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
  events.clear();
  object->SetActive(false);
  engine.Step(0.016);
  object->SetActive(true);
  // The Step while hidden adds nothing, and showing the object again brings OnEnable without a
  // second Awake or Start.
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
  events.clear();
  Destroy(object);
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(EngineTest, AFailingHandlerIsLoggedWithItsObjectPathAndComponentType) {
  for (std::string phase : {"Awake", "Start", "Update", "LateUpdate", "OnDestroy"}) {
    SCOPED_TRACE(phase);
    LogCapture log;
    GameObject* battle = GameObject::Create("Battlefield");
    GameObject* slot = GameObject::Create("Slot3", battle);
    slot->AddComponent<Faulty>(phase);
    engine.Step(0.016);
    // Destroying the parent also takes the slot with it, which raises OnDestroy there. It comes
    // before the second Step, so a component that throws from Update gets one Update and the count
    // stays at 1.
    Destroy(battle);
    engine.Step(0.016);
    EXPECT_EQ(log.Count(phase + " of Battlefield/Slot3 ((anonymous namespace)::Faulty): broken"),
              1);
  }
}

TEST_F(EngineTest, ComponentOnInactiveObjectWakesWhenShown) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent);
  child->AddComponent<Recorder>("c");
  engine.Step(0.016);
  // Awake itself is held back, not just OnEnable, because a hidden parent makes the child inactive
  // although its own flag was not touched.
  EXPECT_TRUE(events.empty());
  parent->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(EngineTest, ActivityFollowsReparentingAndNestedHiding) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  GameObject* shown = GameObject::Create("shown");
  GameObject* child = GameObject::Create("child", shown);
  GameObject* grandchild = GameObject::Create("grandchild", child);
  grandchild->AddComponent<Recorder>("g");
  events.clear();
  child->SetParent(hidden);
  EXPECT_FALSE(grandchild->ActiveInHierarchy());
  EXPECT_EQ(events, (std::vector<std::string>{"g.OnDisable"}));
  // The child is already inactive through its parent, so this changes its own flag without a new
  // event for the grandchild. That flag is what keeps the branch hidden after the next line.
  child->SetActive(false);
  hidden->SetActive(true);
  EXPECT_FALSE(grandchild->ActiveInHierarchy());  // its own parent is still hidden
  child->SetActive(true);
  EXPECT_TRUE(grandchild->ActiveInHierarchy());
  GameObject* late = GameObject::Create("late", child);
  EXPECT_TRUE(late->ActiveInHierarchy());
  hidden->SetActive(false);
  EXPECT_FALSE(late->ActiveInHierarchy());
  EXPECT_EQ(events.back(), "g.OnDisable");
}

TEST_F(EngineTest, ReferencesReadNoneAfterDestroy) {
  GameObject* object = GameObject::Create("a");
  GameObject* child = GameObject::Create("child", object);
  auto* recorder = child->AddComponent<Recorder>("c");
  Ref<GameObject> objectRef = object;
  Ref<GameObject> childRef = child;
  Ref<Recorder> componentRef = recorder;
  // Shows that the references start out set, so the false results below come from Destroy.
  ASSERT_TRUE(objectRef && childRef && componentRef);
  Destroy(object);
  // References to the object, its child and the child's component are cleared as soon as Destroy
  // returns, before the frame ends. Raw pointers give no such signal and must not be used after
  // the Step below.
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(componentRef.Get(), nullptr);
  engine.Step(0.016);  // memory released at the end of the frame
  EXPECT_FALSE(childRef);
}

TEST_F(EngineTest, HierarchyFindSiblingOrderAndTags) {
  GameObject* root = GameObject::Create("ui_main");
  GameObject* panel = GameObject::Create("Panel", root);
  GameObject* a = GameObject::Create("A", panel);
  GameObject* b = GameObject::Create("B", panel);
  b->SetTag("cell");
  EXPECT_EQ(root->Find("Panel/B"), b);
  EXPECT_EQ(root->Find("Panel/C"), nullptr);
  EXPECT_EQ(engine.FindObject("ui_main/Panel/A"), a);
  EXPECT_EQ(engine.FindWithTag("cell"), b);
  EXPECT_EQ(b->Path(), "ui_main/Panel/B");
  b->SetAsFirstSibling();
  EXPECT_EQ(panel->GetChild(0), b);
  EXPECT_EQ(a->SiblingIndex(), 1);
  panel->SetActive(false);
  // The engine-wide lookup skips inactive objects, while Find on a known object does not.
  EXPECT_EQ(engine.FindObject("ui_main/Panel/A"), nullptr);
  EXPECT_EQ(root->Find("Panel/A"), a);  // paths find hidden objects too
}

TEST_F(EngineTest, ScriptPathsPreferShownObjectsAndCanSearchDeep) {
  GameObject* hiddenView = GameObject::Create("ui_view");
  GameObject::Create("Button", hiddenView);
  hiddenView->SetActive(false);
  GameObject* shownView = GameObject::Create("ui_view");
  GameObject* panel = GameObject::Create("Panel", shownView);
  GameObject* button = GameObject::Create("Button", panel);
  EXPECT_EQ(engine.FindPath("ui_view/Panel/Button"), button);
  // A double slash searches at any depth: Button sits under Panel, not directly under the view.
  // The hidden view has a direct Button, but the shown match wins.
  EXPECT_EQ(engine.FindPath("ui_view//Button"), button);
  GameObject* label = GameObject::Create("Text", button);
  EXPECT_EQ(engine.FindPath("ui_view//Button/Text"), label);  // the rest goes down by name
  // After the deep match on Panel, Text must be its direct child, and it is a child of Button
  // instead.
  EXPECT_EQ(engine.FindPath("ui_view//Panel/Text"), nullptr);
  EXPECT_EQ(engine.FindPath("ui_view"), shownView);
  shownView->SetActive(false);
  // Just the first view has a direct Button. With both views hidden, the search falls back to it.
  EXPECT_NE(engine.FindPath("ui_view/Button"), nullptr);  // hidden, but there
  EXPECT_EQ(engine.FindPath("ui_view/Nothing"), nullptr);
  EXPECT_EQ(engine.FindPath("nowhere"), nullptr);
}

TEST_F(EngineTest, WorldPositionFollowsParentScaleAndOffset) {
  GameObject* parent = GameObject::Create("p");
  parent->LocalPosition = {10, 20, 0};
  parent->LocalScale = {2, 2, 1};
  GameObject* child = GameObject::Create("c", parent);
  child->LocalPosition = {1, 1, 0};
  // Offset plus scaled local position: 10 + 2 * 1 = 12 and 20 + 2 * 1 = 22.
  EXPECT_EQ(child->Position(), (Vec3{12, 22, 0}));
  child->SetPosition({0, 0, 0});
  // The inverse of the sum above: (0 - 10) / 2 = -5 and (0 - 20) / 2 = -10.
  EXPECT_EQ(child->LocalPosition, (Vec3{-5, -10, 0}));
}

TEST_F(EngineTest, SceneLoadKeepsOnlySurvivingObjects) {
  engine.Scenes().Register(
      "next", [](Scene&) { GameObject::Create("built")->AddComponent<Recorder>("n"); });
  GameObject* keeper = GameObject::Create("keeper");
  engine.Scenes().DontDestroyOnLoad(keeper);
  Ref<GameObject> gone = GameObject::Create("gone");
  // Load finishes the switch before it returns: unmarked objects are gone and the registered
  // builder has run.
  ASSERT_TRUE(engine.Scenes().Load("next"));
  EXPECT_FALSE(gone);
  EXPECT_EQ(engine.FindObject("keeper"), keeper);
  EXPECT_NE(engine.FindObject("built"), nullptr);
  EXPECT_EQ(engine.Scenes().Active().Name(), "next");
  EXPECT_FALSE(engine.Scenes().Load("missing"));
}

TEST_F(EngineTest, FindObjectsOfTypeCountsLiveComponents) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  GameObject* hidden = GameObject::Create("b");
  hidden->AddComponent<Recorder>("b");
  hidden->SetActive(false);
  // The default search leaves out the component on the hidden object; passing true brings it in.
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(EngineTest, PostedActionsRunAtTheStartOfTheNextFrame) {
  int calls = 0;
  engine.Post([&] { ++calls; });
  // Post queues the action instead of calling it. The second Step below shows that it is dropped
  // after one run.
  EXPECT_EQ(calls, 0);
  engine.Step(0.016);
  EXPECT_EQ(calls, 1);
  engine.Step(0.016);
  EXPECT_EQ(calls, 1);
}

}  // namespace
