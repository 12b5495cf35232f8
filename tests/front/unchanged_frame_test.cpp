// The window draws a frame only where its picture changed: whatever a player
// could see change makes the next frame draw, a world that steps on without
// a visible change draws nothing, and a picture drawn in parts is the one
// a whole drawing makes, masks, turned and mirrored pictures and pictures
// made at run time included.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/front/scene_renderer.h"
#include "app/front/sdl_ptr.h"
#include "engine/material.h"
#include "engine/particles.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "tests/front/front_world.h"

namespace front::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

class UnchangedFrame : public FrontWorld {
 protected:
  UnchangedFrame() {
    write_sheet("red", 1, 1, {{220, 30, 30, 255}});
    hero = sprite("hero", {0, 0, 0}, "red");
    eng::Object* label = world.create_object("label");
    label->add_component<eng::RectTransform>()->size_delta = {120, 30};
    text = label->add_component<eng::Text>();
    text->text = "Episode 1";
    eng::Object* sparks = world.create_object("sparks");
    emitter = sparks->add_component<eng::ParticleEmitter>();
    emitter->lifetime = 0.5f;
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    scene = std::make_unique<SceneRenderer>(renderer.get(), assets.root().string());
  }

  // One frame of the window: the world steps, the frame is drawn if it changed.
  bool frame() {
    world.step(kFrame);
    return scene->draw_changes(world, true).w > 0;
  }

  // The pixels the window shows, opaque.
  eng::Picture shown() const {
    eng::Picture out = eng::Picture::filled(kWidth, kHeight);
    SDL_ConvertPixels(kWidth, kHeight, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, out.rgba.data(), kWidth * 4);
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
  }

  // How many pixels differ from the picture drawn whole.
  int pixels_off_the_whole_picture() {
    const eng::Picture whole = draw();
    const eng::Picture part = shown();
    int off = 0;
    for (size_t i = 0; i < whole.rgba.size(); ++i) off += whole.rgba[i] != part.rgba[i];
    return off;
  }

  eng::Renderer* hero = nullptr;
  eng::Text* text = nullptr;
  eng::ParticleEmitter* emitter = nullptr;
  SurfacePtr surface;
  RendererPtr renderer;
  std::unique_ptr<SceneRenderer> scene;
};

TEST_F(UnchangedFrame, AStillWorldDrawsOnlyItsFirstFrame) {
  ASSERT_TRUE(renderer);
  EXPECT_TRUE(frame());
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(frame()) << "frame " << i;
  EXPECT_EQ(world.time().frame, 31u);  // the world stepped every frame
}

TEST_F(UnchangedFrame, WhatAPlayerSeesChangeDrawsTheNextFrame) {
  const struct {
    const char* change;
    std::function<void()> make;
  } cases[] = {
      {"the hero moves", [&] { hero->object()->parent()->set_position({0.5f, 0, 0}); }},
      {"its sheet's tile changes", [&] { material("hero").main_texture_offset = {0.5f, 0}; }},
      {"its colour fades", [&] { material("hero").set_colour(eng::Material::kColour, {1, 1, 1, 0.5f}); }},
      {"a text changes", [&] { text->text = "Episode 2"; }},
      {"a text's colour changes", [&] { text->colour = {1, 0, 0, 1}; }},
      {"the background changes", [&] { camera->background = {0.3f, 0.1f, 0.1f, 1}; }},
      {"the window is resized", [&] { world.screen().width = kWidth - 20; }},
      {"the window's pixels were lost", [&] { scene->forget_shown_picture(); }},
      {"sparks fly", [&] { emitter->emit(3); }},  // last: they live on
  };
  ASSERT_TRUE(renderer);
  frame();
  for (const auto& c : cases) {
    ASSERT_FALSE(frame()) << "before " << c.change;
    c.make();
    EXPECT_TRUE(frame()) << c.change;
  }
}

TEST_F(UnchangedFrame, LivingSparksDrawEveryFrameUntilTheyDie) {
  ASSERT_TRUE(renderer);
  frame();
  emitter->emit(5);
  int drawn = 0;
  for (int i = 0; i < 60; ++i) drawn += frame();
  // Half a second of sparks, then the picture stands still again.
  EXPECT_GE(drawn, 25);
  EXPECT_LE(drawn, 35);
  EXPECT_FALSE(frame());
}

TEST_F(UnchangedFrame, APictureDrawnInPartsIsTheWholePicture) {
  ASSERT_TRUE(renderer);
  write_sheet("blue", 1, 1, {{30, 30, 220, 255}});
  eng::Renderer* other = sprite("other", {1, 0, 1}, "blue");
  frame();
  emitter->emit(20);
  for (int i = 0; i < 40; ++i) {
    hero->object()->parent()->set_position({0.05f * static_cast<float>(i), 0, 0});
    if (i == 10) text->text = "Episode 2";
    if (i == 20) other->object()->parent()->set_active(false);
    if (i == 30) emitter->emit(5);
    frame();
    ASSERT_EQ(pixels_off_the_whole_picture(), 0) << "frame " << i;
  }
}

// A mask's clip and a turned picture reach past the commands that draw
// them; a photo replaced may get the old one's texture address.
TEST_F(UnchangedFrame, MaskedTurnedAndReplacedPicturesDrawnInPartsAreTheWholePicture) {
  ASSERT_TRUE(renderer);
  write_sheet("halves", 2, 1, {{255, 0, 0, 255}, {0, 0, 255, 255}});
  auto ui_image = [&](const std::string& name, eng::Vec2 size, eng::Object* parent) {
    eng::Object* o = world.create_object(name, parent);
    o->add_component<eng::RectTransform>()->size_delta = size;
    auto* image = o->add_component<eng::Image>();
    image->set_sprite(name == "photo" ? "photo" : "halves");
    return image;
  };
  eng::Image* window = ui_image("window", {60, 60}, nullptr);
  window->colour = {0, 0, 0, 0};
  window->object()->add_component<eng::RectMask>();
  eng::Image* arm = ui_image("arm", {100, 30}, window->object());
  eng::Image* photo = ui_image("photo", {30, 30}, nullptr);
  photo->object()->set_local_position({90, 0, 0});
  eng::Material& album = material("photo");
  auto snap = [&](eng::Rgba colour) {
    album.picture = std::make_shared<const eng::Picture>(eng::Picture::filled(4, 4, colour));
  };
  snap({0, 200, 0, 255});
  const std::function<void()> steps[] = {
      [&] { window->object()->set_local_position({-50, 20, 0}); },
      [&] { window->object()->get_component<eng::RectTransform>()->size_delta = {40, 40}; },  // the clip alone
      [&] { arm->object()->set_local_rotation({0, 0, 30}); },
      [&] { arm->object()->set_local_rotation({0, 0, 75}); },
      [&] { arm->object()->set_local_scale({-1, 1, 1}); },
      [&] { snap({200, 0, 200, 255}); },
      [&] { snap({0, 0, 200, 255}); },
      [&] { window->object()->set_active(false); },
      [&] { window->object()->set_active(true); },
  };
  frame();
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i]();
    EXPECT_TRUE(frame()) << "step " << i;
    ASSERT_EQ(pixels_off_the_whole_picture(), 0) << "step " << i;
    EXPECT_FALSE(frame()) << "after step " << i;
  }
}

}  // namespace
}  // namespace front::testing
