/*
 * Serves the board with copies of templates, cell lookups and the covers of hiders' rooms, and
 * drives the jelly wave of the daily level. Room measuring is built on get_obj, which probes cell
 * by cell for bounding objects. The wave stays idle until a move heads the event queue; after that
 * each frame checks the battery sockets, creeps the wave, holds it near the camera and eases its
 * object after it. The socket check and the creep both wait for an empty queue, while the camera
 * limits apply in any frame.
 */
#include "game/core/level.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/actors/hider.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"
#include "game/core/shuffle.h"
#include "game/progress/color_theme.h"

namespace grimstep {

namespace {

// Where the board's grid visual lies: under the first cell, or 50 cells
// further on the daily level, whose corridor starts further out.
constexpr eng::Vec3 kGridVisual{0.5f, -1, 0.5f};
constexpr eng::Vec3 kDailyGridVisual{0.5f, -1, 50.5f};
// Two objects closer than this in the x-z plane stand on one cell.
constexpr float kSameCell = 0.2f;
// Where a hider's cover goes over its room, and its size outside a room.
constexpr float kCoverHeight = 0.5f;
constexpr float kCoverShiftZ = 0.25f;
constexpr eng::Vec3 kLoneCoverScale{2, 2, 1};

// The daily jelly wave: how fast it creeps, how far it may fall behind or
// run ahead of the camera, and how quickly its object follows its row.
constexpr float kWaveCreepPerSecond = 0.5f;
constexpr float kWaveBehindCamera = 5;
constexpr float kWaveBehindCameraWon = 15;
constexpr float kWaveAheadOfCamera = 10;
constexpr float kWaveFollow = 5;
constexpr float kWaveX = 4;

float xz_distance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The ways into a hider's room, as their templates say.
bool is_opening(const obj& o) { return o.room_opening || (o.room_opening_if_breakable && o.life_enable); }

}  // namespace

void level::reflect(eng::Reflector<level>& r) {
  // The cutscene and boss references are not read from content: their
  // component types are not defined yet.
  r.field("enable_shotgun", &level::enable_shotgun)
      .field("enable_grenade", &level::enable_grenade)
      .field("enable_jetpack", &level::enable_jetpack)
      .field("fail_if_any_victim_dead", &level::fail_if_any_victim_dead)
      .field("controlable_ene", &level::controlable_ene)
      .field("hero_lvl", &level::hero_lvl)
      .field("add_EV_to_end", &level::add_EV_to_end)
      .field("dont_dead_if_no_hero", &level::dont_dead_if_no_hero)
      .field("precheck_hiders", &level::precheck_hiders)
      .field("ColorTheme", &level::ColorTheme)
      .field("is_daily", &level::is_daily)
      .field("use_daily_random", &level::use_daily_random)
      .field("use_hiders", &level::use_hiders)
      .field("active_wave", &level::active_wave)
      .field("start_wave", &level::start_wave)
      .field("battery_places", &level::battery_places)
      .field("check_battery_places", &level::check_battery_places)
      .field("fin_lvl", &level::fin_lvl)
      .field("z_build", &level::z_build)
      .field("daily_continue", &level::daily_continue)
      .field("daily_pump", &level::daily_pump);
}

void level::on_create() {
  // The copy of CUTSCENE that goes into the emptied holder comes with the
  // cutscene component.
  if (CUTSCENE) signals().cutscene_level_changed.emit();
  if (G::GAME)
    if (eng::Object* grid_visual = G::GAME->cur_level.gridT.get())
      grid_visual->set_position(is_daily ? kDailyGridVisual : kGridVisual);
}

void level::on_destroy() {
  if (CUTSCENE) signals().cutscene_level_changed.emit();
}

// Copies the first template with this name and parents the copy to the level's own object. Returns
// nullptr when there is no G::ed or no such template, so callers must check the result.
eng::Object* level::add_obj(const std::string& name, eng::Vec3 pos) {
  if (!G::ed) return nullptr;
  for (const auto& t : G::ed->objects) {
    if (!t || t->name() != name) continue;
    eng::Object* copy = world().instantiate(*t, pos, object());
    copy->set_local_rotation({0, 0, 0});
    copy->set_name(name);
    return copy;
  }
  return nullptr;
}

// Scans ALL_OBJS in list order and returns the first match, so where objects share a cell the
// earlier entry wins. Height is ignored. Body parts never match, and objects marked
// hide_from_get_obj match only with check_hide set.
obj* level::get_obj(eng::Vec3 pos, const obj* exclude, bool check_hide) {
  if (!G::GAME) return nullptr;
  for (const auto& ref : G::GAME->cur_level.ALL_OBJS) {
    obj* o = ref.get();
    if (!o || o == exclude || o->name == kind::bodypart) continue;
    if (xz_distance(o->object()->position(), pos) >= kSameCell) continue;
    if (!o->hide_from_get_obj || check_hide) return o;
  }
  return nullptr;
}

std::vector<std::string> level::ShuffleStringList(std::vector<std::string>& source) {
  return take_shuffled(source, world().random());
}

std::vector<eng::Vec3> level::ShuffleV3List(std::vector<eng::Vec3>& source) {
  return take_shuffled(source, world().random());
}

std::vector<eng::Ref<eng::Object>> level::ShuffleGoList(std::vector<eng::Ref<eng::Object>>& source) {
  return take_shuffled(source, world().random());
}

// With a hider given only that one is refitted; with null every hider in the world is. Targets are
// replaced as a whole each time, so it can be called again after the walls or doors have changed.
void level::check_hiders(hider* HI) {
  const std::vector<hider*> hiders = HI ? std::vector<hider*>{HI} : world().find_all<hider>();
  for (hider* h : hiders) {
    const eng::Vec3 at = h->object()->position();
    const room_bounds room = measure_room(at);
    eng::Object* cover = h->MESHS.get();
    if (room.closed()) {
      if (cover) {
        // For a room from x 2 to 6 and z 1 to 4 the cover lies at (4, 0.5, 2.75) with scale (4, 3,
        // 1): the room's z extent goes into the second scale component, not the third.
        cover->set_position({(room.minX + room.maxX) / 2, kCoverHeight, (room.minZ + room.maxZ) / 2 + kCoverShiftZ});
        cover->set_local_scale({room.maxX - room.minX, room.maxZ - room.minZ, 1});
      }
      h->targets = room_openings(room);
    } else {
      // Not in a closed room: a small cover with no targets, which never lifts.
      if (cover) {
        cover->set_position(at + eng::Vec3{0, kCoverHeight, 0});
        cover->set_local_scale(kLoneCoverScale);
      }
      h->targets.clear();
    }
  }
}

// Walks from `pos` in four directions, up to kRoomReach cells each, and stops at the first object
// with room_bound. From x 5 with a wall at x 8 the step k = 3 sets maxX to 8. A side where nothing
// is found keeps the coordinate of `pos` and is not counted in `found`.
level::room_bounds level::measure_room(eng::Vec3 pos) {
  room_bounds room{pos.x, pos.x, pos.z, pos.z, 0};
  // Each probe names the bound it fills through a member pointer, so one loop serves all four
  // sides.
  struct Probe {
    eng::Vec3 step;
    float room_bounds::*bound;
    bool along_x;
  };
  const Probe probes[] = {
      {{1, 0, 0}, &room_bounds::maxX, true},
      {{0, 0, 1}, &room_bounds::maxZ, false},
      {{-1, 0, 0}, &room_bounds::minX, true},
      {{0, 0, -1}, &room_bounds::minZ, false},
  };
  for (const Probe& p : probes)
    for (int k = 0; k < kRoomReach; ++k) {
      const obj* o = get_obj(pos + p.step * static_cast<float>(k), nullptr, false);
      if (!o || !o->room_bound) continue;
      const eng::Vec3 at = o->object()->position();
      room.*p.bound = p.along_x ? at.x : at.z;
      ++room.found;
      break;
    }
  return room;
}

std::vector<eng::Ref<eng::Object>> level::room_openings(const room_bounds& room) {
  std::vector<eng::Ref<eng::Object>> openings;
  if (!G::GAME) return openings;
  for (const auto& ref : G::GAME->cur_level.ALL_OBJS) {
    const obj* o = ref.get();
    if (!o || !is_opening(*o)) continue;
    const eng::Vec3 at = o->object()->position();
    // The bounds run through the centres of the walls, so half a cell is added to take in doors
    // standing in the wall line. With minX at 2, a door at x 2 passes the 1.5 limit and an object
    // at x 1 does not.
    if (at.x > room.minX - 0.5f && at.x < room.maxX + 0.5f && at.z > room.minZ - 0.5f &&
        at.z < room.maxZ + 0.5f)
      openings.emplace_back(o->object());
  }
  return openings;
}

void level::on_update() {
  if (!is_daily || !active_wave || !G::GAME || !G::EV) return;
  if (!start_wave) {
    const auto& queue = G::EV->EVS;
    // The wave holds still until the first move is being played, which gives the player time to
    // look around. Content can set start_wave to skip this wait.
    if (!queue.empty() && queue.front()->name == "EV_move") {
      G::GAME->play_sound("jelly_wave_start", true, false);
      start_wave = true;
    }
    return;
  }
  const float dt = world().time().delta;
  if (!fin_lvl) {
    check_batteries();
    move_jelly_wave(dt);
  }
  G::_share_objs& shared = G::GAME->share_objs;
  if (G::CamRoot) {
    const float cam_z = G::CamRoot->position().z;
    // With the camera at z 20 the wave is kept between 15 and 30 during play, so one left behind
    // at 12 is pulled up to 15. Once fin_lvl is set the lower limit falls to 5.
    shared.jelly_wave_z = std::clamp(shared.jelly_wave_z,
                                     cam_z - (fin_lvl ? kWaveBehindCameraWon : kWaveBehindCamera),
                                     cam_z + kWaveAheadOfCamera);
  }
  // Only the visible object is eased; the test that kills the hero reads jelly_wave_z, so the
  // object may trail behind the row that counts.
  if (eng::Object* wave = shared.jelly_wave.get())
    wave->set_position(eng::lerp(wave->position(), eng::Vec3{kWaveX, 0, shared.jelly_wave_z},
                                 kWaveFollow * dt));
}

// Looks at the sockets once per quiet spell. A busy queue clears check_battery_places, and the
// first frame with an empty queue sets it again and does the check, so the lookups are not
// repeated every idle frame.
void level::check_batteries() {
  if (!G::EV->EVS.empty()) {
    check_battery_places = false;
    return;
  }
  if (check_battery_places) return;
  check_battery_places = true;
  if (every_socket_holds_a_battery()) G::EV->add_EV("EV_win_daily", false);
}

// A socket whose reference is gone counts as unfilled. An empty list counts as full, because
// all_of is true on an empty range.
bool level::every_socket_holds_a_battery() {
  return std::all_of(battery_places.begin(), battery_places.end(), [](const eng::Ref<eng::Object>& socket) {
    const obj* o = socket ? G::GAME->get_obj(socket->position()) : nullptr;
    return o && o->name == kind::battery;
  });
}

void level::move_jelly_wave(float dt) {
  if (!G::EV->EVS.empty()) return;
  const std::string screen = current_screen();
  // The creep pauses under any other screen, so reading a menu costs the player no ground.
  if (screen != "game_level" && screen != "dead_screen") return;
  G::_level& lv = G::GAME->cur_level;
  float& wave_z = G::GAME->share_objs.jelly_wave_z;
  wave_z += kWaveCreepPerSecond * dt;
  obj* hero = lv.heroO.get();
  // Requiring life above zero makes this fire once per death; without it the life check would be
  // queued again whenever the queue ran empty.
  if (lv.heroT && hero && wave_z > lv.heroT->position().z && hero->life > 0) {
    hero->life = 0;
    G::EV->add_EV_check_npc_lifes(true);
  }
}

}  // namespace grimstep
