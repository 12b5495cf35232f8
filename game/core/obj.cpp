/*
 * Ties a board object's life to the level's shared lists and the grid, and runs its small
 * per-frame animations. on_create and on_start enter the object in the lists, and on_destroy takes
 * it out again and plays the death effects if its life has run out. In between, on_update counts
 * down timers that start when a field is set above zero: the wobble, the flight out of a box and
 * the hit tint. Without G::GAME the list and grid work is skipped.
 */
#include "game/core/obj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/material.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kHitTintSeconds = 0.1f;
constexpr eng::Color kHitTint{1, 0, 0, 1};
// Per second: the wobble fades out in about 0.29 s, a box flight in at most 1/1.2 s.
constexpr float kWobbleFade = 3.5f;
constexpr float kBoxFlightSpeed = 1.2f;
// Death trails and burn glows sit this high on the body.
constexpr float kBodyHeight = 1.75f;

// The heading of an object in degrees about the vertical axis.
float world_yaw(const eng::Object& o) {
  // The arguments are x then z, so a forward of (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90.
  const eng::Vec3 forward = o.world_rotation().rotate({0, 0, 1});
  return std::atan2(forward.x, forward.z) * 360 / kTwoPi;
}

}  // namespace

void obj::_pickup::reflect(eng::Reflector<_pickup>& r) {
  r.field("item", &_pickup::item)
      .field("amount", &_pickup::amount)
      .field("power_up", &_pickup::power_up)
      .field("arm", &_pickup::arm)
      .field("taken_while_disabled", &_pickup::taken_while_disabled)
      .field("taken_below_capacity", &_pickup::taken_below_capacity);
}

void obj::reflect(eng::Reflector<obj>& r) {
  r.field("name", &obj::name)
      .field("hit_meshs", &obj::hit_meshs)
      .field("invisible_mesh", &obj::invisible_mesh)
      .field("hit_mesh_timer", &obj::hit_mesh_timer)
      .field("ignoreVstart", &obj::ignoreVstart)
      .field("Vstart", &obj::Vstart)
      .field("Vfrom", &obj::Vfrom)
      .field("Vto", &obj::Vto)
      .field("start_scale", &obj::start_scale)
      .field("veloced", &obj::veloced)
      .field("phase_obj_from_box", &obj::phase_obj_from_box)
      .field("ground_block_activate", &obj::ground_block_activate)
      .field("life_enable", &obj::life_enable)
      .field("life", &obj::life)
      .field("dead_effect", &obj::dead_effect)
      .field("dead_effect_count", &obj::dead_effect_count)
      .field("dead_effect_sound", &obj::dead_effect_sound)
      .field("dead_trail", &obj::dead_trail)
      .field("dead_effect_y", &obj::dead_effect_y)
      .field("hero_hit_door", &obj::hero_hit_door)
      .field("pickup", &obj::pickup)
      .field("room_bound", &obj::room_bound)
      .field("room_opening", &obj::room_opening)
      .field("room_opening_if_breakable", &obj::room_opening_if_breakable)
      .field("shake_cam_on_death", &obj::shake_cam_on_death)
      .field("burnable", &obj::burnable)
      .field("burning", &obj::burning)
      .field("skip_burning_dmg", &obj::skip_burning_dmg)
      .field("moveable", &obj::moveable)
      .field("velocable", &obj::velocable)
      .field("aiming", &obj::aiming)
      .field("aim_block", &obj::aim_block)
      .field("npc", &obj::npc)
      .field("skip_this_AI", &obj::skip_this_AI)
      .field("bang_on_death", &obj::bang_on_death)
      .field("eye_poison", &obj::eye_poison)
      .field("hide_from_get_obj", &obj::hide_from_get_obj)
      .field("takeble", &obj::takeble)
      .field("takeing", &obj::takeing)
      .field("skip_dmg", &obj::skip_dmg)
      .field("turnable", &obj::turnable)
      .field("use_checkpoint_place", &obj::use_checkpoint_place)
      .field("checkpoint_place", &obj::checkpoint_place)
      .field("AUV", &obj::AUV)
      .field("walk_anim", &obj::walk_anim)
      .field("veloc_anim", &obj::veloc_anim)
      .field("rope_node", &obj::rope_node)
      .field("rope_node_offset", &obj::rope_node_offset)
      .field("switch_stretch", &obj::switch_stretch);
}

void obj::add_to_G_OBJS() {
  if (!G::GAME) return;
  // One reason is enough to be listed, and npc counts with either sign. EV_move and EV_velocity go
  // through OBJS, so an object left out of it is not animated by them.
  if (velocable || moveable || npc != 0 || life_enable || burnable || is_airdrop)
    add_once(G::GAME->cur_level.OBJS, this);
}

