/*
 * Runs a timed panel and a crowd of figures that push each other apart. build() makes the pool of
 * figures once, start_laboratory() shows as many as the rescued count allows and chooses between
 * the two panels, and update_laboratory() then runs frame by frame on unscaled time. The timer,
 * the active flag of screen_LVLblock and the figures' local positions carry the state between
 * these calls, so start_laboratory() has to come before the updates. Closing clears the game's
 * effects but leaves the figures in place for the next opening.
 */
#include "game/ui/laboratory.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/object.h"
#include "engine/particles.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/progress/player.h"
#include "game/ui/get_string.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// Where figures may stand, how far they push each other away, and when
// the block panel flips to the other one.
constexpr float kHalfWidth = 105;
constexpr float kBottom = -50;
constexpr float kTop = 65;
constexpr float kDepthPerHeight = 0.01f;
constexpr float kPersonalSpace = 40;
constexpr float kFlipStart = 4;
constexpr float kFlipMiddle = 4.5f;
constexpr float kFlipEnd = 5;

// Depth follows height, so a figure lower on the panel gets a smaller z: y = -50 gives -0.5 and y
// = 65 gives 0.65.
eng::Vec3 random_spot(eng::Random& random) {
  const float x = random.range(-kHalfWidth, kHalfWidth);
  const float y = random.range(kBottom, kTop);
  return {x, y, y * kDepthPerHeight};
}

// Recomputes z from the clamped y, because a push also moves z and would otherwise break the tie
// between height and depth.
eng::Vec3 clamped(eng::Vec3 p) {
  const float y = std::clamp(p.y, kBottom, kTop);
  return {std::clamp(p.x, -kHalfWidth, kHalfWidth), y, y * kDepthPerHeight};
}

}  // namespace

void laboratory::reflect(eng::Reflector<laboratory>& r) {
  r.field("victim_source", &laboratory::victim_source)
      .field("screen_LVLblock", &laboratory::screen_LVLblock)
      .field("screen_no_targets", &laboratory::screen_no_targets)
      .field("victims_root", &laboratory::victims_root)
      .field("lvl_block_lable", &laboratory::lvl_block_lable)
      .field("lvl_block_count", &laboratory::lvl_block_count)
      .field("no_targets_text", &laboratory::no_targets_text)
      .field("lvl_block_bar", &laboratory::lvl_block_bar)
      .field("root", &laboratory::root)
      .method("start_laboratory", &laboratory::start_laboratory)
      .method("update_laboratory", &laboratory::update_laboratory)
      .method("close_laboratory", &laboratory::close_laboratory);
}

// Takes the smallest of the rescued count, kFigures and the figures really built, and never less
// than 0. With 55 rescued and 40 built it gives 40; without a player, or after a build() that
// found no source or parent, it gives 0. Callers may therefore index victims up to this count, but
// must still check each reference.
size_t laboratory::figures_shown() const {
  const int saved = G::PL ? G::PL->saved_npc_count : 0;
  return static_cast<size_t>(
      std::clamp(std::min(saved, kFigures), 0, static_cast<int>(victims.size())));
}

void laboratory::build() {
  victims.clear();
  eng::Object* source = victim_source.get();
  eng::Object* parent = victims_root.get();
  if (!source || !parent) return;
  for (int i = 0; i < kFigures; ++i) {
    eng::Object* figure = world().instantiate(*source, {0, 0, 0}, parent);
    // A negative x scale mirrors the figure, so about half of them face the other way.
    const float facing = figure_random.value() < 0.5f ? -1.0f : 1.0f;
    figure->set_local_scale({facing, 1, 1});
    figure->set_local_rotation({0, 0, 0});
    figure->set_local_position(random_spot(figure_random));
    victims.emplace_back(figure);
  }
}

