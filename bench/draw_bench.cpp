// Drawing one frame on the software renderer: a 20 by 30 board with 150
// objects and 500 particles at 1280 x 720, as the window and screenshots
// draw it. A frame must stay within 4 ms. A frame the window finds
// unchanged (recorded and compared, not drawn) must cost a small part of that.

#include <benchmark/benchmark.h>

#include "app/front/board.h"
#include "app/front/scene_renderer.h"
#include "app/front/screenshot.h"
#include "app/front/sdl_ptr.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/particles.h"
#include "engine/platform.h"
#include "engine/world.h"

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 30;
constexpr int kObjects = 150;
constexpr int kParticles = 500;
constexpr const char* kSheets[] = {"wall", "box", "hero", "coin", "door"};

void build_level(eng::World& world) {
  world.screen().width = 1280;
  world.screen().height = 720;
  eng::Object* cam = world.create_object("camera");
  cam->set_position({kColumns * 0.5f, 10, kRows * 0.5f});
  cam->add_component<eng::Camera>();
  front::set_board_finder([](eng::World&) { return front::BoardArea{{0, 0, 0}, kColumns, kRows}; });
  world.materials().get_or_create("back").set_colour(eng::Material::kColour, {0.93f, 0.86f, 0.7f, 1});
  for (int i = 0; i < kObjects; ++i) {
    const char* sheet = kSheets[i % 5];
    eng::Object* o = world.create_object(sheet);
    // Spread over the whole board, visible or not, as a level places them.
    o->set_position({static_cast<float>((i * 7) % kColumns), 0, static_cast<float>((i * 11) % kRows)});
    if (i % 4 == 0) o->set_local_scale({-1, 1, 1});
    auto* r = world.create_object("sprite", o)->add_component<eng::Renderer>();
    r->sprite = sheet;
    r->tiles = {4, 4};
    r->set_material(sheet);
  }
  eng::Object* sparks = world.create_object("bang");
  sparks->set_position({kColumns * 0.5f, 0.5f, kRows * 0.5f});
  auto* emitter = sparks->add_component<eng::ParticleEmitter>();
  emitter->max_particles = kParticles;
  emitter->size = 0.3f;
  emitter->emit(kParticles);
  world.step(0.1f);  // spread the burst out
}

void BM_DrawFrame(benchmark::State& state) {
  eng::World world;
  build_level(world);
  front::Offscreen target(1280, 720);
  if (!target.ready()) {
    state.SkipWithError("no software renderer");
    return;
  }
  for (auto _ : state) target.draw(world);
  front::set_board_finder({});
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

void BM_UnchangedFrame(benchmark::State& state) {
  eng::World world;
  build_level(world);
  front::use_dummy_video_without_display();
  front::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888));
  front::RendererPtr renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  front::SceneRenderer scene(renderer.get(), front::default_asset_dir());
  scene.draw(world);
  for (auto _ : state)
    if (scene.draw_changes(world, true).w > 0) state.SkipWithError("a still world drew a frame");
  front::set_board_finder({});
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
