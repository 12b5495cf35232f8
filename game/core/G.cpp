/*
 * Keeps the state that the rest of the game works through: global pointers to the main components,
 * the level's cell grid, its object lists with their flags, and the tables of characters and
 * episodes. on_create fills the pointers from `shares`, which is what lets a floor thing find the
 * manager through G::GAME. The grid operations reach their cell through cell(), which answers null
 * outside the world, so resize_grid must run before objects are entered or they are silently left
 * out.
 */
#include "game/core/G.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "game/core/Fobj.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// The grid operations round half to even: positions are whole numbers in
// practice, and this keeps a half-way position on one fixed side.
int cell_coord(float v) { return static_cast<int>(std::nearbyint(v)); }

// `text` with every `part` removed, scanning the text once from the left.
std::string without(std::string_view text, std::string_view part) {
  // `part` must not be empty, or the scan would never advance. Text that joins up after a removal
  // is not looked at again: "_ro_roadad" without "_road" gives "_road".
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i, part.size()) == part) {
      i += part.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// Clears a singleton that still holds what this game manager put there.
template <class T>
void release(T*& slot, const eng::Ref<T>& set_from) {
  // Comparing addresses leaves the slot alone when another manager has meanwhile put its own
  // component there.
  if (slot && slot == set_from.raw()) slot = nullptr;
}

}  // namespace

void _editor::reflect(eng::Reflector<_editor>& r) {
  r.field("objects", &_editor::objects).field("cursor", &_editor::cursor);
}

void G::_chars::reflect(eng::Reflector<_chars>& r) {
  r.field("name", &_chars::name)
      .field("enable_in_store", &_chars::enable_in_store)
      .field("skin", &_chars::skin)
      .field("selfie_skin", &_chars::selfie_skin)
      .field("selfie_skin_face", &_chars::selfie_skin_face)
      .field("opened", &_chars::opened)
      .field("cost", &_chars::cost)
      .field("NEW", &_chars::NEW)
      .field("NEW2", &_chars::NEW2)
      .field("max_health", &_chars::max_health)
      .field("max_shotgun", &_chars::max_shotgun)
      .field("max_grenade", &_chars::max_grenade)
      .field("max_jetpack", &_chars::max_jetpack)
      .field("infinity_shotgun_powerUP", &_chars::infinity_shotgun_powerUP);
}

void G::_levels_group::reflect(eng::Reflector<_levels_group>& r) {
  r.field("name", &_levels_group::name)
      .field("cur_lvl", &_levels_group::cur_lvl)
      .field("in_developing", &_levels_group::in_developing)
      .field("lable_color", &_levels_group::lable_color)
      .field("levels", &_levels_group::levels)
      .field("victim_block", &_levels_group::victim_block)
      .field("rate_ask", &_levels_group::rate_ask)
      .field("victim_max", &_levels_group::victim_max)
      .field("victim_opened", &_levels_group::victim_opened)
      .field("coin_max", &_levels_group::coin_max)
      .field("coin_opened", &_levels_group::coin_opened);
}

// Each string here also stands among the curves of content_names.cpp, so a curve added or renamed
// needs a change in both places.
void G::_curves::reflect(eng::Reflector<_curves>& r) {
  r.field("phase_go", &_curves::phase_go)
      .field("phase_go_ene", &_curves::phase_go_ene)
      .field("phase_veloc", &_curves::phase_veloc)
      .field("phase_obj_from_box", &_curves::phase_obj_from_box)
      .field("copter_evacuation_x", &_curves::copter_evacuation_x)
      .field("copter_evacuation_z", &_curves::copter_evacuation_z)
      .field("copter_rope", &_curves::copter_rope)
      .field("sucker_jump", &_curves::sucker_jump)
      .field("jetpack", &_curves::jetpack)
      .field("show_ene", &_curves::show_ene)
      .field("NUIgroup_scx", &_curves::NUIgroup_scx)
      .field("NUIgroup_scy", &_curves::NUIgroup_scy)
      .field("NUIgroup_scx_end", &_curves::NUIgroup_scx_end)
      .field("NUIgroup_scy_end", &_curves::NUIgroup_scy_end)
      .field("ene_eye_fin_lvl", &_curves::ene_eye_fin_lvl)
      .field("boss2_attack", &_curves::boss2_attack)
      .field("boss2_falling", &_curves::boss2_falling);
}

void G::_audio::reflect(eng::Reflector<_audio>& r) {
  r.field("cutscene_ambient", &_audio::cutscene_ambient)
      .field("ambient", &_audio::ambient)
      .field("max_ambient_volume", &_audio::max_ambient_volume)
      .field("Asource", &_audio::Asource)
      .field("Aclip", &_audio::Aclip)
      .field("GO", &_audio::GO);
}

