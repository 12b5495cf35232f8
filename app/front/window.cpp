#include "app/front/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/front/audio_out.h"
#include "app/front/frame_pacer.h"
#include "app/front/input_feed.h"
#include "app/front/pad_feed.h"
#include "app/front/scene_renderer.h"
#include "app/front/screenshot.h"
#include "app/front/sdl_ptr.h"
#include "app/front/test_pad.h"
#include "app/front/window_icon.h"
#include "app/front/window_renderer.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/world.h"

namespace front {

namespace {

// The pace when the game asks for none.
constexpr int kDefaultFrameRate = 60;
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

class WindowLoop {
 public:
  WindowLoop(eng::World& world, const WindowOptions& options) : world_(world), options_(options) {}

  int run() {
    if (!open()) return 1;
    install_camera_render_hook();
    SceneRenderer scene(renderer_->get(), options_.asset_dir);
    scene_ = &scene;
    AudioOut audio(options_.asset_dir);
    audio_ = &audio;
    PadFeed pads;
    pads_ = &pads;
    TestPad test_pad;
    Uint64 last = SDL_GetPerformanceCounter();
    FramePacer pacer(seconds(last));
    for (long frame = 0; options_.max_frames <= 0 || frame < options_.max_frames; ++frame) {
      test_pad.run(frame);
      if (!handle_events()) {
        leave();
        break;
      }
      if (world_.app().quit_requested) break;
      follow_full_screen();
      measure_screen();
      const Uint64 now = SDL_GetPerformanceCounter();
      const float dt = std::min(static_cast<float>(seconds(now - last)), world_.screen().max_frame_step);
      last = now;
      world_.step(dt);
      audio.update(world_);
      if (const SDL_Rect area = draw(scene); area.w > 0) renderer_->present(area);
      sleep(pacer.wait_after_frame(seconds(SDL_GetPerformanceCounter()), frame_rate()));
    }
    eng::Camera::set_render_hook({});
    audio_ = nullptr;
    pads_ = nullptr;
    scene_ = nullptr;
    return 0;
  }

  ~WindowLoop() {
    renderer_.reset();
    window_.reset();
    if (pads_ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (video_ready_) SDL_QuitSubSystem(kSubsystems);
  }

 private:
  bool open() {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
      std::fprintf(stderr, "grimstep: no video: %s\n", SDL_GetError());
      return false;
    }
    video_ready_ = true;
    // Without controller support the game still plays by keys and mouse.
    // SDL reads its mapping database and SDL_GAMECONTROLLERCONFIG here.
    pads_ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // The player's remembered choice, or the caller's.
    if (options_.fullscreen) world_.screen().full_screen = true;
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (world_.screen().full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, flags));
    if (!window_) {
      std::fprintf(stderr, "grimstep: no window: %s\n", SDL_GetError());
      return false;
    }
    set_window_icon(window_.get(), options_.asset_dir);
    renderer_.emplace(window_.get(), vsync_wanted());
    if (!renderer_->get()) {
      std::fprintf(stderr, "grimstep: no renderer: %s\n", SDL_GetError());
      return false;
    }
    measure_screen();
    return true;
  }

  // The engine's screen is the renderer's pixels, which outnumber the
  // window's coordinates on high-density displays.
  void measure_screen() {
    int pixels_w = 0, pixels_h = 0, window_w = 0, window_h = 0;
    SDL_GetRendererOutputSize(renderer_->get(), &pixels_w, &pixels_h);
    SDL_GetWindowSize(window_.get(), &window_w, &window_h);
    eng::Screen& screen = world_.screen();
    screen.width = std::max(pixels_w, 1);
    screen.height = std::max(pixels_h, 1);
    screen.dpi_scale = window_w > 0 ? static_cast<float>(pixels_w) / static_cast<float>(window_w) : 1;
    input_.set_screen_size(screen.width, screen.height);
    input_.set_pixel_scale(screen.dpi_scale, window_h > 0 ? static_cast<float>(pixels_h) / window_h : 1);
  }

  // False once the window is closed.
  bool handle_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return false;
      if (e.type == SDL_WINDOWEVENT) {
        handle_window_event(e.window);
      } else if (is_fullscreen_switch(e)) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) switch_fullscreen();
      } else if (!pads_->feed(e, world_.input())) {
        input_.feed(e, world_.input());
      }
    }
    return true;
  }

  void handle_window_event(const SDL_WindowEvent& w) {
    // The window's pixels may be gone; the next frame draws them anew.
    if (scene_ && (w.event == SDL_WINDOWEVENT_EXPOSED || w.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   w.event == SDL_WINDOWEVENT_SHOWN || w.event == SDL_WINDOWEVENT_RESTORED))
      scene_->forget_shown_picture();
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      world_.input().release_all();
      input_.clear();
      world_.set_focus(false);
      if (audio_) audio_->set_paused(true);
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
      world_.set_focus(true);
      if (audio_) audio_->set_paused(false);
    }
  }

  // The window's close button: the game leaves the foreground, which makes
  // it save, as when a phone sends it to the background, and then ends.
  void leave() {
    world_.input().release_all();
    world_.set_focus(false);
  }

  static bool is_fullscreen_switch(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
  }

  // F11 changes the wish the settings hold too, so the game remembers it.
  void switch_fullscreen() { world_.screen().full_screen = !world_.screen().full_screen; }

  // The window fills the screen while the game wishes it (the settings' switch, F11).
  void follow_full_screen() {
    const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (full != world_.screen().full_screen)
      SDL_SetWindowFullscreen(window_.get(), world_.screen().full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  // Draws the frame where its picture changed, all of every frame when
  // tuning; returns the part drawn.
  SDL_Rect draw(SceneRenderer& scene) {
    if (!tuning()) return scene.draw_changes(world_, renderer_->keeps_pixels());
    scene.draw(world_);
    return {0, 0, world_.screen().width, world_.screen().height};
  }

  int frame_rate() const {
    const int wanted = world_.screen().target_frame_rate;
    return wanted > 0 ? wanted : kDefaultFrameRate;
  }

  // A pace above the usual one is a tuning run with the frame-rate
  // counter: then every frame is drawn, so the counter tells what drawing
  // costs.
  bool tuning() const { return frame_rate() > kDefaultFrameRate; }

  // The display's refresh keeps the pace when it is at least as fast as
  // the game's (a faster one only holds each frame to a refresh, against
  // tearing). A display of unknown rate, or a slower one, is left to the
  // pacer's sleep.
  bool vsync_wanted() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return false;
    return mode.refresh_rate > 0 && mode.refresh_rate + 1 >= frame_rate();
  }

  static double seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
  }

  // Sleeps without spinning; the pacer's deadlines absorb the oversleep.
  static void sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }

  eng::World& world_;
  const WindowOptions& options_;
  bool video_ready_ = false;
  bool pads_ready_ = false;
  WindowPtr window_;
  std::optional<WindowRenderer> renderer_;
  InputFeed input_;
  AudioOut* audio_ = nullptr;
  PadFeed* pads_ = nullptr;
  SceneRenderer* scene_ = nullptr;
};

}  // namespace

int run_window(eng::World& world, const WindowOptions& options) { return WindowLoop(world, options).run(); }

}  // namespace front
