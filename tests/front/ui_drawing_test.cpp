// The UI over the world: images by their rectangles in draw order, button
// tints, partial fills, the fade overlay and text; masks, mirrored images,
// pictures made at run time, and pictures of a part of the UI.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <memory>

#include "app/front/text_renderer.h"
#include "app/front/ui_painter.h"
#include "engine/material.h"
#include "engine/ui_events.h"
#include "engine/ui_picture.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "tests/front/front_world.h"

namespace front::testing {
namespace {

class UiDrawing : public FrontWorld {
 protected:
  // An image of `size` pixels centred `offset` pixels from the centre of
  // its parent (y up, as layout values go).
  eng::Image* image(const std::string& name, eng::Color colour, eng::Vec2 size, eng::Vec2 offset = {},
                    eng::Object* parent = nullptr) {
    eng::Object* o = world.create_object(name, parent);
    auto* rt = o->add_component<eng::RectTransform>();
    rt->size_delta = size;
    o->set_local_position({offset.x, offset.y, 0});
    auto* img = o->add_component<eng::Image>();
    img->colour = colour;
    return img;
  }

  // A label filling a box of 200 by 80 in the middle of the screen.
  eng::Text* label(const std::string& name, const std::string& words, int font_size) {
    eng::Object* o = world.create_object(name);
    o->add_component<eng::RectTransform>()->size_delta = {200, 80};
    auto* text = o->add_component<eng::Text>();
    text->text = words;
    text->font_size = font_size;
    text->alignment = eng::TextAlign::MiddleCenter;
    return text;
  }

  // Width and height of what was drawn over the background.
  static std::pair<int, int> lit_box(const eng::Picture& p) {
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (!near(p.pixel(x, y), rgba(kBackground), 8)) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return {right - left, bottom - top};
  }

  static constexpr eng::Vec2 kCentre{kWidth / 2.0f, kHeight / 2.0f};
};

TEST_F(UiDrawing, ImagesCoverTheWorldInTheirRectangles) {
  write_sheet("red", 1, 1, {{220, 30, 30, 255}});
  sprite("hero", {0, 0, 0}, "red");
  image("panel", {0, 0, 1, 1}, {40, 20});
  const eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, kCentre), {0, 0, 255, 255}));
  EXPECT_TRUE(near(pixel(p, kCentre + eng::Vec2{0, 15}), {220, 30, 30, 255}));  // below the panel: the hero
}

TEST_F(UiDrawing, ChildrenAndLaterSiblingsAreDrawnOnTop) {
  eng::Image* parent = image("parent", {1, 0, 0, 1}, {100, 100});
  image("child", {0, 1, 0, 1}, {20, 20}, {-20, 0}, parent->object());
  image("later", {0, 0, 1, 1}, {20, 20}, {20, 0});
  image("earlier_child_cover", {1, 1, 0, 1}, {10, 10}, {20, 0}, parent->object());
  const eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, kCentre + eng::Vec2{-20, 0}), {0, 255, 0, 255}));
  // The parent's child at the same spot comes before the later root.
  EXPECT_TRUE(near(pixel(p, kCentre + eng::Vec2{20, 0}), {0, 0, 255, 255}));
  EXPECT_TRUE(near(pixel(p, kCentre + eng::Vec2{0, 40}), {255, 0, 0, 255}));
}

TEST_F(UiDrawing, AButtonTintsItsImage) {
  eng::Image* img = image("button", {1, 1, 1, 1}, {40, 40});
  auto* b = img->object()->add_component<eng::Button>();
  b->normal_colour = {1, 0.5f, 0, 1};
  EXPECT_TRUE(near(pixel(draw(), kCentre), {255, 128, 0, 255}));
}

TEST_F(UiDrawing, TheButtonChosenByTheKeysWearsARing) {
  eng::Image* img = image("button", {0, 0, 1, 1}, {40, 40});
  img->object()->add_component<eng::Button>();
  const eng::Vec2 ring = kCentre + eng::Vec2{24, 0};  // 20 to the edge, then the gap
  EXPECT_TRUE(near(pixel(draw(), ring), rgba(kBackground)));
  world.create_object("events")->add_component<eng::EventSystem>()->set_selected(img->object());
  EXPECT_TRUE(near(pixel(draw(), ring), {255, 224, 120, 255}));
}

