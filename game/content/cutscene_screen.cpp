/*
 * Passes the cutscene screen's start and finish on to the cutscene the interface holds at that
 * moment; it is looked up again on each call, and with no interface or no cutscene the call does
 * nothing.
 */
#include "game/content/cutscene_screen.h"

#include "engine/reflect.h"
#include "game/content/cutscene.h"
#include "game/core/G.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

cutscene* current() { return G::NUI ? G::NUI->cutscene.cur_cutscene.get() : nullptr; }

}  // namespace

void cutscene_screen::reflect(eng::Reflector<cutscene_screen>& r) {
  r.method("start_cur_cutscene", &cutscene_screen::start_cur_cutscene)
      .method("fin_cur_cutscene", &cutscene_screen::fin_cur_cutscene);
}

void cutscene_screen::start_cur_cutscene() {
  if (cutscene* c = current()) c->start_cutscene();
}

void cutscene_screen::fin_cur_cutscene() {
  if (cutscene* c = current()) c->fin_cutscene();
}

}  // namespace grimstep
