#include "game/ui/nui.h"

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"

namespace grimstep {

void nui::_cutscene::reflect(eng::Reflector<_cutscene>& r) {
  r.field("cutscene", &_cutscene::cutscene)
      .field("back_button", &_cutscene::back_button)
      .field("_root", &_cutscene::_root)
      .field("hend", &_cutscene::hend)
      .field("hend_im", &_cutscene::hend_im);
}

void nui::reflect(eng::Reflector<nui>& r) {
  r.field("cur_group", &nui::cur_group)
      .field("last_group", &nui::last_group)
      .field("nui_groups_root", &nui::nui_groups_root)
      .field("history", &nui::history)
      .field("delay_show_group_name", &nui::delay_show_group_name)
      .field("delay_show_group_int", &nui::delay_show_group_int)
      .field("helppoint_image", &nui::helppoint_image)
      .field("cutscene", &nui::cutscene)
      .field("tutor_move", &nui::tutor_move)
      .field("tutor_attak", &nui::tutor_attak)
      .field("it_shotgun", &nui::it_shotgun)
      .field("it_grenade", &nui::it_grenade)
      .field("it_jetpack", &nui::it_jetpack)
      .method("show_group", &nui::show_group)
      .method("previous_group", &nui::previous_group)
      .method("delay_show_group", &nui::delay_show_group);
}

void nui::on_create() {
  hide_tutor_hints();
  // Every group starts hidden; the game start shows the first screen.
  if (nui_groups_root)
    for (size_t i = 0; i < nui_groups_root->child_count(); ++i)
      nui_groups_root->child(i)->set_active(false);
}

void nui::on_update() {
  if (delay_show_group_int > 0 && delay_show_group_int-- == 1) show_group(delay_show_group_name);
}

void nui::show_group(const std::string& name) {
  if (name == cur_group) return;
  last_group = cur_group;
  cur_group = name;
  history.push_back(name);
  if (history.size() > kHistoryLength) history.erase(history.begin());
  show_cur();
}

void nui::previous_group() {
  if (history.size() <= 1) return;
  last_group = cur_group;
  history.pop_back();
  cur_group = history.back();
  show_cur();
}

void nui::delay_show_group(const std::string& name) {
  delay_show_group_name = name;
  delay_show_group_int = kDelayFrames;
}

void nui::show_cur() {
  if (!nui_groups_root) return;
  eng::Object* shown = nullptr;
  for (size_t i = 0; i < nui_groups_root->child_count(); ++i) {
    eng::Object* group = nui_groups_root->child(i);
    group->set_active(false);
    if (!shown && !cur_group.empty() && group->name() == cur_group) shown = group;
  }
  if (shown) shown->set_active(true);
}

void nui::clear_cutscene_holder() {
  if (eng::Object* holder = cutscene._root.get())
    for (size_t i = 0; i < holder->child_count(); ++i) world().destroy(holder->child(i));
}

void nui::hide_tutor_hints() {
  if (tutor_move) tutor_move->set_active(false);
  if (tutor_attak) tutor_attak->set_active(false);
}

}  // namespace grimstep
