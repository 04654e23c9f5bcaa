// The window, the renderer and the frame loop; turns SDL's input into touches, wheel, text and keys.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Types.h"
#include "engine/render/Renderer.h"

namespace eng {

struct AppOptions {
  std::string title = "cardduel";
  int width = 0;  // pixels; 0 fits a portrait window to the monitor
  int height = 0;
  bool headless = false;  // no real display: an offscreen window of the given size
};

class Application {
 public:
  static Application& get();

  // Opens the window and the renderer. On failure, `error` holds one line for the user.
  bool init(const AppOptions& options, std::string& error);
  void shutdown();

  // Runs in real time until the director ends or the window closes.
  void run();
  // Ends run() at its next frame, as the window's close button does; from any thread.
  void requestQuit();
  // One frame: input, game time `dt`, drawing and presenting.
  void frame(float dt);
  // Game time without waiting, at 60 frames a second (the driver and tests).
  void advance(float seconds);

  bool screenshot(const std::string& pngPath);
  Renderer& renderer() { return *renderer_; }
  SDL_Window* window() const { return window_; }
  bool headless() const { return options_.headless; }

  // Called when the app leaves or returns to the foreground.
  std::function<void()> onBackground;
  std::function<void()> onForeground;
  // Ctrl+V or the paste key: the text to insert (the host's clipboard).
  std::function<std::string()> pasteText;

 private:
  void pollEvents();
  // Shows the drawn frame; headless, also waits until it is drawn.
  void present();
  void handle(const SDL_Event& e);
  void refit();
  Vec2 toCanvas(int x, int y) const;
  // Tells the input method where the focused box is (canvas units).
  void placeInputMethod(const Rect& canvasArea);

  AppOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  bool mouseDown_ = false;
  bool quit_ = false;
  bool textInputOn_ = false;
  const void* placedFor_ = nullptr;  // the input box the input method was last placed beside
};

}  // namespace eng