void laboratory::start_laboratory() {
  timer = 0;
  // Hides the whole pool first, since an earlier opening may have shown more figures than are due
  // now.
  for (const auto& figure : victims) set_shown(figure, false);
  const int saved = G::PL ? G::PL->saved_npc_count : 0;
  const int shown = static_cast<int>(figures_shown());
  for (int i = 0; i < shown; ++i)
    if (eng::Object* figure = victims[static_cast<size_t>(i)].get()) {
      figure->set_active(true);
      figure->set_local_position(random_spot(figure_random));
    }
  // The panel without a block is the default, so it stays up when there is no episode or when no
  // level asks for more victims than were saved.
  set_shown(screen_no_targets, true);
  set_shown(screen_LVLblock, false);
  if (no_targets_text) no_targets_text->set_ID({"lab_no_targets"});
  const G::_levels_group* e =
      G::GAME && G::PL ? G::GAME->episode(G::PL->cur_levels_group) : nullptr;
  if (!e) return;
  for (size_t i = 0; i < G::_levels_group::kLevels; ++i) {
    const int needed = e->victim_block[i];
    // The first slot that asks for more than was saved fills the block panel and ends the search.
    // Later slots are not looked at, even if they ask for more.
    if (saved >= needed) continue;
    set_shown(screen_no_targets, false);
    set_shown(screen_LVLblock, true);
    if (no_targets_text) no_targets_text->set_ID({"lab_rescue_more"});
    set_text(lvl_block_count, std::to_string(saved) + "/" + std::to_string(needed));
    std::string name = e->levels[i];
    std::replace(name.begin(), name.end(), '_', ' ');
    set_text(lvl_block_lable, name + " " + localized("blocked"));
    // The bar shows what is still lacking: 3 saved of 12 gives a scale of 0.75, and it shrinks as
    // the count rises. The test above keeps needed greater than saved, so a count of zero or more
    // cannot lead to a division by zero.
    if (lvl_block_bar)
      lvl_block_bar->set_local_scale(
          {1 - static_cast<float>(saved) / static_cast<float>(needed), 1, 1});
    return;
  }
}

void laboratory::update_laboratory() {
  const float dt = world().time().unscaled_delta;
  // Read once before the flip, so the frame that swaps the panels still sees the old state and the
  // next one sees the block panel hidden. That makes the click sound once.
  const bool block_shown = screen_LVLblock && screen_LVLblock->active_self();
  if (timer < kFlipEnd) {
    timer += dt;
    if (timer > kFlipStart) {
      // The upper limit matters: after the swap the block panel is hidden too, and without the
      // limit the second half of the flip would be cut off here.
      if (!block_shown && timer < kFlipMiddle) {
        timer = kFlipEnd;  // nothing to flip
      } else {
        // The vertical scale is 1 at 4 s, 0 at 4.5 s and 1 again at 5 s, so the panels change
        // places while the root is near its thinnest.
        if (root)
          root->set_local_scale(
              {1, std::abs(std::cos((timer - kFlipStart) * std::numbers::pi_v<float>)), 1});
        if (timer > kFlipMiddle && block_shown) {
          if (G::GAME) G::GAME->play_sound("click", true, true);
          set_shown(screen_LVLblock, false);
          set_shown(screen_no_targets, true);
        }
        timer += dt;  // the flip runs at double speed
      }
    }
  }
  const size_t shown = figures_shown();
  for (size_t a = 0; a < shown; ++a) {
    eng::Object* first = victims[a].get();
    if (!first) continue;
    for (size_t b = 0; b < shown; ++b) {
      eng::Object* second = victims[b].get();
      if (a == b || !second) continue;
      const eng::Vec3 d = first->local_position() - second->local_position();
      const float m = d.length();
      // Figures on exactly the same spot are skipped, as a distance of 0 gives no direction and
      // would divide by zero.
      if (m >= kPersonalSpace || m <= 0) continue;
      // The push is (40 - m) * dt long: at distance 10 and dt 0.1 each figure moves 3 units. Both
      // loops cover the full range, so a pair is met twice a frame, the second time with its new
      // distance.
      const eng::Vec3 push = d * ((kPersonalSpace - m) * dt / m);
      first->set_local_position(first->local_position() + push);
      second->set_local_position(second->local_position() - push);
    }
  }
  // Every figure after the pushes, since later pairs push earlier figures too.
  for (size_t a = 0; a < shown; ++a)
    if (eng::Object* figure = victims[a].get())
      figure->set_local_position(clamped(figure->local_position()));
}

void laboratory::close_laboratory() {
  if (!G::GAME) return;
  for (const auto& e : G::GAME->effects)
    if (e) e->clear();
}

void laboratory::EV_open_lab(events& ev) {
  if (G::NUI) G::NUI->show_group("laboratory");
  // Called with or without G::NUI, so the event sequence is not held up when there is no screen to
  // show.
  ev.next_EV();
}

}  // namespace grimstep