TEST_F(UiDrawing, AHorizontalFillDrawsTheLeftPart) {
  eng::Image* bar = image("bar", {0, 1, 0, 1}, {100, 10});
  bar->set_fill_amount(0.25f);
  const eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, kCentre + eng::Vec2{-40, 0}), {0, 255, 0, 255}));
  EXPECT_TRUE(near(pixel(p, kCentre + eng::Vec2{-10, 0}), rgba(kBackground)));
}

TEST_F(UiDrawing, ARadialFillDrawsClockwiseFromTheTop) {
  eng::Image* timer = image("timer", {0, 1, 0, 1}, {60, 60});
  timer->fill_method = eng::FillMethod::Radial;
  timer->set_fill_amount(0.25f);
  const eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, kCentre + eng::Vec2{15, -15}), {0, 255, 0, 255}));  // upper right
  EXPECT_TRUE(near(pixel(p, kCentre + eng::Vec2{-15, -15}), rgba(kBackground)));
  EXPECT_TRUE(near(pixel(p, kCentre + eng::Vec2{15, 15}), rgba(kBackground)));
}

TEST_F(UiDrawing, TheFadeOverlayCoversTheWholeScreenAtItsAlpha) {
  image("panel", {1, 1, 1, 1}, {40, 40});
  image(std::string(kFadeOverlayName), {0, 0, 0, 1}, {10, 10});
  eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, {1, 1}), {0, 0, 0, 255}));
  EXPECT_TRUE(near(pixel(p, kCentre), {0, 0, 0, 255}));

  world.main_scene().find_root(std::string(kFadeOverlayName))->get_component<eng::Image>()->colour = {0, 0, 0, 0.5f};
  p = draw();
  EXPECT_TRUE(near(pixel(p, kCentre), {128, 128, 128, 255}, 4)) << describe(pixel(p, kCentre));
}

TEST_F(UiDrawing, TextIsDrawnInItsColourInsideItsBox) {
  if (!std::filesystem::exists(kDefaultFontPath)) GTEST_SKIP() << "no DejaVu font installed";
  eng::Object* o = world.create_object("label");
  auto* rt = o->add_component<eng::RectTransform>();
  rt->size_delta = {200, 40};
  auto* text = o->add_component<eng::Text>();
  text->text = "GRIMSTEP";
  text->font_size = 30;
  text->alignment = eng::TextAlign::MiddleCenter;
  text->colour = {1, 1, 0, 1};
  const eng::Picture p = draw();
  int yellow = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (!near(p.pixel(x, y), {255, 255, 0, 255}, 40)) continue;
      const bool in_box = x >= 60 && x < 260 && y >= 100 && y < 140;
      (in_box ? yellow : outside)++;
    }
  EXPECT_GT(yellow, 100);
  EXPECT_EQ(outside, 0);
}

// A marked text draws what its tags say, never the tags: a size tag draws
// its letters as a text of that size does, a colour tag in that colour.
TEST_F(UiDrawing, SizeAndColourMarkupIsDrawnNotPrinted) {
  if (!std::filesystem::exists(kDefaultFontPath)) GTEST_SKIP() << "no DejaVu font installed";
  eng::Text* text = label("label", "∞", 40);
  const eng::Picture plain = draw();
  text->font_size = 20;
  text->text = "<size=40>∞</size>";
  const eng::Picture marked = draw();
  EXPECT_EQ(lit_box(marked), lit_box(plain));

  text->text = "<color=#ff0000>AB</color>CD";
  const eng::Picture coloured = draw();
  int red = 0, white = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      red += near(coloured.pixel(x, y), {255, 0, 0, 255}, 40) ? 1 : 0;
      white += near(coloured.pixel(x, y), {255, 255, 255, 255}, 40) ? 1 : 0;
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(white, 20);
}

// A marked text's runs are sized by the UI's scale, so one drawn at a
// different scale but the same pixel size is drawn anew, not taken from
// the last frame's texts.
TEST_F(UiDrawing, AMarkedTextFollowsTheUiScaleAtOnePixelSize) {
  if (!std::filesystem::exists(kDefaultFontPath)) GTEST_SKIP() << "no DejaVu font installed";
  eng::Text* text = label("label", "<size=10>∞</size>", 40);
  text->wrap = false;  // else the wider box alone would tell the two apart
  Offscreen target(kWidth, kHeight, assets.root().string());
  target.draw(world);
  const auto small_runs = lit_box(target.picture());
  text->font_size = 20;
  world.screen().ui_scale = 2;  // the same 40 pixels, its run now 20 of them
  target.draw(world);
  const auto large_runs = lit_box(target.picture());
  EXPECT_GT(large_runs.second, small_runs.second);
}

