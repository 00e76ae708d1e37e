/*
 * Turns the presses, moves and releases of one pointer into calls on the handlers of scene
 * objects. Press, Move and Release find what lies under the pointer through Raycast, which gathers
 * hits from the loaded scenes and takes the topmost; GetEventHandler picks the receiver and
 * Execute calls its handlers. They share one static PointerState, whose data is the very struct
 * the handlers receive, so a change made by a handler is seen by the later steps. Release and
 * Cancel both finish through EndPress.
 */
#include "engine/input/pointer_input.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/guarded_call.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_utility.h"

namespace zorvik::engine {

namespace {

struct PointerState {
  bool pressed = false;
  PointerEventData data;
};

PointerState& State() {
  static PointerState state;
  return state;
}

struct Candidate {
  int sortingOrder = 0;
  int drawIndex = 0;
  GameObject* object = nullptr;
};

// Numbers active objects parents first, with drawIndex running on across roots and scenes, so a
// higher index means drawn later. A canvas hands its sorting order down until another active
// canvas replaces it. Children are tested even when the parent is missed, since they may reach
// outside it.
void CollectTargets(GameObject* object, int sortingOrder, Vec2 screen, int& drawIndex,
                    std::vector<Candidate>& out) {
  if (object->IsDestroyed() || !object->ActiveInHierarchy()) return;
  if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
    sortingOrder = canvas->SortingOrder;
  int index = drawIndex++;
  for (auto* graphic : object->GetComponents<Graphic>()) {
    if (!graphic->RaycastTarget || !graphic->IsActiveAndEnabled()) continue;
    if (RectUtility::RectangleContainsScreenPoint(*object, screen))
      out.push_back({sortingOrder, index, object});
    // The test uses the object's rectangle, so a second graphic on the same object could only
    // repeat the answer.
    break;
  }
  for (GameObject* child : object->Children())
    CollectTargets(child, sortingOrder, screen, drawIndex, out);
}

// Calls every enabled Handler component of the target, not just the first, and returns the target
// if it had one, otherwise null.
template <class Handler, class Call>
GameObject* Execute(GameObject* target, Call call) {
  if (!target || !target->ActiveInHierarchy()) return nullptr;
  Ref<GameObject> guard(target);
  bool handled = false;
  // A handler may add or remove components, so the loop runs over a copy that also keeps them
  // alive; guard stops it once the object itself is gone.
  std::vector<std::shared_ptr<Component>> components = target->Components();
  for (auto& component : components) {
    auto* handler = dynamic_cast<Handler*>(component.get());
    if (!handler || !component->IsActiveAndEnabled()) continue;
    handled = true;
    GuardedCallNamed([&] { return component->HandlerName("pointer handler"); },
                     [&] { call(*handler); });
    if (!guard) break;
  }
  return handled ? target : nullptr;
}

template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* start, Call call) {
  return Execute<Handler>(PointerInput::GetEventHandler<Handler>(start), call);
}

// The press is over: a drag under way ends, and the pointer forgets what it held.
void EndPress(PointerState& state) {
  PointerEventData& data = state.data;
  // The fields are cleared after this call, so OnEndDrag still sees Dragging and PointerDrag.
  if (data.Dragging)
    Execute<IEndDragHandler>(data.PointerDrag.Get(),
                             [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
  state.pressed = false;
  data.Dragging = false;
  data.PointerPress = nullptr;
  data.PointerDrag = nullptr;
}

}  // namespace

std::vector<RaycastResult> PointerInput::RaycastAll(Vec2 screen) {
  std::vector<RaycastResult> results;
  if (!Engine::HasCurrent()) return results;
  std::vector<Candidate> candidates;
  int drawIndex = 0;
  for (Scene* scene : Engine::Current().Scenes().Loaded())
    for (GameObject* root : scene->RootObjects())
      CollectTargets(root, 0, screen, drawIndex, candidates);
  // Order 1 with index 2 comes before order 0 with index 7; within one order the object drawn
  // later wins.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder
                                                             : a.drawIndex > b.drawIndex;
                   });
  for (const Candidate& candidate : candidates) {
    RaycastResult result;
    result.Object = candidate.object;
    RectUtility::ScreenPointToWorldPointInRectangle(*candidate.object, screen,
                                                    result.WorldPosition);
    results.push_back(std::move(result));
  }
  return results;
}

RaycastResult PointerInput::Raycast(Vec2 screen) {
  auto all = RaycastAll(screen);
  return all.empty() ? RaycastResult{} : all.front();
}

bool PointerInput::IsPressed() {
  return State().pressed;
}

Vec2 PointerInput::Position() {
  return State().data.Position;
}

