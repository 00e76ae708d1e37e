/*
 * Reduces SDL mouse events to one pointer's press, move, release and cancel, and lets a script
 * produce such events itself. Scripted input is queued in window coordinates and takes effect only
 * when the event loop hands it to the handler, which converts it back to screen pixels.
 */
#include "app/sdl_pointer.h"

#include "engine/input/pointer_input.h"

namespace zorvik::app {

void MouseInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      _down = true;
      engine::PointerInput::Press(_window.ToScreen(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Motion without a held left button is dropped, so the engine sees moves only within a
      // press.
      if (_down) engine::PointerInput::Move(_window.ToScreen(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !_down) return;
      _down = false;
      engine::PointerInput::Release(_window.ToScreen(event.button.x, event.button.y));
      break;
    case SDL_WINDOWEVENT:
      // The release may never arrive once focus is lost, so the press is cancelled; a late
      // button-up is then ignored because _down is false.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _down) {
        _down = false;
        engine::PointerInput::Cancel();
      }
      break;
    default:
      break;
  }
}

void ScriptActions::BackKey() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = _window.Id();
  event.key.keysym.sym = SDLK_ESCAPE;
  event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  // SDL copies the event into its queue, so a local one is enough.
  SDL_PushEvent(&event);
}

void ScriptActions::Push(Uint32 type, engine::Vec2 screen) {
  SDL_Point at = _window.FromScreen(screen);
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = _window.Id();
    event.motion.x = at.x;
    event.motion.y = at.y;
    event.motion.state = SDL_BUTTON_LMASK;
  } else {
    event.button.windowID = _window.Id();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
  }
  SDL_PushEvent(&event);
}

}  // namespace zorvik::app