// Places the object at once with no move pending: play_motion skips an object whose Vfrom equals
// its Vto. Vstart follows too, unless ignoreVstart keeps the value it already has.
void obj::pos2(eng::Vec3 POS) {
  object()->set_position(POS);
  Vfrom = POS;
  Vto = POS;
  if (!ignoreVstart) Vstart = POS;
  if (G::GAME) G::GAME->grid_add_obj(POS, this);
}

// Only lowers life, which may go below zero, and starts the red flash; it destroys nothing itself.
// A further hit during the flash sets the timer back to its full 0.1 s.
void obj::substract_life(int L) {
  life -= L;
  hit_mesh_timer = kHitTintSeconds;
  tint_hit_meshs(kHitTint);
}

void obj::enable_meshrender(bool enable) {
  for (const auto& mesh : hit_meshs)
    if (mesh) mesh->set_visible(enable);
}

void obj::end_phase() {
  G* game = G::GAME;
  if (!game) return;
  if (is_dynamite) signals().dynamite_turn_ended.emit(*is_dynamite);
  if (is_airdrop) signals().airdrop_turn_ended.emit(*is_airdrop);
}

void obj::tint_hit_meshs(eng::Color c) {
  // Both lists run parallel to hit_meshs, index by index, so they are sized before the loop reads
  // them.
  hit_materials_.resize(hit_meshs.size());
  base_tints_.resize(hit_meshs.size());
  for (size_t i = 0; i < hit_meshs.size(); ++i)
    if (eng::Renderer* mesh = hit_meshs[i].get())
      if (eng::Material* m = hit_materials_[i].of(*mesh)) {
        // The base colour is stored only the first time. Reading it again on a second hit during
        // the flash would store the red, and restore_hit_meshs would then leave the mesh red.
        if (!base_tints_[i]) base_tints_[i] = m->colour(eng::Material::kTint);
        m->set_colour(eng::Material::kTint, c);
      }
}

void obj::restore_hit_meshs() {
  // Before the first hit the material list is empty, so nothing is touched; the smaller size also
  // covers a hit_meshs list that has changed length since the last tint.
  for (size_t i = 0; i < std::min(hit_materials_.size(), hit_meshs.size()); ++i)
    if (eng::Renderer* mesh = hit_meshs[i].get())
      if (eng::Material* m = hit_materials_[i].of(*mesh); m && base_tints_[i])
        m->set_colour(eng::Material::kTint, *base_tints_[i]);
}

void obj::on_create() {
  G* game = G::GAME;
  if (!game) return;
  G::_level& lv = game->cur_level;
  lv.ALL_OBJS.emplace_back(this);
  if (bang_on_death && life_enable) {
    lv.ALL_BNG_ON_DEATH.emplace_back(this);
    lv.XEV_ALL_BNG_ON_DEATH = true;
  }
  if (eye_poison && name == kind::ene) lv.ENES_EYE.emplace_back(this);
  // Only a positive npc becomes a target here; a negative one selects the enemy walking curve in
  // play_motion.
  if (npc > 0) lv.ENE_TARGETS.emplace_back(this);
}

void obj::on_start() {
  G* game = G::GAME;
  if (invisible_mesh) enable_meshrender(false);
  // Under the level's node the object is unloaded and shifted with the level.
  if (eng::Object* node = game ? game->level_node() : nullptr) object()->set_parent(node, true);
  add_to_G_OBJS();
  // Taken after the change of parent, so it is the local scale under the level's node. face_move
  // mirrors this stored scale rather than the current one, so repeated turns don't add up.
  start_scale = object()->local_scale();
}

void obj::on_update() {
  const float dt = world().time().delta;
  wobble(dt);
  fly_out_of_box(dt);
  fade_hit_tint(dt);
  if (burning) give_off_fire();
}

// Runs switch_stretch down to 0 and squeezes the first child in x and z, in turn. The phase is
// lowered before it is used, so the last frame has depth 0 and leaves the child at scale (1, 1,
// 1).
void obj::wobble(float dt) {
  if (switch_stretch <= 0) return;
  const float s = eng::clamp01(switch_stretch - kWobbleFade * dt);
  switch_stretch = s;
  if (object()->child_count() == 0) return;
  // With less motion wanted the wobble still runs its time, unseen.
  const float depth = ask(signals().motion_reduced_asked) ? 0.0f : s * 0.3f;
  // At s = 0.5 the sine is about 0.81, the cosine -1 and the depth 0.15, so the child is about
  // 0.88 wide in x and 1.15 in z.
  const eng::Vec3 squash{std::sin((s - 0.15f) * kTwoPi), 0, std::cos(s * kTwoPi)};
  object()->child(0)->set_local_scale(eng::Vec3{1, 1, 1} - squash * depth);
}