void G::_share_objs::reflect(eng::Reflector<_share_objs>& r) {
  r.field("copter_big", &_share_objs::copter_big)
      .field("jelly_wave", &_share_objs::jelly_wave)
      .field("jelly_wave_z", &_share_objs::jelly_wave_z)
      .field("rain", &_share_objs::rain)
      .field("copter_loop", &_share_objs::copter_loop)
      .field("menu_water", &_share_objs::menu_water);
}

void G::on_create() {
  for (const auto& o : hide_on_start)
    if (o) o->set_active(false);
  // Only direct children of the pool are collected; an emitter nested deeper would not be found.
  if (effects_pool)
    for (size_t i = 0; i < effects_pool->child_count(); ++i)
      if (auto* emitter = effects_pool->child(i)->get_component<eng::ParticleEmitter>())
        effects.emplace_back(emitter);
  set_all();
  // Our emitters have no continuous emission to switch off: they only ever
  // send out the bursts that add_effect asks for.
}

void G::on_destroy() {
  if (GAME == this) GAME = nullptr;
  release(CamRoot, shares.CamRoot);
  release(Cam, shares.Cam);
  release(ed, shares.ed);
  release(JS, shares.JS);
  release(EV, shares.EV);
  release(NUI, shares.NUI);
  release(PL, shares.PL);
  release(SL, shares.SL);
  release(LOC, shares.LOC);
  release(ANAL, shares.ANAL);
}

void G::on_focus(bool /*has_focus*/) {
  // Runs on gaining and on losing focus. CamRoot stands for the whole set: when it is null, every
  // pointer is filled anew from `shares`, including those still set.
  if (!CamRoot) set_all();
}

void G::set_all() {
  GAME = shares.GAME.get();
  CamRoot = shares.CamRoot.get();
  Cam = shares.Cam.get();
  ed = shares.ed.get();
  JS = shares.JS.get();
  EV = shares.EV.get();
  NUI = shares.NUI.get();
  PL = shares.PL.get();
  SL = shares.SL.get();
  LOC = shares.LOC.get();
  ANAL = shares.ANAL.get();
}

// Halves go away from zero here, unlike in cell_coord: x = 2.5 becomes 3, while cell() takes the
// same position to column 2.
eng::Vec3 G::grid_pos(eng::Vec3 pos) {
  return {std::round(pos.x), std::round(pos.y), std::round(pos.z)};
}

G::_grid* G::cell(eng::Vec3 pos) {
  if (out_of_world(pos)) return nullptr;
  return &cur_level.grid[cell_coord(pos.x)][cell_coord(pos.z)];
}

bool G::out_of_world(eng::Vec3 pos) const {
  // Compared as floats, so that a position far off or not a number never
  // reaches the cast to a cell.
  const float x = std::nearbyint(pos.x);
  const float z = std::nearbyint(pos.z);
  // The range test is negated as a whole because comparisons with not-a-number are false, which
  // makes such a position count as outside. With a width of 10, x = -0.4 still falls in column 0,
  // and 9.5 rounds to 10 and is out.
  return !(x >= 0 && x < static_cast<float>(grid_width()) && z >= 0 &&
           z < static_cast<float>(grid_depth()));
}

void G::resize_grid(int width, int depth) {
  // Every old cell goes with its entries, so a pointer that cell() gave out earlier is no longer
  // valid. A negative size counts as 0 and leaves a grid where every position is out of the world.
  cur_level.grid.assign(std::max(width, 0), std::vector<_grid>(std::max(depth, 0)));
  for (int x = 0; x < grid_width(); ++x)
    for (int z = 0; z < grid_depth(); ++z) {
      cur_level.grid[x][z].X = x;
      cur_level.grid[x][z].Z = z;
    }
}

void G::grid_add_obj(eng::Vec3 pos, obj* OBJ) {
  if (_grid* c = cell(pos)) add_once(c->objs, OBJ);
}

void G::grid_remove_obj(eng::Vec3 pos, const obj* OBJ) {
  if (_grid* c = cell(pos)) remove_from(c->objs, OBJ);
}

void G::grid_move_obj(eng::Vec3 pos_from, eng::Vec3 pos_to, obj* OBJ) {
  // Removal comes first: the other way round, a move within one cell would strike the object from
  // the grid. A target outside the world leaves it on no cell.
  grid_remove_obj(pos_from, OBJ);
  grid_add_obj(pos_to, OBJ);
}

// A moving object may be listed at either end of its step, so both cells are searched; for one at
// rest the second search finds nothing.
void G::grid_lift_obj(const obj* OBJ) {
  grid_remove_obj(OBJ->Vfrom, OBJ);
  grid_remove_obj(OBJ->Vto, OBJ);
}

// Living objects stay on the cell; only entries whose object is gone are dropped.
void G::grid_clear_obj(eng::Vec3 pos) {
  if (_grid* c = cell(pos)) eng::drop_gone(c->objs);
}

