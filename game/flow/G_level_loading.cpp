// Level loading and preparation: the game start, loading a level scene by
// name through the queue, preparing it two frames after it appeared
// (registering its objects and building the grid from their positions),
// and the way back to the main menu.

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/core/level_limits.h"
#include "game/progress/color_theme.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"
#include "game/ui/hud.h"
#include "game/progress/level_statistics.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

constexpr const char* kLevelPrefix = "lvl_";
// A requested scene appears in the next frame and its objects start then;
// preparation waits one frame more. The first turn's checks wait as long
// again, so that what preparation created has started.
constexpr int kFramesToPrepare = 2;
constexpr int kFramesToStart = 2;

void set_shown(const eng::Ref<eng::Object>& o, bool shown) {
  if (o) o->set_active(shown);
}

void place_and_show(const eng::Ref<eng::Object>& o, eng::Vec3 pos) {
  if (!o) return;
  o->set_position(pos);
  o->set_active(true);
}

// The number a level's main name carries after its prefix ("lvl_12" gives
// 12); nothing when the rest is not a whole number.
std::optional<int> level_number(std::string main_name) {
  for (size_t at; (at = main_name.find(kLevelPrefix)) != std::string::npos;)
    main_name.erase(at, std::string_view(kLevelPrefix).size());
  int n = 0;
  const char* end = main_name.data() + main_name.size();
  const auto [stop, error] = std::from_chars(main_name.data(), end, n);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return n;
}

struct Bounds {
  float min_x, max_x, min_z, max_z;
  void extend(eng::Vec3 p) {
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_z = std::min(min_z, p.z);
    max_z = std::max(max_z, p.z);
  }
};

}  // namespace

void G::on_start() {
  world().log().line("V " + world().app().version);
  if (NUI) NUI->clear_cutscene_holder();
  real_CHARS_Length =
      static_cast<int>(std::count_if(CHARS.begin(), CHARS.end(), [](const _chars& c) { return c.enable_in_store; }));
  cur_level.lvl = world().find_first<grimstep::level>();
  if (cur_level.lvl)
    unload_on_start = true;  // launched with a level scene already loaded
  else if (PL && PL->start_from_first_lvl)
    cur_level.start_from_menu = false;
  if (ed && ed->cursor) world().destroy(ed->cursor.get());
  hide_share_objs();
  if (cur_level.start_from_menu) {
    if (unload_on_start)
      prepare_level();
    else if (EV)
      EV->add_EV("EV_fade_off", false);
    if (NUI) NUI->show_group("main_menu");
    prepare_main_menu();
  } else {
    // Without a level this asks for a reload, which the first start turns into "lvl_1".
    prepare_level();
  }
  set_shown(share_objs.jelly_wave, false);
  if (PL) PL->prepare_daily();
}

void G::load_level(const std::string& level_name) {
  signals().level_load_started.emit(level_name);
  if (!level_name.empty()) play_sound("copter_start", true, false);
  if (!EV) return;
  const bool first_start = PL && PL->start_from_first_lvl;
  EV->EVS.clear();
  if (!first_start) EV->add_EV("EV_fade_on", false);
  EV->add_EV_load_level(level_name);
  if (first_start) EV->add_EV("EV_fade_off", false);
}

void G::load_level_go(const std::string& level_name) {
  if (level_name == _levels_group::kLevelToCome) return;
  // An empty name reloads the current level and keeps its checkpoint.
  if (!level_name.empty() && PL) PL->clear_local();
  hide_share_objs();
  if (EV) EV->EVS.clear();
  cur_level.OBJS.clear();
  cur_level.FOBJS.clear();
  set_shown(share_objs.jelly_wave, false);
  // By name rather than only with a prepared script: a load that comes
  // while the previous one is still being prepared must not leave that
  // scene standing beside the new one.
  world().unload_scene(cur_level.name);
  if (!level_name.empty()) cur_level.name = level_name;
  if (PL && PL->start_from_first_lvl) {
    cur_level.name = kFirstLevel;
    PL->start_from_first_lvl = false;
    if (SL) SL->save_sets();
  }
  world().log().line("LoadLevelAdditive " + cur_level.name);
  const bool found = world().load_scene_additive(cur_level.name);
  clear_level();
  if (!found) return leave_unplayable_level(*this, "does not exist");
  prepare_level_request = kFramesToPrepare;
}

