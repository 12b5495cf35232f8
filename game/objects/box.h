#pragma once
// A breakable box and what it holds. When its life runs out the content is
// made on its cell and rises out of it while the queue waits. Boxes of one
// group (a box and the boxes it lists) shuffle their contents when the level
// starts, so which of them holds something differs from seed to seed.

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class obj;

// A box content that is a draw: one of its templates is made instead. The
// first entry is never drawn for a hero on its last life.
class rnd_obj : public eng::Behaviour<rnd_obj> {
 public:
  std::vector<eng::Ref<eng::Object>> RND;  // templates

  static void reflect(eng::Reflector<rnd_obj>& r);

  // The template to make for a hero with `hero_life` lives; nullptr when
  // there is none to draw.
  const eng::Object* draw(int hero_life) const;
};

class box : public eng::Behaviour<box> {
 public:
  eng::Ref<eng::Object> content;     // a template; empty: an empty box
  std::vector<eng::Ref<box>> childs;  // the other boxes of its group
  eng::Ref<obj> OBJ;

  static void reflect(eng::Reflector<box>& r);

  // Deals the group's contents out to its boxes in a random order.
  void shuffle_content();

 protected:
  void on_create() override;
  void on_destroy() override;

 private:
  // The template the broken box lets out, after any draw; nullptr for none.
  const eng::Object* item_to_drop() const;
  void drop(const eng::Object& item);
};

}  // namespace grimstep
