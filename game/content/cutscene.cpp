/*
 * Plays a sequence of panels, one shown at a time. show_level_cutscene places a copy in the shared
 * holder and either finishes it at once, if it was seen before, or asks for the cutscene screen.
 * start_cutscene gathers the panels and begins the first; on_update then ages and poses the
 * current panel and, on a press or by autoplay, calls next_scene, which ends in fin_cutscene. That
 * records the cutscene as seen and invokes the end event, to which the small action methods
 * further down can be bound.
 */
#include "game/content/cutscene.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/templates.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/content/level_46_start.h"
#include "game/content/tutor.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/level.h"
#include "game/input/gamepad.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// Per second: how fast the tap hand fades in once a panel waits.
constexpr float kHandFadeIn = 10;
// Panels the collection never takes: the comic's border.
constexpr const char* kFrameName = "frame";

nui::_cutscene* holder() { return G::NUI ? &G::NUI->cutscene : nullptr; }

gamepad* pad(const eng::World& w) { return w.find_first<gamepad>(); }

// A tap, a click, a key or the pad's confirm: the player wants to go on.
bool go_on_pressed(const eng::InputState& in) {
  if (in.pointer_pressed() || in.action_pressed("confirm") || in.key_pressed("space") ||
      in.key_pressed("return"))
    return true;
  for (size_t i = 0; i < in.touch_count(); ++i)
    if (in.touch(i).phase == eng::TouchPhase::Began) return true;
  return false;
}

void stop_game_sounds() {
  if (!G::GAME) return;
  for (const auto& channel : G::GAME->audio.Asource)
    if (channel) channel->stop();
}

}  // namespace

void cutscene_set::reflect(eng::Reflector<cutscene_set>& r) {
  r.field("autoplay_next", &cutscene_set::autoplay_next)
      .field("ignore_other", &cutscene_set::ignore_other)
      .field("AC", &cutscene_set::AC)
      .field("length", &cutscene_set::length)
      .field("zoom_from", &cutscene_set::zoom_from)
      .field("turn_from", &cutscene_set::turn_from);
}

void cutscene_set::pose(float t) {
  // Eased out: the panel lands quickly and settles.
  const float k = 1 - (1 - eng::clamp01(t)) * (1 - eng::clamp01(t));
  // Halfway, k is 0.75: a zoom_from of 2 gives a scale of 1.25, and a turn_from of 20 leaves 5
  // degrees.
  const float s = zoom_from + (1 - zoom_from) * k;
  object()->set_local_scale({s, s, 1});
  object()->set_local_rotation({0, 0, turn_from * (1 - k)});
}

void cutscene::reflect(eng::Reflector<cutscene>& r) {
  r.field("scenes", &cutscene::scenes)
      .field("cur_scene", &cutscene::cur_scene)
      .field("fin_event", &cutscene::fin_event)
      .field("use_ambient", &cutscene::use_ambient)
      .field("lang_asc", &cutscene::lang_asc)
      .method("start_cutscene", &cutscene::start_cutscene)
      .method("next_scene", &cutscene::next_scene)
      .method("fin_cutscene", &cutscene::fin_cutscene)
      .method("enable_tutor_move", &cutscene::enable_tutor_move)
      .method("add_ev_lvl_01_start", &cutscene::add_ev_lvl_01_start)
      .method("add_ev_lvl_24_start", &cutscene::add_ev_lvl_24_start)
      .method("add_ev_lvl_46_start", &cutscene::add_ev_lvl_46_start)
      .method("show_group", &cutscene::show_group)
      .method("clear_sound", &cutscene::clear_sound);
}

// Without a store nothing is remembered from one run to the next: such a
// world is a test's or a tool's, whose player has started the game before
// (the headless runner plays them so), so its cutscenes count as seen.
bool cutscene::seen(eng::World& w, const std::string& name) {
  const eng::KvStore* store = w.store();
  return !store || store->has(name);
}

bool cutscene::seen() const { return seen(world(), object()->name()); }

eng::Object* cutscene::panel(int i) const {
  return i >= 0 && i < static_cast<int>(scenes.size()) ? scenes[i].get() : nullptr;
}

float cutscene::panel_time() const {
  const cutscene_set* set = panel(cur_scene) ? panel(cur_scene)->get_component<cutscene_set>() : nullptr;
  const float length = set ? set->length : 1;
  // Above 1 the panel has run its length; a length of zero or less gives 2, so such a panel is
  // finished from its first frame.
  return length > 0 ? panel_age_ / length : 2;
}

void cutscene::begin_panel(int i) {
  // Hides the others as it shows this one, so an index outside the list leaves none shown.
  for (int k = 0; k < static_cast<int>(scenes.size()); ++k) set_shown(panel(k), k == i);
  panel_age_ = 0;
  eng::Object* p = panel(i);
  cutscene_set* set = p ? p->get_component<cutscene_set>() : nullptr;
  if (!set) return;
  set->pose(0);
  if (!set->AC.empty() && G::GAME) G::GAME->play_sound(set->AC, true, false);
}