void G::prepare_level() {
  signals().level_preparing.emit();
  if (hud* screen = hud::instance()) screen->hide_tutor_hints();
  cur_level.lvl = world().find_first<grimstep::level>();
  // Nothing loaded yet: the first start asks for its level this way.
  if (!cur_level.lvl && !world().find_scene(cur_level.name)) return load_level("");
  if (const std::string fault = loaded_level_fault(world()); !fault.empty())
    return leave_unplayable_level(*this, fault);
  grimstep::level& script = *cur_level.lvl;
  if (NUI) NUI->show_group("game_level");
  if (script.is_daily && PL) PL->CurDailyStartDate = world().clock().now();
  signals().level_scene_found.emit(script);
  cur_level.name = script.object()->scene()->name();

  hero* h = world().find_first<hero>();
  cur_level.heroS = h;
  cur_level.heroT = h ? h->object() : nullptr;
  cur_level.heroO = h ? h->object()->get_component<obj>() : nullptr;
  for (obj* o : world().find_all<obj>()) o->add_to_G_OBJS();
  for (Fobj* f : world().find_all<Fobj>()) add_once(cur_level.FOBJS, f);
  build_grid();
  if (PL) PL->set_global();
  if (h) {
    const std::pair<hero_item, bool> switches[] = {{hero_item::shotgun, script.enable_shotgun},
                                                   {hero_item::grenade, script.enable_grenade},
                                                   {hero_item::jetpack, script.enable_jetpack}};
    for (const auto& [which, enable] : switches)
      if (hero::_item* it = h->item(which)) it->enable = enable;
    h->apply_level_stock();
  }
  if (PL && PL->use_checkpoint) PL->load_checkpoint();
  if (PL) PL->load_helppoint();
  if (script.is_daily) resume_daily(script);
  // The board's materials are shared and keep the last theme applied, so a
  // level without a theme of its own wears the menu's; else it would look
  // one way on a first start and another after the main menu.
  if (color_theme* theme = script.ColorTheme ? script.ColorTheme.get() : cur_level.Menu_theme.get())
    theme->apply_theme();
  if (CamRoot) {
    if (cur_level.heroT)
      CamRoot->set_position(cur_level.heroT->position());
    else if (!cur_level.ENES_EYE.empty() && cur_level.ENES_EYE.front())
      CamRoot->set_position(cur_level.ENES_EYE.front()->object()->position());
  }
  first_end_phase = kFramesToStart;
  signals().level_prepared.emit(script);
}

void G::resume_daily(grimstep::level& script) {
  signals().daily_resuming.emit(script);
  cur_level.ALL_OBJS.clear();
  if (!PL) return;
  if (!PL->use_last_pos) {
    PL->last_pos = {0, 0, 0};
    return;
  }
  if (obj* o = cur_level.heroO.get()) {
    grid_remove_obj(o->Vto, o);
    o->pos2(PL->last_pos);
  }
  if (hero* h = cur_level.heroS.get()) {
    for (size_t i = 0; i < std::min(h->items.size(), PL->items.size()); ++i) {
      hero::_item& it = h->items[i];
      const hero::_item& saved = PL->items[i];
      it.enable = saved.enable;
      it.maxcount = saved.maxcount;
      it.count = saved.count;
      it.modifer = saved.modifer;
      it.modifer_count = saved.modifer_count;
    }
    h->update_indicators();
  }
  script.daily_continue = true;
  PL->use_last_pos = false;
}

