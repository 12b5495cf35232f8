/*
 * Switches the interface between named screens. A switch writes cur_group, last_group and history
 * first and then lets show_cur end the old group, hide the whole set and show the match. That
 * order matters, because the groups read cur_group back through G::NUI in their own updates to
 * decide whether to grow or shrink. Creation builds the screens' widgets and collects the groups;
 * after that the frame update runs the current group's callbacks and counts down the debug text,
 * the confirmation and the delayed show.
 */
#include "game/ui/nui.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/ui/nui_group.h"
#include "game/ui/screen_component.h"
#include "game/ui/ui_subscriptions.h"

namespace grimstep {

void nui::_cutscene::reflect(eng::Reflector<_cutscene>& r) {
  r.field("cutscene", &_cutscene::cutscene)
      .field("back_button", &_cutscene::back_button)
      .field("_root", &_cutscene::_root)
      .field("hend", &_cutscene::hend)
      .field("hend_im", &_cutscene::hend_im);
}

void nui::_post::reflect(eng::Reflector<_post>& r) {
  r.field("black", &_post::black)
      .field("parachutist", &_post::parachutist)
      .field("wind", &_post::wind)
      .field("glow", &_post::glow);
}

void nui::reflect(eng::Reflector<nui>& r) {
  r.field("screen_holder", &nui::screen_holder)
      .field("cur_group", &nui::cur_group)
      .field("last_group", &nui::last_group)
      .field("confirm", &nui::confirm)
      .field("nui_groups_root", &nui::nui_groups_root)
      .field("history", &nui::history)
      .field("debug_txt", &nui::debug_txt)
      .field("debug_txt_F", &nui::debug_txt_F)
      .field("delay_show_group_name", &nui::delay_show_group_name)
      .field("delay_show_group_int", &nui::delay_show_group_int)
      .field("post", &nui::post)
      .field("cutscene", &nui::cutscene)
      .method("show_group", &nui::show_group)
      .method("previous_group", &nui::previous_group)
      .method("delay_show_group", &nui::delay_show_group)
      .method("show_cur", &nui::show_cur)
      .method("_confirm", &nui::_confirm)
      .method("screen_holder_enable", &nui::screen_holder_enable)
      .method("click_sound", &nui::click_sound)
      .method("start_post", &nui::start_post)
      .method("print_version", &nui::print_version);
}

namespace {

// The screens are laid out for a 1280 by 720 window; a window of another
// size shows them scaled to fit, within half and twice their size.
constexpr float kLayoutWidth = 1280;
constexpr float kLayoutHeight = 720;
constexpr float kSmallestLayout = 0.5f;
constexpr float kLargestLayout = 2;

// The tighter of the two ratios wins, so the layout fits both ways: 1920 by 1080 gives 1.5, while
// 1280 by 1024 gives min(1, 1.42) = 1. At 640 by 300 the ratio 0.42 is raised to 0.5.
void fit_layout(eng::Screen& screen) {
  const float fit = std::min(static_cast<float>(screen.width) / kLayoutWidth,
                             static_cast<float>(screen.height) / kLayoutHeight);
  screen.ui_scale = std::clamp(fit, kSmallestLayout, kLargestLayout);
}

}  // namespace

void nui::on_create() {
  fit_layout(world().screen());
  game_subscriptions_ = subscribe_to_game(*this);
  start_post();
  nui_groups.clear();
  if (!nui_groups_root) return;
  for (size_t i = 0; i < nui_groups_root->child_count(); ++i) {
    eng::Object* screen = nui_groups_root->child(i);
    // Now, before the screens come alive: see screen_family::build.
    for (screen_family* family : screen->get_components<screen_family>()) family->build();
    // A child without a nui_group gets its families built all the same, but show_group cannot find
    // it by name.
    if (auto* group = screen->get_component<nui_group>()) nui_groups.push_back(group);
  }
}

void nui::on_start() {
  screen_holder_enable(false);
  if (cutscene.hend) cutscene.hend->set_active(false);
}

void nui::on_update() {
  fit_layout(world().screen());
  if (nui_group* group = cur_group_S.get()) group->update_event.invoke();
  if (debug_txt_F > 0) {
    debug_txt_F -= world().time().unscaled_delta;
    if (debug_txt_F <= 0 && debug_txt) debug_txt->set_text("");
  }
  // One step towards zero a frame from either side: 2 goes 1, 0 and -2 goes -1, 0, so an unread
  // answer expires by itself.
  if (confirm > 0)
    --confirm;
  else if (confirm < 0)
    ++confirm;
  // With 3 set, two updates lower the count to 1 and the third shows the group. The count is
  // already 0 when show_group runs, so a start callback may request another delayed show without
  // losing it.
  if (delay_show_group_int > 0 && delay_show_group_int-- == 1) show_group(delay_show_group_name);
}

void nui::show_group(const std::string& name) {
  if (name == cur_group) return;
  last_group = cur_group;
  cur_group = name;
  history.push_back(name);
  if (history.size() > kHistoryLength) history.erase(history.begin());
  show_cur();
}

void nui::previous_group() {
  // The last history entry is the current group, so going back needs two. From menu, pause, shop
  // it drops shop and shows pause; no entry is added, so another call reaches menu.
  if (history.size() <= 1) return;
  last_group = cur_group;
  history.pop_back();
  cur_group = history.back();
  show_cur();
}

void nui::delay_show_group(const std::string& name) {
  delay_show_group_name = name;
  delay_show_group_int = kDelayFrames;
}

void nui::show_cur() {
  if (nui_group* old = cur_group_S.get()) old->end_event.invoke();
  cur_group_S = nullptr;
  eng::drop_gone(nui_groups);
  // Between two growing groups no shrink-out plays and the new one grows from part-way.
  const auto grows = [&](const std::string& name) {
    for (const auto& group : nui_groups)
      if (group->name() == name) return group->rescale_start;
    return false;
  };
  const bool from_growing = grows(last_group);
  const bool to_growing = grows(cur_group);
  for (const auto& group : nui_groups) {
    group->hide();
    // Phase 0 makes shrink_out return at once, so the old group vanishes without its animation.
    if (from_growing && to_growing) group->phase = 0;
  }
  for (const auto& group : nui_groups) {
    if (group->name() != cur_group) continue;
    cur_group_S = group.get();
    group->show();
    // Must follow show(), which sets the phase back to 0.
    if (from_growing) group->phase = kGrowFromGrowingPhase;
    return;
  }
  // No group is there to announce an empty screen, so it is announced here; an unknown non-empty
  // name emits nothing.
  if (cur_group.empty()) signals().screen_shown.emit(cur_group, false);
}

void nui::_confirm(int C) { confirm = C; }

void nui::screen_holder_enable(bool ENABLE) {
  if (screen_holder) screen_holder->set_active(ENABLE);
}

void nui::click_sound() {
  if (G::GAME) G::GAME->play_sound("click", true, true);
}

void nui::start_post() {
  if (eng::Image* black = post.black.get()) {
    if (eng::Object* parent = black->object()->parent()) parent->set_active(true);
    black->object()->set_active(true);
  }
  for (eng::Object* off : {post.parachutist.get(), post.wind.get()})
    if (off) off->set_active(false);
  if (post.glow) post.glow->object()->set_active(false);
}

void nui::print_version(eng::Object* T) {
  if (eng::Text* text = T ? T->get_component<eng::Text>() : nullptr) text->set_text("V " + world().app().version);
}

void nui::clear_cutscene_holder() {
  if (eng::Object* holder = cutscene._root.get())
    for (size_t i = 0; i < holder->child_count(); ++i) world().destroy(holder->child(i));
}

}  // namespace grimstep