TEST_F(UiDrawing, AMaskKeepsTheChildrenInsideItsRectangle) {
  eng::Image* window = image("window", {0, 0, 0, 0}, {40, 40});
  window->object()->add_component<eng::RectMask>();
  image("view", {0, 1, 0, 1}, {100, 100}, {}, window->object());
  image("after", {0, 0, 1, 1}, {10, 10}, {40, 0});  // outside the mask, not its child
  const eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, kCentre + eng::Vec2{15, 15}), {0, 255, 0, 255}));
  EXPECT_TRUE(near(pixel(p, kCentre + eng::Vec2{25, 0}), rgba(kBackground)));
  EXPECT_TRUE(near(pixel(p, kCentre + eng::Vec2{40, 0}), {0, 0, 255, 255}));
}

// A mask inside a mask it lies wholly outside of shows nothing, rather
// than its children unclipped.
TEST_F(UiDrawing, AMaskOutsideItsOuterMaskShowsNothing) {
  eng::Image* outer = image("outer", {0, 0, 0, 0}, {20, 20});
  outer->object()->add_component<eng::RectMask>();
  eng::Image* inner = image("inner", {0, 0, 0, 0}, {20, 20}, {60, 0}, outer->object());
  inner->object()->add_component<eng::RectMask>();
  image("view", {0, 1, 0, 1}, {200, 200}, {-60, 0}, inner->object());
  const eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, kCentre), rgba(kBackground)));
  EXPECT_TRUE(near(pixel(p, kCentre + eng::Vec2{60, 0}), rgba(kBackground)));
}

TEST_F(UiDrawing, ANegativeXScaleMirrorsTheImage) {
  write_sheet("halves", 2, 1, {{255, 0, 0, 255}, {0, 0, 255, 255}});
  eng::Image* img = image("figure", {1, 1, 1, 1}, {80, 40});
  img->set_sprite("halves");
  EXPECT_TRUE(near(pixel(draw(), kCentre + eng::Vec2{-20, 0}), {255, 0, 0, 255}));
  img->object()->set_local_scale({-1, 1, 1});
  EXPECT_TRUE(near(pixel(draw(), kCentre + eng::Vec2{-20, 0}), {0, 0, 255, 255}));
}

TEST_F(UiDrawing, AMaterialsPictureIsDrawnInsteadOfItsSheetAndFollowsItsChanges) {
  eng::Image* img = image("photo", {1, 1, 1, 1}, {40, 40});
  img->set_sprite("photo");
  eng::Material& m = world.materials().get_or_create("photo");
  m.picture = std::make_shared<const eng::Picture>(eng::Picture::filled(4, 4, {0, 200, 0, 255}));
  Offscreen target(kWidth, kHeight, assets.root().string());
  target.draw(world);
  EXPECT_TRUE(near(pixel(target.picture(), kCentre), {0, 200, 0, 255}));
  m.picture = std::make_shared<const eng::Picture>(eng::Picture::filled(4, 4, {200, 0, 200, 255}));
  target.draw(world);  // the same renderer: the new picture is uploaded
  EXPECT_TRUE(near(pixel(target.picture(), kCentre), {200, 0, 200, 255}));
}

TEST_F(UiDrawing, APictureOfAPartOfTheUiHoldsItsTreeScaledToThePicture) {
  eng::Image* panel = image("panel", {1, 0, 0, 1}, {100, 50});
  image("left", {0, 0, 1, 1}, {50, 50}, {-25, 0}, panel->object());
  image("cover", {0, 1, 0, 1}, {20, 20});  // over the panel on screen, but not in its tree
  eng::Picture out = eng::Picture::filled(20, 10);
  EXPECT_FALSE(eng::render_ui_picture(*panel->object(), out));  // no front end yet
  install_ui_picture_hook();
  ASSERT_TRUE(eng::render_ui_picture(*panel->object(), out));
  eng::set_ui_picture_hook({});
  EXPECT_EQ(out.width, 20);
  EXPECT_EQ(out.height, 10);
  EXPECT_TRUE(near(out.pixel(2, 5), {0, 0, 255, 255}));
  EXPECT_TRUE(near(out.pixel(17, 5), {255, 0, 0, 255}));
  EXPECT_TRUE(near(out.pixel(11, 5), {255, 0, 0, 255}));  // no cover
}

}  // namespace
}  // namespace front::testing
