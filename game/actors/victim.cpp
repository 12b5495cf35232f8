#include "game/actors/victim.h"

#include <cmath>
#include <optional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "game/actors/hero.h"
#include "game/actors/walk_squash.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {

namespace {

// The hero is met from any of the eight cells around the victim.
constexpr float kMeetingReach = 1.5f;
// A follower this close to where its leader will stand stays; one this
// close may step straight towards its leader, a farther one asks the path
// search.
constexpr float kCloseEnough = 1.01f;
constexpr float kStraightReach = 2.01f;
constexpr int kSearchDepth = 10;
// The alarm mark over a victim that has met the hero.
constexpr eng::Vec3 kAlarmMark{0, 1, 0.5f};
// Frames of the victim's sheet, the same for every victim.
constexpr int kStandFrame = 0;
constexpr int kKnockedFrame = 10;
constexpr int kWalkFrame = 12;
// The walk frame shows in the middle of a step.
constexpr float kWalkFrom = 0.2f;
constexpr float kWalkUntil = 0.8f;
// The knocked-back frame shows until the slide is nearly over.
constexpr float kKnockedUntil = 0.9f;

}  // namespace

void victim::reflect(eng::Reflector<victim>& r) {
  r.field("find_hero", &victim::find_hero)
      .field("OBJ", &victim::OBJ)
      .method("walk_anim", &victim::walk_anim)
      .method("veloc_anim", &victim::veloc_anim);
}

void victim::on_create() {
  OBJ = object()->get_component<obj>();
  if (G::GAME) add_once(G::GAME->cur_level.VICTIMS, this);
}

void victim::on_destroy() {
  if (!G::GAME) return;
  const obj* body = OBJ.get();
  if (body && body->life <= 0) signals().victim_died.emit(body->Vstart);
  remove_from(G::GAME->cur_level.VICTIMS, this);
}

obj* victim::leader() const {
  const hero* h = G::GAME ? G::GAME->cur_level.heroS.get() : nullptr;
  if (!h) return nullptr;
  for (size_t i = 0; i < h->victims.size(); ++i)
    if (h->victims[i].get() == OBJ.get()) return i == 0 ? G::GAME->cur_level.heroO.get() : h->victims[i - 1].get();
  return nullptr;
}

void victim::start_phase() {
  G* game = G::GAME;
  obj* body = OBJ.get();
  if (!game || !body || !find_hero || body->Vfrom != body->Vto) return;
  obj* ahead = leader();
  if (!ahead) return;
  const eng::Vec3 here = object()->position();
  const float d = eng::distance(ahead->Vto, here);
  if (d <= kCloseEnough) return;

  // The leader is leaving ahead->Vfrom this turn: the follower aims there.
  const eng::Vec3 straight = body->Vfrom + G::get_arrow((ahead->Vfrom - here).normalized());
  // Asked in any case, for entering may push or swap what stands there.
  const bool straight_blocked = game->check_Vto(body, straight);
  if (d < kStraightReach && !straight_blocked) {
    body->Vto = straight;
  } else {
    const eng::Vec3 next = game->astar(body->Vfrom, ahead, kSearchDepth, false);
    if (next.x > -1 && !game->check_Vto(body, next)) body->Vto = next;
  }
  if (body->Vto != body->Vfrom) game->grid_move_obj(body->Vfrom, body->Vto, body);
}

void victim::end_phase() {
  G* game = G::GAME;
  obj* body = OBJ.get();
  if (!game || !body || find_hero) return;
  hero* h = game->cur_level.heroS.get();
  eng::Object* hero_node = h ? h->object() : nullptr;
  if (!hero_node) return;
  const eng::Vec3 here = object()->position();
  const eng::Vec3 offset = hero_node->position() - here;
  if (std::abs(offset.x) >= kMeetingReach || std::abs(offset.z) >= kMeetingReach) return;

  signals().victim_met.emit(body->Vstart);
  find_hero = true;
  h->victims.insert(h->victims.begin(), eng::Ref<obj>(body));
  game->add_effect("blue_alarm", here + kAlarmMark, 1);
  body->switch_stretch = 1;
  game->play_sound("victim_find_target", false, true);
}

void victim::walk_anim() {
  obj* body = OBJ.get();
  if (!body) return;
  squash_walk(*body);
  const std::optional<float> p = head_event_phase();
  const bool mid_step = p && *p > kWalkFrom && *p < kWalkUntil;
  if (body->AUV) body->AUV->setframe(static_cast<float>(mid_step ? kWalkFrame : kStandFrame));
}

void victim::veloc_anim() {
  obj* body = OBJ.get();
  if (!body) return;
  const std::optional<float> p = head_event_phase();
  const bool knocked = (p && *p < kKnockedUntil) || (body->life_enable && body->life <= 0);
  if (body->AUV) body->AUV->setframe(static_cast<float>(knocked ? kKnockedFrame : kStandFrame));
}

}  // namespace grimstep
