#pragma once
// Particle bursts (sparks, dust, blood) and steady streams (the sparkle of a
// usable helipad). The emitter is known by its object's
// name, which is also how the front end picks the look of its particles.
// Particles live in world space, so they stay where they were emitted when
// the emitter moves on. A particle with a sprite plays the columns of its
// sheet over its life (fire turning to smoke) on the row it drew at birth
// (one of several splat shapes), grows or shrinks and fades by its colours.

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/random.h"

namespace eng {

template <class T>
class Reflector;

struct Particle {
  Vec3 position;
  Vec3 velocity;  // world units per second
  float age = 0;  // seconds since emission
  int variant = 0;  // the row of the emitter's sheet it shows
};

class ParticleEmitter : public Behaviour<ParticleEmitter> {
 public:
  Color start_colour{1, 1, 1, 1};
  Color end_colour{1, 1, 1, 0};
  float speed_min = 1;  // world units per second
  float speed_max = 2;
  float lifetime = 1;  // seconds
  float size = 0.2f;   // world units across
  float gravity = 0;   // world units per second squared, pulling towards -y
  Vec3 direction{0, 1, 0};
  // Half angle in degrees of the cone around `direction` that particles
  // leave in; 180 sends them every way.
  float spread = 180;
  int max_particles = 500;
  // Particles sent out per second of game time while the emitter is active;
  // 0 emits only in bursts.
  float rate = 0;
  // The sheet the particles show; empty draws a plain spark of the colour.
  std::string sprite;
  int frames = 1;    // the sheet's columns, shown one after another over a life
  int variants = 1;  // the sheet's rows, one picked for each particle
  float growth = 1;  // the size at the end of a life, as a share of `size`
  // The share of a life spent in the start colour before the blend to the
  // end colour begins: a flame stays bright, then burns out.
  float fade_start = 0;
  // Lies flat on the floor, at height 0 under where it flies, beneath
  // everything standing (stains, scorches).
  bool ground = false;
  // Drawn above the screens, for celebrations that happen on a panel.
  bool overlay = false;

  static void reflect(Reflector<ParticleEmitter>& r);

  // The first emitter whose object has that name, among active objects.
  static ParticleEmitter* find(World& world, std::string_view name);

  // Sends out n particles from the object's world position; fewer when the
  // cap would be passed.
  void emit(int n);
  void clear() { particles_.clear(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The colour at the particle's age, blending from start to end.
  Color colour_of(const Particle& p) const;
  // The size across at the particle's age, in world units.
  float size_of(const Particle& p) const;
  // The column of the sheet at the particle's age.
  int frame_of(const Particle& p) const;

 protected:
  // Moves and ages the particles by scaled time, so a paused game freezes them.
  void on_update() override;

 private:
  Vec3 random_direction();
  float life_share(const Particle& p) const;
  std::vector<Particle> particles_;
  Random random_;  // our own, so effects never change the game's sequence
  float rate_carry_ = 0;  // the part of a particle the stream owes
};

}  // namespace eng
