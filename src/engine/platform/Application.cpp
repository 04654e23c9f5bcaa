/*
 * Owns the SDL window and renderer and runs the frame loop around the Director. init() must
 * succeed before a frame is run, since input, drawing and the canvas size depend on what it
 * creates. Each frame drains SDL's events into the Director, updates it, draws it and presents the
 * result; advance() repeats the input and update steps and draws once at the end. Positions from
 * SDL are turned into canvas units, whose y axis points up.
 */
#include "engine/platform/Application.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/input/TextInput.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/text/Font.h"

namespace eng {

namespace {
constexpr float kFrame = 1.f / 60;
constexpr float kMaxFrameStep = 0.1f;  // a stalled frame never jumps game time far
constexpr float kWindowFill = 0.9f;    // of the monitor's usable height
// Fingers get ids from 1 up in handle(), which leaves 0 to the mouse.
constexpr int kMouseTouchId = 0;
constexpr const char* kNoDisplay = "no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?)";

// A variable that is set but empty counts as not set.
bool isSet(const char* name) {
  const char* value = SDL_getenv(name);
  return value && *value;
}

// Asked before SDL tries its drivers, which would each complain in their own words.
bool displayNamed() { return isSet("SDL_VIDEODRIVER") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"); }

// SDL falls back to drivers that show nothing when no display answers; a window there would
// run unseen, unless the stand-in was asked for by name.
bool hasRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (isSet("SDL_VIDEODRIVER")) return true;
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

Application& Application::get() {
  static Application app;
  return app;
}

bool Application::init(const AppOptions& options, std::string& error) {
  options_ = options;
  if (!options.headless && !displayNamed()) {
    error = kNoDisplay;
    return false;
  }
  // The program decides what a termination signal does (process/Signals.h); SDL's own handler
  // would only queue a quit that a long loop never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a display: ") + SDL_GetError();
    return false;
  }
  // SDL has picked its driver only after SDL_Init, so this second check cannot be made earlier.
  if (!options.headless && !hasRealDisplay()) {
    error = kNoDisplay;
    SDL_Quit();
    return false;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  int w = options.width, h = options.height;
  // If either side is missing, both are worked out, and a single given side is ignored.
  if (w <= 0 || h <= 0) {
    SDL_Rect usable{0, 0, 540, 1170};
    if (options.headless || SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 540, 1170};
    h = std::max(480, static_cast<int>(static_cast<float>(usable.h) * (options.headless ? 1.f : kWindowFill)));
    // Keeps the 1080 by 2340 shape: a usable height of 1040 gives h = 936 and w = 432, while
    // headless the fixed 1170 gives 540.
    w = h * 1080 / 2340;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Replaces the flags rather than adding to them, so a headless window is neither resizable nor
  // high-DPI.
  if (options.headless) flags = SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  sdl_ = SDL_CreateRenderer(window_, -1, options.headless ? 0 : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Where no accelerated renderer can be made, drawing falls back to software before init() gives
  // up.
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  renderer_ = std::make_unique<Renderer>(sdl_);
  TextureCache::get().setRenderer(sdl_);
  FontLibrary::get().setRenderer(sdl_);
  // Brings SDL in line with textInputOn_, which starts false; pollEvents() acts only on changes
  // from there.
  SDL_StopTextInput();
  // Sets the first canvas; later ones follow from size events.
  refit();
  return true;
}

// The order matters: the caches are emptied while the renderer still exists, because SDL frees a
// renderer's textures along with it, and the renderer goes before its window.
void Application::shutdown() {
  Director::get().reset();
  TextureCache::get().clear();
  FontLibrary::get().dropGlyphs();
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  sdl_ = nullptr;
  window_ = nullptr;
  IMG_Quit();
  SDL_Quit();
}

void Application::refit() {
  int pw = 0, ph = 0;
  // Measured in pixels, which on a high-DPI display can be more than the window's own size.
  SDL_GetRendererOutputSize(sdl_, &pw, &ph);
  Director::get().setCanvas(Canvas::fit(pw, ph));
}

// Window units become pixels, then canvas units, with y turned to count from the bottom. With a
// 540 by 1170 window, 1080 by 2340 pixels and a scale of 2, the point (270, 117) is pixel (540,
// 234) and canvas (270, 1053).
Vec2 Application::toCanvas(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Canvas& c = Director::get().canvas();
  const float px = static_cast<float>(x) * static_cast<float>(c.pixelWidth) / static_cast<float>(std::max(1, ww));
  const float py = static_cast<float>(y) * static_cast<float>(c.pixelHeight) / static_cast<float>(std::max(1, wh));
  return {px / c.scale, (static_cast<float>(c.pixelHeight) - py) / c.scale};
}

void Application::handle(const SDL_Event& e) {
  Director& d = Director::get();
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches; they are skipped here because the finger
      // events below already deliver them.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = true;
        d.touch(TouchPhase::Began, kMouseTouchId, toCanvas(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID) d.touch(TouchPhase::Moved, kMouseTouchId, toCanvas(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // Needs a press that was accepted above, so a stray release sends no Ended.
      if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        d.touch(TouchPhase::Ended, kMouseTouchId, toCanvas(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      d.wheel(toCanvas(mx, my), e.wheel.preciseY);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Canvas& c = d.canvas();
      // Finger positions run from 0 to 1 across the window, so they scale by the canvas size
      // directly. On a canvas 2000 high, y = 0.25 from the top becomes 1500 from the bottom.
      const Vec2 at{e.tfinger.x * c.width, (1 - e.tfinger.y) * c.height};
      // Folds SDL's wide finger ids into a small range above the mouse's 0: 2005 becomes 6.
      const int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      d.touch(phase, id, at);
      break;
    }
    case SDL_TEXTINPUT:
      // The target is null while no input box has the focus, and the text is then dropped.
      if (auto* t = d.textInput()) t->insertText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      if (auto* t = d.textInput()) t->setComposition(e.edit.text);
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = e.key.keysym.sym;
      auto* t = d.textInput();
      // Comes first, so Escape and the back key go to the Director even while a box has the focus.
      if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) d.pressBack();
      else if (t && key == SDLK_BACKSPACE) t->deleteBackward();
      else if (t && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) t->submit();
      else if (t && key == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) && pasteText) t->insertText(pasteText());
      else if (t && key == SDLK_PASTE && pasteText) t->insertText(pasteText());
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refit();
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && onBackground) onBackground();
      if (e.window.event == SDL_WINDOWEVENT_RESTORED && onForeground) onForeground();
      break;
    // Mobile systems announce the change with these events, desktop windows with the minimise and
    // restore events above.
    case SDL_APP_WILLENTERBACKGROUND:
      if (onBackground) onBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (onForeground) onForeground();
      break;
    default: break;
  }
}

void Application::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  // The on-screen keyboard and IME follow the focused input box.
  TextInputTarget* target = Director::get().textInput();
  const bool wantText = target != nullptr;
  // Compared only, never followed: a new box asks for the candidates to move beside it.
  if (target && target != placedFor_) placeInputMethod(target->inputArea());
  // Also stored when null, so a box that loses the focus and gets it back is placed again.
  placedFor_ = target;
  // SDL is told only when the wish changes, not every frame.
  if (wantText != textInputOn_) {
    textInputOn_ = wantText;
    if (wantText) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
}

// The reverse of toCanvas(), for a rectangle. SDL wants the upper edge measured from the window's
// top: with a factor of 1 and a window 1170 high, an area whose top is at 200 starts at y = 970.
void Application::placeInputMethod(const Rect& canvasArea) {
  if (canvasArea.w <= 0 || !window_) return;
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Canvas& c = Director::get().canvas();
  const float toWindowX = c.scale * static_cast<float>(ww) / static_cast<float>(std::max(1, c.pixelWidth));
  const float toWindowY = c.scale * static_cast<float>(wh) / static_cast<float>(std::max(1, c.pixelHeight));
  SDL_Rect r{static_cast<int>(canvasArea.x * toWindowX),
             static_cast<int>(static_cast<float>(wh) - canvasArea.top() * toWindowY),
             static_cast<int>(canvasArea.w * toWindowX), static_cast<int>(canvasArea.h * toWindowY)};
  SDL_SetTextInputRect(&r);
}

void Application::frame(float dt) {
  pollEvents();
  Director::get().update(dt);
  Director::get().render(*renderer_);
  present();
}

void Application::present() {
  SDL_RenderPresent(sdl_);
  // A hidden offscreen window has no swap to pace it: a software driver would queue frame after
  // frame, each holding its drawing and the textures it read, and grow by hundreds of megabytes
  // when its threads fall behind. Reading one pixel back waits until this frame is drawn.
  if (options_.headless) {
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    // The 4 is the pitch of a row that holds one four-byte pixel.
    SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
  }
}

void Application::run() {
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!quit_ && !Director::get().ended()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // After a stall of 2 seconds the game moves on by 0.1; a frame of 16 ms passes unchanged.
    const float dt = std::min(kMaxFrameStep, static_cast<float>(static_cast<double>(now - last) / freq));
    last = now;
    frame(dt);
    // With no display to wait for, this delay keeps the loop near 60 frames a second.
    if (options_.headless) SDL_Delay(16);
  }
}

void Application::requestQuit() {
  // Goes through SDL's event queue, which other threads may push to, so quit_ is written only by
  // handle().
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

void Application::advance(float seconds) {
  // Rounds to the nearest whole frame, with at least one: 0.5 seconds gives 30 frames, and 0 gives
  // 1.
  int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
  for (int i = 0; i < frames && !Director::get().ended(); ++i) {
    pollEvents();
    Director::get().update(kFrame);
  }
  Director::get().render(*renderer_);
  // Presenting hands the queued drawing to the driver; without it the queue grows every frame.
  present();
}

bool Application::screenshot(const std::string& pngPath) {
  // Drawn afresh and read back before any present, as the back buffer's content is not kept after
  // presenting.
  Director::get().render(*renderer_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return false;
  const bool read = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ABGR8888, s->pixels, s->pitch) == 0;
  // Saves only what was really read; the surface is freed whether or not either step worked.
  const bool saved = read && IMG_SavePNG(s, pngPath.c_str()) == 0;
  SDL_FreeSurface(s);
  return saved;
}

}  // namespace eng
