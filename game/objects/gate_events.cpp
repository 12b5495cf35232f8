/*
 * Brings the devices driven by batteries and gates up to date in one event. Batteries are checked
 * first, then gates, then the fires and charging places, so the fires are judged by the gate
 * states just settled. Only the hiders' new look is left to further events, queued before this one
 * hands on.
 */
#include "game/objects/gate_events.h"

#include <vector>

#include "engine/object.h"
#include "game/actors/hero.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/kinds.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"
#include "game/objects/battery.h"
#include "game/objects/gate.h"

namespace grimstep {

namespace {

constexpr float kOut = 0;
constexpr float kPowered = 1;
// The battery that powers a charging place stands on its left.
constexpr eng::Vec3 kPowerCell{-1, 0, 0};
constexpr eng::Vec3 kSparksAt{0, 1, 0};
constexpr int kSparks = 10;
constexpr eng::Vec3 kJetpackAt{0, 2, 0.5f};
constexpr eng::Vec3 kPlusAt{-0.45f, 2.1f, 0.5f};

void check_batteries(G& game) {
  // Walks a copy, so the loop stays valid even if the level's list changes during the checks.
  const std::vector<eng::Ref<battery>> batteries = game.cur_level.BATTERYS;
  for (const eng::Ref<battery>& b : batteries)
    if (b) b->check_in_place(false);
}

// A gate that opened lets the hiders look again, at once when the level asks.
void recheck_hiders(G& game, events& ev) {
  if (!game.cur_level.XEV_HIDERS) return;
  // With precheck_hiders set, two events are queued, the one flagged true before the usual one.
  if (game.cur_level.lvl && game.cur_level.lvl->precheck_hiders) ev.add_EV("EV_check_hiders", true);
  ev.add_EV("EV_check_hiders", false);
}

void check_gates(G& game, events& ev) {
  const std::vector<eng::Ref<gate>> gates = game.cur_level.GATES;
  for (const eng::Ref<gate>& g : gates) {
    if (!g) continue;
    // Comparing before and after catches only the gate that opened itself. A child's check never
    // changes its own opened, so a master with three children asks for the hiders once, not four
    // times.
    const bool was_open = g->opened;
    g->check_gate(false);
    if (g->opened && !was_open) recheck_hiders(game, ev);
  }
}

bool shut_gate_on(G& game, eng::Vec3 at) {
  const obj* o = game.get_obj(at);
  const gate* g = o ? o->object()->get_component<gate>() : nullptr;
  // An open gate is hidden from get_obj, so normally only a shut one is found here.
  return g && !g->opened;
}

void put_out_fires_under_shut_gates(G& game) {
  for (const eng::Ref<Fobj>& f : game.cur_level.FOBJS)
    if (f && f->name == kind::burning_place && f->AUV && shut_gate_on(game, f->object()->position()))
      f->AUV->setframe(kOut);
}

bool hero_on(const G& game, eng::Vec3 at) {
  const obj* body = game.cur_level.heroO.get();
  // Vto is the body's target cell; both positions are snapped to the grid, so small offsets do not
  // matter.
  return body && G::grid_pos(body->Vto) == G::grid_pos(at);
}

void recharge_jetpack(G& game, hero& h, eng::Vec3 at) {
  const hero::_item* jet = h.item(hero_item::jetpack);
  // A hero without an enabled jetpack, or with a full one, gets no refill and no effects, so
  // standing on the place does not replay them every turn.
  if (!jet || !jet->enable || jet->count >= jet->maxcount) return;
  h.set_item_count(hero_item::jetpack, jet->maxcount);
  game.add_effect("energy", at + kSparksAt, kSparks);
  game.add_effect("add_jetpack", at + kJetpackAt, 1);
  game.add_effect("add_plus", at + kPlusAt, 1);
  game.play_sound("jetpack_charging", false, true);
}

void check_charging_places(G& game) {
  for (const eng::Ref<Fobj>& place : game.cur_level.CHARGINGPS) {
    if (!place) continue;
    const eng::Vec3 at = place->object()->position();
    const obj* power = game.get_obj(at + kPowerCell);
    const bool powered = power && power->name == kind::battery;
    // The light is set on every check, so it goes out again once the battery has left.
    if (place->AUV) place->AUV->setframe(powered ? kPowered : kOut);
    if (powered && hero_on(game, at))
      if (hero* h = game.cur_level.heroS.get()) recharge_jetpack(game, *h, at);
  }
}

}  // namespace

void EV_check_gates(events& ev) {
  if (G* game = G::GAME) {
    check_batteries(*game);
    check_gates(*game, ev);
    put_out_fires_under_shut_gates(*game);
    check_charging_places(*game);
  }
  ev.next_EV();
}

}  // namespace grimstep