void PointerInput::Press(Vec2 screen) {
  PointerState& state = State();
  // A press that was never released is closed first, so its handlers get their pointer-up before
  // the data is wiped.
  if (state.pressed) Cancel();
  state.data = {};
  PointerEventData& data = state.data;
  data.Position = screen;
  data.PressPosition = screen;
  data.CurrentRaycast = Raycast(screen);
  data.PressRaycast = data.CurrentRaycast;
  data.EligibleForClick = true;
  state.pressed = true;

  GameObject* target = data.CurrentRaycast.Object.Get();
  GameObject* down = ExecuteHierarchy<IPointerDownHandler>(
      target, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
  // An object that handles only clicks is remembered as well, or Release could not click it. The
  // field is set after the down call and is still empty inside OnPointerDown.
  data.PointerPress = down ? down : GetEventHandler<IPointerClickHandler>(target);
  data.PointerDrag = GetEventHandler<IDragHandler>(target);
}

void PointerInput::Move(Vec2 screen) {
  PointerState& state = State();
  PointerEventData& data = state.data;
  data.Delta = screen - data.Position;
  data.Position = screen;
  data.CurrentRaycast = Raycast(screen);
  // Without a press only the position, the delta and the target are kept current.
  if (!state.pressed) return;

  // The distance counts from the press point, not from the last move: after a press at (100, 100),
  // a move to (106, 108) is exactly 10 away and begins the drag. The first OnDrag follows in the
  // same call.
  if (!data.Dragging && data.PointerDrag &&
      (screen - data.PressPosition).Length() >= DragThreshold) {
    data.Dragging = true;
    Execute<IBeginDragHandler>(data.PointerDrag.Get(),
                               [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
    data.EligibleForClick = false;
    // When another object takes the drag, the pressed one gets its pointer-up now and is
    // forgotten, so Release does not send it a second one.
    if (data.PointerPress != data.PointerDrag) {
      Execute<IPointerUpHandler>(data.PointerPress.Get(),
                                 [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
      data.PointerPress = nullptr;
    }
  }
  if (data.Dragging)
    Execute<IDragHandler>(data.PointerDrag.Get(),
                          [&](IDragHandler& handler) { handler.OnDrag(data); });
}

void PointerInput::Release(Vec2 screen) {
  PointerState& state = State();
  if (!state.pressed) return;
  PointerEventData& data = state.data;
  // A release at a new point counts as a last move, which can still begin a drag or deliver its
  // final step. At the same point only the target is looked up again, as the scene may have
  // changed since.
  if (screen != data.Position) {
    Move(screen);
  } else {
    data.Delta = {};
    data.CurrentRaycast = Raycast(screen);
  }

  Execute<IPointerUpHandler>(data.PointerPress.Get(),
                             [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
  // The click handler is sought from what is under the pointer now, so sliding off the pressed
  // object before letting go gives no click.
  GameObject* clickHandler =
      GetEventHandler<IPointerClickHandler>(data.CurrentRaycast.Object.Get());
  if (data.PointerPress && data.PointerPress.Get() == clickHandler && data.EligibleForClick) {
    Execute<IPointerClickHandler>(
        clickHandler, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
  } else if (data.Dragging) {
    // The drop is delivered before OnEndDrag, which EndPress sends.
    ExecuteHierarchy<IDropHandler>(data.CurrentRaycast.Object.Get(),
                                   [&](IDropHandler& handler) { handler.OnDrop(data); });
  }
  EndPress(state);
}

void PointerInput::Cancel() {
  PointerState& state = State();
  if (!state.pressed) return;
  PointerEventData& data = state.data;
  // Cleared before the pointer-up, so its handlers can already see that no click will follow.
  data.EligibleForClick = false;
  Execute<IPointerUpHandler>(data.PointerPress.Get(),
                             [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
  EndPress(state);
}

void PointerInput::Tap(Vec2 screen) {
  Press(screen);
  Release(screen);
}

void PointerInput::Drag(Vec2 from, Vec2 to, int steps) {
  Press(from);
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i) {
    // From (0, 0) to (80, 0) in 8 steps the moves land at x = 10, 20 and so on up to 80, and the
    // first already reaches DragThreshold.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    Move(from + (to - from) * t);
  }
  Release(to);
}

bool PointerInput::TapObject(const GameObject& object) {
  Vec2 point = RectUtility::ScreenCenterOf(object);
  // The hit is judged before the tap, whose handlers may change the scene. The tap is sent even
  // when something else covers the object.
  RaycastResult hit = Raycast(point);
  bool landed = false;
  for (GameObject* at = hit.Object.Get(); at && !landed; at = at->Parent()) landed = at == &object;
  Tap(point);
  return landed;
}

}  // namespace zorvik::engine
