#pragma once
// A text widget's localized text: a list of tokens, each an ID looked up in
// the selected language, a literal piece ("$" + text), a space ("s>") or a
// line break ("n>"). The composed text goes to the object's UI text and 3D
// text, whichever it has.

#include <string>
#include <vector>

#include "engine/component.h"

namespace eng {
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class localization;

class get_string : public eng::Behaviour<get_string> {
 public:
  std::vector<std::string> ID;  // the tokens, in the order they are shown

  static void reflect(eng::Reflector<get_string>& r);

  // The text of the tokens in `loc`'s language (IDs show as "$" + ID without one).
  static std::string compose(const std::vector<std::string>& tokens, const localization* loc);
  // Composes the text and shows it.
  void GET();
  // Replaces the tokens and shows their text.
  void set_ID(const std::vector<std::string>& newID);
  // Shows the text again.
  void update() { GET(); }

 protected:
  // Composed as soon as the widget shows, so a screen never shows a blank
  // label for its first frame.
  void on_enable() override { GET(); }
  void on_start() override;
};

}  // namespace grimstep
