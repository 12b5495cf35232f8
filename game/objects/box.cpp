/*
 * Settles what a box holds and lets it out. shuffle_content deals templates among the boxes of a
 * group; later on_destroy asks item_to_drop for the template, which may pass through a rnd_obj
 * draw, and drop makes it in the level.
 */
#include "game/objects/box.h"

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"
#include "game/core/shuffle.h"

namespace grimstep {

namespace {

// The draw keeps the first entry from a hero below this many lives.
constexpr int kLivesForFirstEntry = 2;
// Out of a box the item rises from this far along its flight.
constexpr float kRiseFromBox = 0.8f;
// A mine out of a box shows at once.
constexpr int kMineShown = 1;
constexpr eng::Vec3 kPiecesBelow{0, 1, 0};
constexpr int kPieces = 20;

}  // namespace

void rnd_obj::reflect(eng::Reflector<rnd_obj>& r) { r.field("RND", &rnd_obj::RND); }

// With three entries, a hero on 1 life draws from indexes 1 and 2, one on 2 or more from 0 to 2. A
// single entry on 1 life leaves nothing to draw.
const eng::Object* rnd_obj::draw(int hero_life) const {
  const int first = hero_life < kLivesForFirstEntry ? 1 : 0;
  const int size = static_cast<int>(RND.size());
  if (first >= size) return nullptr;
  return RND[static_cast<size_t>(world().random().range(first, size))].get();
}

void box::reflect(eng::Reflector<box>& r) {
  r.field("content", &box::content)
      .field("childs", &box::childs)
      .field("OBJ", &box::OBJ)
      .method("shuffle_content", &box::shuffle_content);
}

void box::on_create() {
  OBJ = object()->get_component<obj>();
  eng::drop_gone(childs);
}

// Boxes and contents are shuffled separately, so chance decides both which boxes are filled and
// with what. For three boxes and one content, the first box in the shuffled order gets it and the
// other two are emptied. A box gives at most one content, so none is left over.
void box::shuffle_content() {
  eng::drop_gone(childs);
  if (childs.empty()) return;
  std::vector<box*> boxes{this};
  std::vector<eng::Ref<eng::Object>> contents;
  if (content) contents.push_back(content);
  for (const eng::Ref<box>& child : childs) {
    boxes.push_back(child.get());
    if (child->content) contents.push_back(child->content);
  }
  eng::Random& random = world().random();
  const std::vector<box*> dealt_to = take_shuffled(boxes, random);
  const std::vector<eng::Ref<eng::Object>> dealt = take_shuffled(contents, random);
  for (size_t i = 0; i < dealt_to.size(); ++i)
    dealt_to[i]->content = i < dealt.size() ? dealt[i] : eng::Ref<eng::Object>();
}

// Content without a rnd_obj is itself the item. With no hero the draw is made as for 2 lives,
// which leaves the first entry in.
const eng::Object* box::item_to_drop() const {
  if (!content) return nullptr;
  const rnd_obj* draw = content->get_component<rnd_obj>();
  if (!draw) return content.get();
  const obj* hero_body = G::GAME ? G::GAME->cur_level.heroO.get() : nullptr;
  return draw->draw(hero_body ? hero_body->life : kLivesForFirstEntry);
}

void box::on_destroy() {
  G* game = G::GAME;
  if (!game || !OBJ || OBJ->life > 0) return;  // taken away, not broken
  if (const eng::Object* item = item_to_drop()) drop(*item);
  game->add_effect("box_pieces", object()->position() - kPiecesBelow, kPieces);
}

// Relies on on_destroy having checked G::GAME and OBJ, and uses both without a test.
void box::drop(const eng::Object& item) {
  G& game = *G::GAME;
  if (item.name() == kind::mine && !game.cur_level.XEV_TRIGGERS && G::EV) G::EV->add_EV("EV_check_triggers", false);
  const eng::Vec3 at = object()->position();
  eng::Object* made = world().instantiate(item, at, game.level_node());
  if (obj* o = made->get_component<obj>()) {
    // Coins are recorded by their start cell; this one keeps the box's.
    if (o->name == kind::coin) {
      o->ignoreVstart = true;
      o->Vstart = OBJ->Vstart;
    }
    o->pos2(at);
    // Set before the event is queued; at 0 the event would end at once and the queue would not
    // wait.
    o->phase_obj_from_box = kRiseFromBox;
    if (G::EV) G::EV->add_EV_phase_obj_from_box(o);
  }
  // Tested apart from obj, since a made thing may carry a floor part, which has to be entered in
  // the grid.
  if (Fobj* f = made->get_component<Fobj>()) {
    game.grid_add_Fobj(at, f);
    if (f->name == kind::mine) f->phaseL = kMineShown;
  }
}

}  // namespace grimstep