// Moves the object along an arc that is added to Vto, equally in y and z, while the phase falls to
// 0. The frame that reaches 0 is still placed, so the curve's value at 0 decides where the object
// comes to rest.
void obj::fly_out_of_box(float dt) {
  if (phase_obj_from_box <= 0) return;
  if (object()->child_count() > 0) object()->child(0)->set_active(true);
  phase_obj_from_box = eng::clamp01(phase_obj_from_box - kBoxFlightSpeed * dt);
  const float a = G::GAME ? G::GAME->curves.phase_obj_from_box.evaluate(phase_obj_from_box) : 0;
  object()->set_position(Vto + eng::Vec3{0, a, a});
}

void obj::fade_hit_tint(float dt) {
  if (hit_mesh_timer <= 0) return;
  hit_mesh_timer -= dt;
  // Reached once per flash, in the frame where the timer runs out; the check at the top ends later
  // calls early.
  if (hit_mesh_timer <= 0) restore_hit_meshs();
}

void obj::give_off_fire() {
  G* game = G::GAME;
  if (!game) return;
  eng::Random& random = world().cosmetic_random();
  const eng::Vec3 here = object()->position();
  // The glow and the flame are rolled separately, so a frame may add both, one or neither.
  if (random.range(0, 6) == 0) game->add_effect("burning_glow", here + eng::Vec3{0.05f, kBodyHeight, 0.3f}, 1);
  if (random.range(0, 4) == 0) game->add_effect("burning", here + eng::Vec3{0.05f, 1, 0.3f}, 1);
}

void obj::on_late_update() {
  if (!rope_node) return;
  const eng::Vec3 scale = object()->local_scale();
  // The x offset follows the sign of the scale: a mirrored object with scale.x = -1 sits 0.3 to
  // the other side of the rope node. A scale.z of 1 lifts it by 0.1 + 0.25 = 0.35.
  object()->set_position(rope_node->position() +
                         eng::Vec3{scale.x * 0.3f, scale.z * 0.1f + 0.25f, 0} + rope_node_offset);
  const eng::Object* parent = object()->parent();
  const float parent_yaw = parent ? world_yaw(*parent) : 0;
  // The rotation is local, so the parent's yaw is taken off. With the rope at 90 and the parent at
  // 30 it is -120, which gives -90 in the world, half a turn from the rope.
  object()->set_local_rotation({0, world_yaw(*rope_node) - 180 - parent_yaw, 0});
}

void obj::on_destroy() {
  G* game = G::GAME;
  if (!game) return;
  G::_level& lv = game->cur_level;
  const eng::Vec3 here = object()->position();
  // Life alone decides this, whether or not life_enable is set. An object removed with life left,
  // as when a level is unloaded, goes without trail, effect or sound.
  const bool dead = life <= 0;
  if (dead && !dead_trail.empty()) {
    game->add_effect(dead_trail, here - eng::Vec3{0, kBodyHeight, 0}, 1);
    // Nested under dead_trail, so an object without a trail doesn't shake the camera even with the
    // flag set.
    if (shake_cam_on_death) game->cam_shake = 1;
  }
  if (bang_on_death && life_enable) {
    // The conditions here and below repeat those of on_create, so the fields they test must still
    // hold the same answer now, or the object's entry stays in the list. The recheck comes after
    // the removal so that this object is no longer listed.
    remove_from(lv.ALL_BNG_ON_DEATH, this);
    game->check_XEV_ALL_BNG_ON_DEATH();
  }
  if (npc > 0) remove_from(lv.ENE_TARGETS, this);
  // Sent however the door went, not only when its life ran out.
  if (hero_hit_door) signals().hero_door_broken.emit();
  if (eye_poison && name == kind::ene) remove_from(lv.ENES_EYE, this);
  remove_from(lv.ALL_OBJS, this);
  if (dead) {
    if (!dead_effect.empty())
      game->add_effect(dead_effect, here + eng::Vec3{0, dead_effect_y, 0}, dead_effect_count);
    if (!dead_effect_sound.empty()) game->play_sound(dead_effect_sound, false, true);
  }
  game->grid_remove_obj(here, this);
  // Removed without a condition, because the flags that add_to_G_OBJS tested may have changed
  // since.
  remove_from(lv.OBJS, this);
}

}  // namespace grimstep
