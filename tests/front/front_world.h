#pragma once
// A small world to draw offscreen: a camera over the ground, objects with
// renderers, and sprite sheets written into a scratch asset folder.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/front/board.h"
#include "app/front/screenshot.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/png.h"
#include "engine/world.h"
#include "tests/engine/scratch_dir.h"

namespace front::testing {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr eng::Color kBackground{0.1f, 0.1f, 0.2f, 1};

inline eng::Rgba rgba(eng::Color c) {
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(eng::clamp01(v) * 255)); };
  return {b(c.r), b(c.g), b(c.b), 255};
}

// Channel by channel within `tolerance`, alpha ignored.
inline bool near(eng::Rgba a, eng::Rgba b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string describe(eng::Rgba c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class FrontWorld : public ::testing::Test {
 protected:
  FrontWorld() {
    world.screen().width = kWidth;
    world.screen().height = kHeight;
    std::filesystem::create_directories(assets.path("sprites"));
    camera = world.create_object("camera")->add_component<eng::Camera>();
    camera->view_height = 6;
    camera->background = kBackground;
  }
  ~FrontWorld() override { set_board_finder({}); }

  // An object standing at `pos` whose child "sprite" carries the renderer,
  // as the game's templates build them.
  eng::Renderer* sprite(const std::string& name, eng::Vec3 pos, const std::string& sheet,
                        const std::string& material = {}) {
    eng::Object* root = world.create_object(name);
    root->set_position(pos);
    eng::Object* child = world.create_object("sprite", root);
    auto* r = child->add_component<eng::Renderer>();
    r->sprite = sheet;
    r->set_material(material.empty() ? name : material);
    return r;
  }

  // A sheet of `columns` x `rows` tiles of `side` pixels, each one colour.
  void write_sheet(const std::string& name, int columns, int rows, std::initializer_list<eng::Rgba> tiles,
                   int side = 8) {
    eng::Picture p = eng::Picture::filled(columns * side, rows * side);
    auto tile = tiles.begin();
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c, ++tile)
        for (int y = 0; y < side; ++y)
          for (int x = 0; x < side; ++x) p.set_pixel(c * side + x, r * side + y, *tile);
    ASSERT_TRUE(eng::save_png(assets.path("sprites/" + name + ".png"), p));
  }

  eng::Material& material(const std::string& name) { return world.materials().get_or_create(name); }

  eng::Picture draw() {
    Offscreen target(kWidth, kHeight, assets.root().string());
    EXPECT_TRUE(target.ready());
    target.draw(world);
    return target.picture();
  }

  // Where a world point lands in the picture.
  eng::Vec2 at(eng::Vec3 p) const { return camera->world_to_screen(p); }
  static eng::Rgba pixel(const eng::Picture& p, eng::Vec2 s) {
    return p.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  eng::World world;
  eng::test_support::ScratchDir assets;
  eng::Camera* camera = nullptr;
};

}  // namespace front::testing