void G::grid_add_Fobj(eng::Vec3 pos, Fobj* FOBJ) {
  if (_grid* c = cell(pos)) add_once(c->Fobjs, FOBJ);
}

void G::grid_remove_Fobj(eng::Vec3 pos, const Fobj* FOBJ) {
  if (_grid* c = cell(pos)) remove_from(c->Fobjs, FOBJ);
}

obj* G::get_obj(eng::Vec3 pos, const obj* exclude) {
  _grid* c = cell(pos);
  if (!c) return nullptr;
  auto& objs = c->objs;
  // Entries passed over stay passed over on a second walk, so dropping a
  // destroyed entry and walking on equals starting again on the cleaned cell.
  for (size_t i = 0; i < objs.size();) {
    obj* o = objs[i].get();
    if (!o) {
      // The next entry slides into this index, so `i` stays. With a destroyed entry, A and B
      // listed and A excluded, the first is erased, A is passed over at 0 and B is returned from
      // 1.
      objs.erase(objs.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (o != exclude && !o->hide_from_get_obj) return o;
    ++i;
  }
  return nullptr;
}

Fobj* G::get_Fobj(eng::Vec3 pos, const eng::Component* exclude) {
  _grid* c = cell(pos);
  if (!c) return nullptr;
  // Destroyed entries are passed over but stay listed, unlike in get_obj.
  for (const auto& f : c->Fobjs)
    if (Fobj* p = f.get(); p && p != exclude) return p;
  return nullptr;
}

eng::Object* G::find_template(const std::string& name) const {
  // A filled editor list replaces the world's templates entirely: a name missing from it gives
  // null, even if the world has that template.
  if (!ed || ed->objects.empty()) return world().templates().find(name);
  for (const auto& t : ed->objects)
    if (t && t->name() == name) return t.get();
  return nullptr;
}

eng::Object* G::level_node() const {
  return cur_level.lvl ? cur_level.lvl->object() : nullptr;
}

eng::Object* G::add_obj(const std::string& name, eng::Vec3 pos) {
  const eng::Object* tmpl = find_template(name);
  if (!tmpl) return nullptr;
  eng::Object* copy = world().instantiate(*tmpl, pos, level_node());
  copy->set_local_rotation({0, 0, 0});
  // Only a copy with an obj component is entered in the grid here; a floor thing comes back
  // without an entry in its cell's floor list.
  if (obj* o = copy->get_component<obj>()) {
    o->pos2(pos);
    grid_add_obj(pos, o);
  }
  return copy;
}

// Both marks go wherever they stand in the name: "lvl3_road_end" gives "lvl3".
std::string G::main_lvlname() const { return without(without(cur_level.name, "_road"), "_end"); }

void G::reset_random() { world().random().seed(world().clock().now().ticks()); }

// Each flag mirrors whether its list has entries and does not follow the list by itself, so these
// checks must run after a removal, as Fobj::on_destroy does for mines and burning places.
void G::check_XEV_MINES() { cur_level.XEV_MINES = !cur_level.MINES.empty(); }
void G::check_XEV_HIDERS() { cur_level.XEV_HIDERS = !cur_level.HIDERS.empty(); }
void G::check_XEV_TRIGGERS() { cur_level.XEV_TRIGGERS = !cur_level.TRIGGERS.empty(); }
void G::check_XEV_BURNING_PLACE() { cur_level.XEV_BURNING_PLACE = !cur_level.BURNING_PLACE.empty(); }
void G::check_XEV_ALL_BNG_ON_DEATH() { cur_level.XEV_ALL_BNG_ON_DEATH = !cur_level.ALL_BNG_ON_DEATH.empty(); }

void G::check_XEV() {
  check_XEV_MINES();
  check_XEV_HIDERS();
  check_XEV_TRIGGERS();
  check_XEV_BURNING_PLACE();
  check_XEV_ALL_BNG_ON_DEATH();
}

// decod undoes cod, so the two must share one offset. An empty purse is stored as kCoinOffset, not
// as 0.
int G::cod(int balance) { return balance + kCoinOffset; }
int G::decod(int stored) { return stored - kCoinOffset; }

G::_chars* G::character(int index) {
  // The size is cast to int so that a negative index compares as negative; callers get null for an
  // index outside the table.
  return index >= 0 && index < static_cast<int>(CHARS.size()) ? &CHARS[static_cast<size_t>(index)] : nullptr;
}

// Casting const away is sound because the other overload only reads, and the result is const
// again.
const G::_chars* G::character(int index) const { return const_cast<G*>(this)->character(index); }

G::_levels_group* G::episode(int index) {
  return index >= 0 && index < static_cast<int>(levels_group.size()) ? &levels_group[static_cast<size_t>(index)]
                                                                     : nullptr;
}

const G::_levels_group* G::episode(int index) const { return const_cast<G*>(this)->episode(index); }

}  // namespace grimstep