void G::build_grid() {
  const std::vector<obj*> objs = world().find_all<obj>();
  eng::drop_gone(cur_level.FOBJS);
  eng::Vec3 first{};
  if (!cur_level.OBJS.empty() && cur_level.OBJS.front())
    first = cur_level.OBJS.front()->object()->position();
  else if (!objs.empty())
    first = objs.front()->object()->position();
  else if (!cur_level.FOBJS.empty())
    first = cur_level.FOBJS.front()->object()->position();
  Bounds b{first.x, first.x, first.z, first.z};
  std::vector<std::pair<obj*, eng::Vec3>> placed;
  for (obj* o : objs) placed.emplace_back(o, o->object()->position());
  std::vector<std::pair<Fobj*, eng::Vec3>> floor;
  for (const auto& f : cur_level.FOBJS) floor.emplace_back(f.get(), f->object()->position());
  for (const auto& [o, p] : placed) b.extend(p);
  for (const auto& [f, p] : floor) b.extend(p);

  const int width = static_cast<int>(cells_spanned(b.min_x, b.max_x));
  const int depth = static_cast<int>(cells_spanned(b.min_z, b.max_z));
  resize_grid(width, depth);
  const eng::Vec3 offset{b.min_x, 0, b.min_z};
  if (eng::Object* node = level_node()) node->set_position(node->position() - offset);
  // Positions are taken from before the shift, so that objects the content
  // left outside the level's node shift as well.
  for (const auto& [o, p] : placed) {
    o->checkpoint_place = o->checkpoint_place - offset;
    o->pos2(p - offset);
  }
  for (const auto& [f, p] : floor) {
    f->object()->set_position(p - offset);
    grid_add_Fobj(p - offset, f);
  }

  const float right = static_cast<float>(width - 1);
  const float top = static_cast<float>(depth - 1);
  place_and_show(cur_level.border_L, {0, 0, 0});
  place_and_show(cur_level.border_D, {0, 0, 0});
  place_and_show(cur_level.border_U, {right * 0.5f, 0, top});
  place_and_show(cur_level.border_R, {right, 0, top * 0.5f});
  set_shown(share_objs.menu_water, false);
  signals().grid_built.emit();
}

void G::clear_level() {
  if (hud* screen = hud::instance()) screen->hide_tutor_hints();
  if (share_objs.copter_loop) share_objs.copter_loop->stop();
  for (const auto& e : effects)
    if (e) e->clear();
}

void G::prepare_main_menu() {
  if (cur_level.Menu_theme) cur_level.Menu_theme->apply_theme();
  for (const auto* border : {&cur_level.border_L, &cur_level.border_R, &cur_level.border_U, &cur_level.border_D})
    set_shown(*border, false);
  set_shown(share_objs.menu_water, true);
}

void G::goto_main_menu() {
  signals().main_menu_entered.emit();
  prepare_main_menu();
  world().unload_scene(cur_level.name);
  set_shown(share_objs.jelly_wave, false);
  if (EV && !EV->EV_exist("EV_fade_off")) EV->add_EV("EV_fade_off", false);
  if (NUI) NUI->show_group("main_menu");
}

std::string G::next_level_name() const {
  // The episodes' own order first, so that the levels still to come between
  // two made ones are passed over and the story goes on at the next one.
  const std::string current = main_lvlname();
  bool after_current = false;
  for (const _levels_group& episode : levels_group)
    for (const std::string& level : episode.levels) {
      if (after_current && !episode.in_developing && !level.empty() && level != _levels_group::kLevelToCome)
        return level;
      if (level == current) after_current = true;
    }
  const std::optional<int> n = level_number(current);
  return kLevelPrefix + std::to_string(n ? *n + 1 : 0);
}

bool G::has_next_level() const { return world().can_load_scene(next_level_name()); }

void G::load_next_level() {
  const std::string next = next_level_name();
  world().log().line(next);
  calculate_saved_npc_count();
  if (!world().can_load_scene(next)) {
    goto_main_menu();
    return;
  }
  for (const _levels_group& episode : levels_group)
    for (size_t i = 0; i < _levels_group::kLevels; ++i)
      if (episode.levels[i] == next && episode.victim_block[i] > 0 && PL &&
          PL->saved_npc_count < episode.victim_block[i]) {
        goto_main_menu();
        if (EV) EV->add_EV("EV_open_lab", false);
        return;
      }
  for (size_t g = 0; g < levels_group.size(); ++g) {
    const auto& slots = levels_group[g].levels;
    if (std::find(slots.begin(), slots.end(), next) == slots.end()) continue;
    if (PL) PL->cur_levels_group = static_cast<int>(g);
    break;
  }
  load_level(next);
}

void G::restart_level() { load_level(cur_level.name); }

void G::restart_from_checkpoint() { load_level(""); }

void G::exit_game() { world().app().quit_requested = true; }

void G::fin_level() {
  if (cur_level.lvl && cur_level.lvl->is_daily) {
    if (NUI) NUI->show_group("fin_daily_screen");
  } else if (PL) {
    PL->check_rate_before_fin_screen();
  }
}

void G::fin_daily() {
  if (SL) SL->save_cur_daily();
}

void G::hide_share_objs() { set_shown(share_objs.copter_big, false); }

}  // namespace grimstep
