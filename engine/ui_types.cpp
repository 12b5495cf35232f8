/*
 * Adds the UI component classes to a type registry, each under a string that matches its class
 * name. Graphic gets no entry of its own; Text and Image derive from it.
 */
#include "engine/ui_types.h"

#include "engine/reflect.h"
#include "engine/ui_events.h"
#include "engine/ui_layout.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"

namespace eng {

void register_ui_types(TypeRegistry& types) {
  types.add<RectTransform>("RectTransform");
  types.add<Text>("Text");
  types.add<TextMesh>("TextMesh");
  types.add<Image>("Image");
  types.add<Button>("Button");
  types.add<ScrollView>("ScrollView");
  types.add<RectMask>("RectMask");
  types.add<EventSystem>("EventSystem");
  types.add<StackLayout>("StackLayout");
}

}  // namespace eng
