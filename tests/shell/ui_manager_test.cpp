/*
 * Drives the view manager through showing, closing and going home, and checks the current view,
 * the history of names and the calls that reach the host. The fixture builds three probe views,
 * which record how often they are initialised and which arguments they are shown with. Opening a
 * view adds it to the history with its arguments, and closing takes the top entry off and shows
 * the one below again. The later tests cover button reporting, walking the object tree and reading
 * typed arguments by position.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/services/ui/ui_args.h"
#include "game/services/ui/ui_item_base.h"
#include "support/view_stack_fixture.h"

using namespace zorvik;
using zorvik::testing::ProbeView;

namespace {

// Gives each test a fresh stack of the views A, B and C, with nothing shown yet.
class UIManagerTest : public zorvik::testing::ViewStackTest {
 protected:
  // The base set-up has to be called by hand, because overriding SetUp replaces it. The stack is
  // built after it.
  void SetUp() override {
    ViewStackTest::SetUp();
    BuildStack({"A", "B", "C"});
  }
  // Reads the view object's own active flag. The name must be that of a built view, as the probe
  // is dereferenced without a check.
  bool Shown(const std::string& name) const { return Probe(name)->Owner()->ActiveSelf(); }
};

TEST_F(UIManagerTest, InitialisesEveryViewOnceAndKeepsThemHidden) {
  EXPECT_TRUE(manager->Inited());
  for (std::string name : {"A", "B", "C"}) {
    ASSERT_NE(Probe(name), nullptr) << name;
    EXPECT_EQ(Probe(name)->Inits, 1) << name;
    EXPECT_FALSE(Shown(name)) << name;
  }
  EXPECT_EQ(manager->CurrentUI(), nullptr);
  EXPECT_FALSE(manager->ShowingUI());
}

TEST_F(UIManagerTest, ClosingBringsBackThePreviousViewWithItsArguments) {
  manager->ShowUI("A", {7, std::string("seven")});
  manager->ShowUI("B", {1});
  EXPECT_FALSE(Shown("A"));
  EXPECT_TRUE(Shown("B"));
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"A", "B"}));

  bool finished = false;
  // The callback runs inside CloseUI, before it returns, which is why a local flag captured by
  // reference is enough here.
  manager->CloseUI([&] {
    finished = true;
    EXPECT_EQ(manager->CurrentUI(), nullptr);  // the closed view is gone before A comes back
  });
  EXPECT_TRUE(finished);
  EXPECT_EQ(manager->CurrentUI(), Probe("A"));
  EXPECT_TRUE(Shown("A"));
  EXPECT_FALSE(Shown("B"));
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"A"}));
  auto& entered = Probe("A")->Entered;
  // One entry comes from the first ShowUI and one from the return after B closed. Both hold 7 and
  // "seven", so the history keeps the arguments together with the name.
  ASSERT_EQ(entered.size(), 2u);
  for (auto& args : entered) {
    EXPECT_EQ(ArgAt<int>(args, 0), 7);
    EXPECT_EQ(ArgAt<std::string>(args, 1), "seven");
  }
  EXPECT_EQ(Probe("A")->AfterShows, 2);
}

TEST_F(UIManagerTest, AViewOpenedWhileClosingStaysWithItsEntry) {
  struct Case {
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  // Close C and open B in its place: B keeps its entry, so closing it returns to what lay
  // below, and going home hides it.
  for (const Case& c : {Case{{"C"}, {"B"}}, Case{{"A", "C"}, {"A", "B"}}}) {
    for (const std::string& name : c.before) manager->ShowUI(name);
    // The callback runs after C has left the history and before the view below is restored. In the
    // second case the history goes from A, C to A and then to A, B, and A must not be brought back
    // on top of B.
    manager->CloseUI([this] { manager->ShowUI("B"); });
    EXPECT_EQ(manager->CurrentUI(), Probe("B"));
    EXPECT_EQ(HistoryNames(), c.after);
    // Going home also empties the stack for the next case, since both cases share one manager.
    manager->ReturnHome();
    EXPECT_FALSE(Shown("B"));
    EXPECT_FALSE(Shown("A"));
  }
}

TEST_F(UIManagerTest, ShowingTheCurrentViewAgainDoesNothing) {
  manager->ShowUI("A", {1});
  // The repeated call is dropped as a whole: no second history entry, no second entering, and the
  // new argument 2 does not replace 1. No advert is closed either, because the view did not
  // change.
  manager->ShowUI("A", {2});
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"A"}));
  ASSERT_EQ(Probe("A")->Entered.size(), 1u);
  EXPECT_EQ(ArgAt<int>(Probe("A")->Entered[0], 0), 1);
  EXPECT_EQ(host.Count("closeFeedAd"), 0);
}

TEST_F(UIManagerTest, ReturnHomeHidesEverythingAndForgetsTheHistory) {
  manager->ShowUI("A");
  manager->ShowUI("B");
  manager->ShowUI("C");
  manager->ReturnHome();
  EXPECT_EQ(manager->CurrentUI(), nullptr);
  EXPECT_FALSE(manager->ShowingUI());
  for (std::string name : {"A", "B", "C"}) EXPECT_FALSE(Shown(name)) << name;

  engine::LogCapture log;
  // With an empty history there is nothing to go back to, so closing logs a message and leaves all
  // three views hidden.
  manager->CloseUI();
  EXPECT_TRUE(log.Contains("no ui showing"));
  EXPECT_EQ(manager->CurrentUI(), nullptr);
  for (std::string name : {"A", "B", "C"}) EXPECT_FALSE(Shown(name)) << name;
}

TEST_F(UIManagerTest, AnUnknownNameHidesTheCurrentViewButKeepsItInTheHistory) {
  manager->ShowUI("A", {3});
  engine::LogCapture log;
  // The current view is hidden although the requested one cannot be found, and the unknown name is
  // not added to the history. This leaves A as the top entry with no view current.
  manager->ShowUI("ui_nothere");
  EXPECT_EQ(log.Count("ui not exist : ui_nothere"), 1);
  EXPECT_EQ(manager->CurrentUI(), nullptr);
  EXPECT_FALSE(Shown("A"));
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"A"}));

  bool finished = false;
  // With no current view, closing does not take an entry off. It logs, still runs the callback,
  // and shows the top entry A again with its stored argument 3.
  manager->CloseUI([&] { finished = true; });
  EXPECT_TRUE(log.Contains("no ui showing"));
  EXPECT_TRUE(finished);
  EXPECT_EQ(manager->CurrentUI(), Probe("A"));
  ASSERT_EQ(Probe("A")->Entered.size(), 2u);
  EXPECT_EQ(ArgAt<int>(Probe("A")->Entered[1], 0), 3);
}

TEST_F(UIManagerTest, ShownViewsMoveFirstAndClosedViewsLast) {
  // The three views are siblings, so index 0 is the first place and index 2 the last.
  manager->ShowUI("C");
  EXPECT_EQ(Probe("C")->Owner()->SiblingIndex(), 0);
  manager->ShowUI("B");
  EXPECT_EQ(Probe("B")->Owner()->SiblingIndex(), 0);
  // Closing B sends it from place 0 to place 2, and C returns to place 0 because it is shown
  // again.
  manager->CloseUI();
  EXPECT_EQ(Probe("B")->Owner()->SiblingIndex(), 2);
  EXPECT_EQ(Probe("C")->Owner()->SiblingIndex(), 0);
}

TEST_F(UIManagerTest, EveryChangeOfViewClosesTheAdverts) {
  manager->ShowUI("A");
  EXPECT_EQ(host.Count("closeFeedAd"), 0);  // nothing was shown before
  manager->ShowUI("B");
  EXPECT_EQ(host.Count("closeFeedAd"), 1);
  EXPECT_EQ(host.Count("closeBannerAd"), 1);
  // Closing B and bringing A back counts as one change, so the total goes from 1 to 2. Going home
  // then hides A and makes it 3.
  manager->CloseUI();
  EXPECT_EQ(host.Count("closeFeedAd"), 2);
  manager->ReturnHome();
  EXPECT_EQ(host.Count("closeFeedAd"), 3);
  EXPECT_EQ(host.Count("closeBannerAd"), 3);
}

TEST_F(UIManagerTest, ButtonsReportTheirNamesWithoutTheCloneSuffix) {
  // The suffix appears twice here to show that repeated suffixes are removed, not just one.
  auto* view = engine::GameObject::Create("ui_list(Clone)(Clone)", canvas);
  auto* item = engine::GameObject::Create("Item(Clone)", view);
  auto* button = item->AddComponent<engine::Button>();
  auto* plain = engine::GameObject::Create("GetBtn", item)->AddComponent<engine::Button>();
  // The view's raw name is passed in, so the suffix is stripped on the way to the host and not by
  // the caller.
  UIManager::AddEventButton(view, view->Name());

  button->Click();
  plain->Click();
  // Two clicks give exactly two calls, so hooking up the buttons reports nothing by itself. The
  // nested button is reported under its own name, not that of the item around it.
  ASSERT_EQ(host.Calls.size(), 2u);
  EXPECT_EQ(host.Calls[0].Method, "uiEvent");
  EXPECT_EQ(host.Calls[0].Args, (std::vector<std::string>{"ui_list", "Item"}));
  EXPECT_EQ(host.Calls[1].Args, (std::vector<std::string>{"ui_list", "GetBtn"}));
}

TEST_F(UIManagerTest, ListEntriesReportTheirButtonsUnderTheirOwnName) {
  auto* item = engine::GameObject::Create("TaskGridItem(Clone)", canvas);
  auto* go = engine::GameObject::Create("GotoButton", item)->AddComponent<engine::Button>();
  // The button is already in place when this component is added. No AddEventButton call is made
  // here, so the component does the hooking up itself.
  item->AddComponent<UIItemBase>();
  go->Click();
  ASSERT_EQ(host.Calls.size(), 1u);
  EXPECT_EQ(host.Calls[0].Args, (std::vector<std::string>{"TaskGridItem", "GotoButton"}));
}

TEST_F(UIManagerTest, TraverseVisitsParentsBeforeChildrenInOrder) {
  auto* root = engine::GameObject::Create("root");
  auto* a = engine::GameObject::Create("a", root);
  // An inactive object is still visited. The walk goes to the bottom of one branch before the
  // next, so a1 comes before b.
  engine::GameObject::Create("a1", a)->SetActive(false);
  engine::GameObject::Create("b", root);
  std::vector<std::string> visited;
  UIManager::Traverse(root, [&](engine::GameObject* object) { visited.push_back(object->Name()); });
  EXPECT_EQ(visited, (std::vector<std::string>{"root", "a", "a1", "b"}));
  UIManager::Traverse(nullptr, [&](engine::GameObject*) { FAIL() << "visited nothing"; });
}

TEST(UIArgs, ReadsValuesByPositionAndType) {
  enum class Kind { First = 1, Second = 2 };
  UIArgs args{5, Kind::Second, std::string("x"), 2.5f};
  EXPECT_EQ(ArgAt<int>(args, 0), 5);
  // Numbers convert between widths: the int 5 reads as a 64-bit value and the float 2.5 as a
  // double. A number does not turn into a string, though, and a position past the end gives an
  // empty result or the caller's default.
  EXPECT_EQ(ArgAt<int64_t>(args, 0), 5);
  EXPECT_EQ(ArgAt<Kind>(args, 1), Kind::Second);
  EXPECT_EQ(ArgAt<std::string>(args, 2), "x");
  EXPECT_EQ(ArgAt<double>(args, 3), 2.5);
  EXPECT_EQ(ArgAt<std::string>(args, 0), std::nullopt);
  EXPECT_EQ(ArgAt<int>(args, 9), std::nullopt);
  EXPECT_EQ(ArgOr<int>(args, 9, -1), -1);
}

TEST_F(UIManagerTest, APlainLambdaIsACallbackAndAnArgumentOfAnotherTypeIsLogged) {
  int called = 0;
  engine::LogCapture log;
  manager->ShowUI("A", {[&called] { ++called; }, std::string("seven")});
  const UIArgs& args = Probe("A")->Entered.back();
  auto callback = ArgAt<std::function<void()>>(args, 0);
  // Two things can be empty here: the optional, if the argument did not match, and the function
  // inside it.
  ASSERT_TRUE(callback && *callback);
  (*callback)();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(log.Count("argument"), 0);

  // The argument exists but is a string, so the default is returned and the log names the view,
  // the position and both types.
  EXPECT_EQ(ArgOr<int>(args, 1, -1), -1);
  EXPECT_TRUE(log.Contains("A: argument 1 is std::__cxx11::basic_string<char"));
  EXPECT_TRUE(log.Contains(", not int; its default is used"));
  EXPECT_EQ(ArgOr<int>(args, 5, -1), -1);  // a missing argument is no mistake
  // The count is still 1 after the read at position 5, so a missing argument added no line.
  EXPECT_EQ(log.Count("argument"), 1);
}

}  // namespace
