#include "game/objects/teleport.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"
#include "game/objects/aim_anew.h"
#include "game/objects/ground_cell.h"

namespace grimstep {

namespace {

// Marks (in `phase2`) the trip that sends a walled-in hero back.
constexpr float kReturnTrip = 1;

// Phase units per second of a trip with the hero: two thirds of a second.
constexpr float kTripSpeed = 1.5f;
// The swap happens this far into the trip.
constexpr float kSwapMark = 0.7f;
// Sounds play only for ends this close to the camera.
constexpr float kHearingRange = 10;
// Sparkles of a trip: one frame in four at each end, each on its own.
constexpr int kSparkleOdds = 4;
constexpr int kBurst = 5;
constexpr eng::Vec3 kAbove{0, 1, 0};
constexpr std::array<eng::Vec3, 4> kSides{{{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}};

bool heard(const eng::Object& end) {
  return G::CamRoot && (end.position() - G::CamRoot->position()).length() < kHearingRange;
}

void arrive(obj& o, eng::Vec3 cell) {
  o.pos2(cell);
  o.switch_stretch = 1;
  show_enemy_aim_anew(o);
}

// Whatever stands on either end goes to the other, both taken before either moves.
void swap_ends(G& game, const eng::Object& a, const eng::Object& b) {
  const eng::Vec3 at_a = ground_cell(a), at_b = ground_cell(b);
  const eng::Ref<obj> from_a = game.get_obj(at_a);
  const eng::Ref<obj> from_b = game.get_obj(at_b);
  if (obj* o = from_a.get()) {
    game.grid_remove_obj(o->Vto, o);
    arrive(*o, at_b);
  }
  if (obj* o = from_b.get()) {
    game.grid_remove_obj(o->Vto, o);
    arrive(*o, at_a);
  }
}

// Fixed things on all four sides of the hero: it cannot stay there.
bool hero_walled_in(G& game) {
  const obj* h = game.cur_level.heroO.get();
  if (!h) return false;
  return std::all_of(kSides.begin(), kSides.end(), [&](eng::Vec3 side) {
    const obj* o = game.get_obj(h->Vto + side);
    return o && !o->moveable;
  });
}

void sparkle(G& game, eng::Random& random, const eng::Object& a, const eng::Object& b) {
  for (const eng::Object* end : {&a, &b})
    if (random.range(0, kSparkleOdds) == 0) game.add_effect("energy", end->position() + kAbove, 1);
}

}  // namespace

void teleport::reflect(eng::Reflector<teleport>& r) {
  r.field("second_teleport", &teleport::second_teleport)
      .field("culldown", &teleport::culldown)
      .method("check_teleport", &teleport::check_teleport);
}

void teleport::on_create() {
  if (G* game = G::GAME) add_once(game->cur_level.TELEPORTS, this);
  grid_built_ = signals().grid_built.subscribe([this] { link_cell(); });
}

void teleport::on_update() {
  if (culldown > 0) --culldown;
}

void teleport::on_destroy() {
  if (G* game = G::GAME) remove_from(game->cur_level.TELEPORTS, this);
}

void teleport::link_cell() const {
  G* game = G::GAME;
  const teleport* other = second_teleport.get();
  if (!game || !other) return;
  G::_grid* here = game->cell(object()->position());
  const G::_grid* there = game->cell(other->object()->position());
  if (!here || !there) return;
  here->use_teleport = true;
  here->teleport = {there->X, there->Z};
}

void teleport::check_teleport() {
  G* game = G::GAME;
  teleport* other = second_teleport.get();
  if (!game || !G::EV || !other || culldown > 0) return;
  const obj* here = game->get_obj(ground_cell(*object()));
  const obj* there = game->get_obj(ground_cell(*other->object()));
  if (!here && !there) return;
  const obj* hero = game->cur_level.heroO.get();
  const bool immediately = !hero || (here != hero && there != hero);
  culldown = other->culldown = kCulldownFrames;
  G::EV->add_EV_teleportation(object(), other->object(), immediately);
}

void EV_teleportation(events& ev) {
  G* game = G::GAME;
  const events::record rec = ev.EV;
  const eng::Object* from = rec->T1.get();
  const eng::Object* to = rec->T2.get();
  if (!game || !from || !to) {
    ev.next_EV();
    return;
  }
  const float before = rec->phase;
  if (rec->B) {
    rec->phase = 1;
    for (const eng::Object* end : {from, to}) game->add_effect("energy", end->position() + kAbove, kBurst);
  } else {
    if (before == 0 && heard(*from)) game->play_sound("teleport_start", false, true);
    rec->phase = std::min(1.0f, before + kTripSpeed * ev.world().time().delta);
    sparkle(*game, ev.world().cosmetic_random(), *from, *to);
  }
  if (before < kSwapMark && kSwapMark <= rec->phase) {
    if (heard(*to)) {
      game->play_sound("teleport_end", false, true);
      for (const eng::Object* end : {from, to}) game->add_effect("glow", end->position() + kAbove, kBurst);
    }
    swap_ends(*game, *from, *to);
  }
  if (rec->phase < 1) return;
  // A hero that cannot move where it arrived goes straight back, once: a
  // hero walled in at both ends stays where the return trip puts it rather
  // than bouncing between them for good.
  if (!rec->B && rec->phase2 != kReturnTrip && hero_walled_in(*game)) {
    events::record back = events::new_record("EV_teleportation");
    back->T1 = rec->T1;
    back->T2 = rec->T2;
    back->phase2 = kReturnTrip;
    ev.queue_record(std::move(back), true);
  }
  ev.next_EV();
}

}  // namespace grimstep