void cutscene::start_cutscene() {
  nui::_cutscene* h = holder();
  if (h && h->cutscene) h->cutscene->set_local_scale({1, 1, 1});
  // On a first viewing the language screen comes up instead and nothing starts; clearing the flag
  // lets the next call play the panels.
  if (lang_asc && !seen()) {
    signals().screen_wanted.emit("lang_set");
    lang_asc = false;
    return;
  }
  if (G::GAME) G::GAME->audio.cutscene_ambient = use_ambient;
  if (h) set_shown(h->back_button, false);
  // A list filled in content is kept as it is; otherwise the children are gathered in their order.
  if (scenes.empty()) {
    for (size_t i = 0; i < object()->child_count(); ++i) {
      eng::Object* c = object()->child(i);
      if (c->name() == kFrameName) continue;
      const cutscene_set* set = c->get_component<cutscene_set>();
      if (set && set->ignore_other) {
        // Assigning the list drops the children gathered so far, so this panel plays alone.
        scenes = {eng::Ref<eng::Object>(c)};
        break;
      }
      scenes.emplace_back(c);
    }
  }
  if (h) set_shown(h->hend, false);
  cur_scene = 0;
  begin_panel(0);
  if (gamepad* gp = pad(world())) gp->finger_hide();
  playing_ = true;
}

void cutscene::next_scene() {
  ++cur_scene;
  if (nui::_cutscene* h = holder()) {
    // The hand goes away with the old panel, so the new one has to finish before a press moves on
    // again.
    set_shown(h->hend, false);
    set_shown(h->back_button, false);
  }
  if (cur_scene >= static_cast<int>(scenes.size())) return fin_cutscene();
  begin_panel(cur_scene);
}

void cutscene::fin_cutscene() {
  // seen() asks whether the key exists, so the stored 0 is enough.
  if (eng::KvStore* store = world().store()) store->set_int(object()->name(), 0);
  if (gamepad* gp = pad(world())) gp->start_waitinh_next_nui_group();
  // The state is reset before the event, and nothing after it uses a member, which matters since
  // show_group, one of the end actions, has this object destroyed.
  cur_scene = 0;
  playing_ = false;
  fin_event.invoke();
  if (G::GAME) G::GAME->audio.cutscene_ambient = false;
  if (nui::_cutscene* h = holder()) set_shown(h->cutscene, false);
}

void cutscene::on_update() {
  if (!playing_) return;
  nui::_cutscene* h = holder();
  // Unscaled time keeps the panels moving when the game's own time is slowed or stopped.
  panel_age_ += world().time().unscaled_delta;
  if (eng::Object* p = panel(cur_scene))
    if (cutscene_set* set = p->get_component<cutscene_set>()) set->pose(panel_time());
  eng::Object* hand = h ? h->hend.get() : nullptr;
  eng::Image* hand_im = h ? h->hend_im.get() : nullptr;
  if (panel_time() > 1) {
    const cutscene_set* set = panel(cur_scene) ? panel(cur_scene)->get_component<cutscene_set>() : nullptr;
    // Returns at once, since the hand and input steps below belong to the panel just left.
    if (set && set->autoplay_next) return next_scene();
    // The check makes this run once per panel; the alpha starts at 0 and the fade below reaches 1
    // in a tenth of a second.
    if (hand && !hand->active_self()) {
      if (hand_im) hand_im->colour = {1, 1, 1, 0};
      set_shown(hand, true);
      set_shown(h->back_button, false);
      if (gamepad* gp = pad(world())) gp->finger_hide();
    }
  }
  const bool waiting = hand && hand->active_self();
  if (waiting) {
    if (hand_im) hand_im->colour.a = std::min(1.f, hand_im->colour.a + kHandFadeIn * world().time().unscaled_delta);
    if (go_on_pressed(world().input())) next_scene();
  } else if (go_on_pressed(world().input()) && seen() && h) {
    // A press before the hand appears does not skip anything by itself; it offers the back button,
    // and that just for a cutscene already seen.
    set_shown(h->back_button, true);
    if (gamepad* gp = pad(world())) gp->finger_start_from(true);
  }
}

// ---- end actions

void cutscene::enable_tutor_move(bool B) { show_tutor_move(B); }

void cutscene::add_ev_lvl_01_start() {
  stop_game_sounds();
  if (G::EV) G::EV->add_EV_level_01_start();
}

void cutscene::add_ev_lvl_24_start() {
  stop_game_sounds();
  signals().scripted_opening_asked.emit();
}

void cutscene::add_ev_lvl_46_start() {
  stop_game_sounds();
  if (G::EV) start_level_46_opening(*G::EV);
}

void cutscene::show_group(const std::string& group_name) {
  signals().screen_wanted.emit(group_name);
  world().destroy(object());
}

void cutscene::clear_sound() { stop_game_sounds(); }

bool show_level_cutscene(eng::World& w, const std::string& name) {
  nui::_cutscene* h = holder();
  if (!h || !h->_root || !w.templates().find(name)) return false;
  G::NUI->clear_cutscene_holder();
  eng::Object* copy = w.instantiate(name, {0, 0, 0}, h->_root.get());
  // The name doubles as the key in the store, so the copy must carry the template's name for
  // seen() to recognise it.
  copy->set_name(name);
  copy->set_local_position({0, 0, 0});
  copy->set_local_rotation({0, 0, 0});
  copy->set_local_scale({1, 1, 1});
  cutscene* cs = copy->get_component<cutscene>();
  if (!cs) return false;
  h->cur_cutscene = cs;
  if (G::GAME && G::GAME->cur_level.lvl) G::GAME->cur_level.lvl->CUTSCENE = cs;
  set_shown(h->cutscene, true);
  if (cs->seen()) {
    // A seen cutscene still gets its end actions, without the panels being played; this call also
    // hides the holder shown just above.
    cs->fin_cutscene();
  } else {
    signals().screen_wanted.emit("cutscene");
  }
  return true;
}

}  // namespace grimstep
