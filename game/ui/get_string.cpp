/*
 * Joins a widget's tokens into one string and writes it to whichever text components its object
 * carries; new tokens and the widget's start both go through GET, so the display follows ID.
 */
#include "game/ui/get_string.h"

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "game/core/G.h"
#include "game/ui/localization.h"
#include "game/ui/text_table.h"

namespace grimstep {

void get_string::reflect(eng::Reflector<get_string>& r) {
  r.field("ID", &get_string::ID).method("GET", &get_string::GET).method("update", &get_string::update);
}

// Empty tokens are skipped before their first character is read, and just one "$" is stripped:
// {"$x2", "s>", "$$5"} gives "x2 $5".
std::string get_string::compose(const std::vector<std::string>& tokens, const localization* loc) {
  std::string out;
  for (const std::string& token : tokens) {
    if (token.empty()) continue;
    if (token == "n>")
      out += '\n';
    else if (token == "s>")
      out += ' ';
    else if (token[0] == '$')
      out += token.substr(1);
    else
      out += loc ? loc->find_string(token) : missing_text(token);
  }
  return out;
}

// G::LOC may still be null here; IDs then come out through missing_text.
void get_string::GET() {
  const std::string shown = compose(ID, G::LOC);
  if (auto* mesh = object()->get_component<eng::TextMesh>()) mesh->set_text(shown);
  if (auto* label = object()->get_component<eng::Text>()) label->set_text(shown);
}

void get_string::set_ID(const std::vector<std::string>& newID) {
  ID = newID;
  GET();
}

void get_string::on_start() {
  if (G::LOC) G::LOC->add_text(this);
  GET();
}

}  // namespace grimstep
