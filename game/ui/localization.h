#pragma once
// The language manager: one text table per language, the selected language
// and every live text widget. Texts are looked up by ID; when the language
// changes, every live widget is filled again.
//
// The tables are text files of the content folder's lang folder; `all`
// names them by file name (e.g. "English.txt"), never by a path, and the
// order of `all` is the numbering of the languages.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class get_string;

// The file of the table that `all` names `name` in the content folder
// content_dir; empty when the name is not a plain file name.
std::string language_table_path(const std::string& content_dir, const std::string& name);

class localization : public eng::Behaviour<localization> {
 public:
  std::vector<std::string> all;  // the language tables, by file name
  int selected_lang = 0;
  int old_selected_lang = 0;     // the language whose table is in `text`
  std::vector<std::string> text;  // the lines of the loaded table
  std::vector<eng::Ref<get_string>> texts;  // every text widget that has started

  static void reflect(eng::Reflector<localization>& r);

  // The text of ID in the loaded language, or "$" + ID.
  std::string find_string(const std::string& ID) const;
  // The text of ID in the language of that index; "$" + ID when there is no such language.
  std::string find_string_in_lang(const std::string& ID, int language) const;
  // Loads the table of selected_lang into `text`.
  void set_lang();
  // Selects language N, re-texts the widgets and stores the choice.
  void set_lang_N(int N);
  // Selects the next language, wrapping to the first.
  void next_lang();
  // Selects the language whose "systemLanguage" entry names the device's language.
  void set_systemLanguage();
  // Fills every live text widget again, dropping the destroyed ones.
  void update_texts();
  // Adds a started widget to the live ones.
  void add_text(get_string* widget);

 protected:
  void on_create() override;
  void on_update() override;

 private:
  int table_count() const { return static_cast<int>(all.size()); }
  // The whole text of the table of that index, read from the content folder once.
  const std::string& table(int index) const;

  mutable std::vector<std::string> table_cache_;
  mutable std::vector<bool> table_read_;
};

}  // namespace grimstep
