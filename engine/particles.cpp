/*
 * Simulates particles as plain values in one list. Each update ages and moves them, drops the
 * expired, then lets the stream call emit for the whole particles it owes. Colour, size and sheet
 * column are not stored but worked out from a particle's share of life, so changing those settings
 * also affects particles already in flight.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/reflect.h"
#include "engine/world.h"

namespace eng {

namespace {

Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

void ParticleEmitter::reflect(Reflector<ParticleEmitter>& r) {
  r.field("start_colour", &ParticleEmitter::start_colour)
      .field("end_colour", &ParticleEmitter::end_colour)
      .field("speed_min", &ParticleEmitter::speed_min)
      .field("speed_max", &ParticleEmitter::speed_max)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("size", &ParticleEmitter::size)
      .field("gravity", &ParticleEmitter::gravity)
      .field("direction", &ParticleEmitter::direction)
      .field("spread", &ParticleEmitter::spread)
      .field("max_particles", &ParticleEmitter::max_particles)
      .field("rate", &ParticleEmitter::rate)
      .field("sprite", &ParticleEmitter::sprite)
      .field("frames", &ParticleEmitter::frames)
      .field("variants", &ParticleEmitter::variants)
      .field("growth", &ParticleEmitter::growth)
      .field("fade_start", &ParticleEmitter::fade_start)
      .field("ground", &ParticleEmitter::ground)
      .field("overlay", &ParticleEmitter::overlay)
      .method("emit", &ParticleEmitter::emit)
      .method("clear", &ParticleEmitter::clear);
}

ParticleEmitter* ParticleEmitter::find(World& world, std::string_view name) {
  for (ParticleEmitter* e : world.find_all<ParticleEmitter>())
    if (e->name() == name) return e;
  return nullptr;
}

void ParticleEmitter::emit(int n) {
  // Negative when max_particles was lowered below the live count, and then nothing is emitted.
  // With a cap of 500 and 480 live, emit(50) adds 20.
  const int room = max_particles - static_cast<int>(particles_.size());
  n = std::min(n, room);
  if (n <= 0) return;
  const Vec3 origin = object()->position();
  for (int i = 0; i < n; ++i) {
    const Vec3 dir = random_direction();
    // Only a sheet of several rows draws, so plain emitters keep their sequence.
    const int variant = variants > 1 ? random_.range(0, variants) : 0;
    particles_.push_back({origin, dir * random_.range(speed_min, speed_max), 0, variant});
  }
}

float ParticleEmitter::life_share(const Particle& p) const {
  // A lifetime of zero or less counts as fully spent, which avoids dividing by zero.
  return lifetime > 0 ? clamp01(p.age / lifetime) : 1.0f;
}

Color ParticleEmitter::colour_of(const Particle& p) const {
  // Capped at 0.99 so the divisor stays above zero. With fade_start 0.5, a life share of 0.75
  // blends by (0.75 - 0.5) / 0.5 = 0.5.
  const float held = std::clamp(fade_start, 0.0f, 0.99f);
  return lerp(start_colour, end_colour, clamp01((life_share(p) - held) / (1 - held)));
}

float ParticleEmitter::size_of(const Particle& p) const { return size * (1 + (growth - 1) * life_share(p)); }

int ParticleEmitter::frame_of(const Particle& p) const {
  const int n = std::max(frames, 1);
  // With 4 frames, a share of 0.5 shows column 2; a share of 1 would give 4 and is held at 3.
  return std::min(static_cast<int>(life_share(p) * static_cast<float>(n)), n - 1);
}

void ParticleEmitter::on_update() {
  const float dt = world().time().delta;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removed before the stream emits, so their places count as room under the cap.
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
  if (rate <= 0) return;
  rate_carry_ += rate * dt;
  const int due = static_cast<int>(rate_carry_);
  // At rate 25 and dt 0.1, 2.5 are due: 2 go out and 0.5 carries over. Particles refused by the
  // cap are not owed again.
  rate_carry_ -= static_cast<float>(due);
  if (due > 0) emit(due);
}

Vec3 ParticleEmitter::random_direction() {
  // Uniform over the cap of the unit sphere within `spread` of the axis:
  // the height along the axis is uniform, the turn around it too.
  const Vec3 axis = direction.length() > 1e-6f ? direction.normalized() : Vec3{0, 1, 0};
  const float min_cos = std::cos(std::clamp(spread, 0.0f, 180.0f) * kRadiansPerDegree);
  const float c = random_.range(min_cos, 1.0f);
  const float s = std::sqrt(std::max(0.0f, 1 - c * c));
  const float turn = random_.range(0.0f, 2 * std::numbers::pi_v<float>);
  // A helper nearly parallel to the axis would make the cross product almost zero, so a steep axis
  // takes x instead.
  const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  const Vec3 u = cross(axis, helper).normalized();
  const Vec3 v = cross(axis, u);
  return axis * c + u * (s * std::cos(turn)) + v * (s * std::sin(turn));
}

}  // namespace eng
