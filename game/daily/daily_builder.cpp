/*
 * Turns the building blocks' requests into objects on the level and records each one. The running
 * row and the shuffle belong to the level, while single draws come from the generator passed in,
 * so the order of calls decides the board. The free functions at the end adjust objects already
 * placed.
 */
#include "game/daily/daily_builder.h"


#include "engine/object.h"
#include "engine/random.h"
#include "game/actors/ene.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/level.h"
#include "game/fx/AnimatedUV.h"
#include "game/objects/box.h"
#include "game/objects/gate.h"

namespace grimstep {

namespace {

// The daily checkpoint marker; its template comes with the daily's flow.
constexpr std::string_view kCheckpointMarker = "dailypoint_place";

eng::Object* editor_template(std::string_view name) {
  if (!G::ed) return nullptr;
  for (const auto& t : G::ed->objects)
    if (t && t->name() == name) return t.get();
  return nullptr;
}

}  // namespace

daily_builder::daily_builder(level& lvl, eng::Random& random) : lvl_(lvl), random_(random) {}

int& daily_builder::z() { return lvl_.z_build; }

int daily_builder::draw(int min, int max) { return random_.range(min, max); }

// Works on its own copy, so the shuffle may use up its argument without touching the list a caller
// passed as an lvalue.
std::vector<std::string> daily_builder::shuffled(std::vector<std::string> list) {
  return lvl_.ShuffleStringList(list);
}

eng::Object* daily_builder::place(std::string_view name, int x, float z) {
  placed_.push_back({std::string(name), x, z});
  return lvl_.add_obj(std::string(name), {static_cast<float>(x), 0, z});
}

eng::Object* daily_builder::place_box(int x, float z, std::string_view content) {
  eng::Object* o = place("box", x, z);
  // A name that matches no template, or a missing G::ed, leaves the box with null content.
  if (box* b = o ? o->get_component<box>() : nullptr) b->content = editor_template(content);
  return o;
}

void daily_builder::checkpoint_marker(float z) { place(kCheckpointMarker, 0, z); }

bool daily_builder::free_cell(int x, float z) {
  return lvl_.get_obj({static_cast<float>(x), 0, z}, nullptr, true) == nullptr;
}

// The draw is 0 or 1, so half the barriers are holes and only the other half spend a second draw
// in wall_piece. A breakable wall therefore comes up one time in ten here.
std::string daily_builder::barrier() { return draw(0, 2) == 1 ? "hole" : wall_piece(); }

std::string daily_builder::wall_piece() { return draw(0, 5) != 0 ? "wall" : "wall_crack"; }

void show_after(eng::Object* thing, eng::Object* opening) {
  if (!thing || !opening) return;
  if (ene* e = thing->get_component<ene>()) e->show_after.emplace_back(opening);
}

void link_gate(eng::Object* gate_object, eng::Object* socket) {
  if (!gate_object || !socket) return;
  if (gate* g = gate_object->get_component<gate>()) g->battery_places.emplace_back(socket);
}

void set_fire_frame(eng::Object* fire, int frame) {
  const Fobj* f = fire ? fire->get_component<Fobj>() : nullptr;
  if (AnimatedUV* frames = f ? f->AUV.get() : nullptr) frames->setframe(static_cast<float>(frame));
}

}  // namespace grimstep
