#pragma once
// Small widget chores the screens share.

#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/core/G.h"
#include "game/fx/sprite_sheet.h"
#include "game/ui/localization.h"

namespace grimstep {

inline void set_shown(eng::Object* o, bool shown) {
  if (o) o->set_active(shown);
}

inline void set_shown(const eng::Ref<eng::Object>& o, bool shown) { set_shown(o.get(), shown); }

inline void set_text(const eng::Ref<eng::Text>& text, const std::string& s) {
  if (text) text->set_text(s);
}

inline void set_interactable(const eng::Ref<eng::Button>& button, bool on) {
  if (button) button->set_interactable(on);
}

// A character sheet is 4 by 4 frames; a portrait (and a skin where no
// animation picks another frame) shows frame 1, standing with the shotgun.
inline void show_portrait_frame(eng::Material& sheet) {
  constexpr int kSkinSheetTiles = 4;
  constexpr int kPortraitFrame = 1;
  show_frame(sheet, kPortraitFrame, kSkinSheetTiles, kSkinSheetTiles);
}

// The plate a text sits on: its parent object.
inline eng::Object* plate_of(const eng::Text& text) { return text.object()->parent(); }

// The text of ID in the selected language ("$" + ID when it has none).
inline std::string localized(const std::string& ID) { return G::LOC ? G::LOC->find_string(ID) : "$" + ID; }

}  // namespace grimstep
