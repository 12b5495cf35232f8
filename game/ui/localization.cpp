/*
 * Reads language tables on demand, keeps them cached and feeds the selected one to the registered
 * text widgets. A change made through set_lang_N() loads the table, refills the widgets, tells
 * listeners and saves the choice. A value written straight to selected_lang is picked up by
 * on_update(), which only loads and refills. Comparing selected_lang with old_selected_lang is how
 * both paths know whether there is work to do.
 */
#include "game/ui/localization.h"

#include <optional>
#include <utility>

#include "engine/content_limits.h"
#include "engine/content_value.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/progress/save_load.h"
#include "game/ui/get_string.h"
#include "game/ui/text_table.h"

namespace grimstep {

namespace {

// Text made up of whitespace alone gives an empty string, which also keeps the substr() below from
// starting at npos.
std::string trimmed(const std::string& s) {
  const char* space = " \t\r\n\f\v";
  const size_t first = s.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

}  // namespace

std::string language_table_path(const std::string& content_dir, const std::string& name) {
  return eng::is_plain_file_name(name) ? content_dir + "/lang/" + name : std::string();
}

void localization::reflect(eng::Reflector<localization>& r) {
  r.field("all", &localization::all)
      .field("selected_lang", &localization::selected_lang)
      .method("set_lang_N", &localization::set_lang_N)
      .method("next_lang", &localization::next_lang)
      .method("set_systemLanguage", &localization::set_systemLanguage)
      .method("update_texts", &localization::update_texts);
}

// The index is not checked here, so callers must test it against table_count() first. The cache is
// rebuilt when the number of names changes; replacing a name in place leaves the old text cached.
const std::string& localization::table(int index) const {
  const size_t i = static_cast<size_t>(index);
  if (table_cache_.size() != all.size()) {
    table_cache_.assign(all.size(), "");
    table_read_.assign(all.size(), false);
  }
  if (!table_read_[i]) {
    // Marked before the attempt, so a bad name or an unreadable file is logged once and not tried
    // again at each lookup.
    table_read_[i] = true;
    const std::string path = language_table_path(world().app().content_dir, all[i]);
    if (path.empty()) {
      world().log().line("language table name is not a file name: " + all[i]);
    } else if (!eng::read_file(path, table_cache_[i])) {
      world().log().line("language table missing: " + all[i]);
    } else {
      // A damaged table still gives what it can; the content check refuses it.
      try {
        check_table(table_cache_[i], path);
      } catch (const eng::ContentError& e) {
        world().log().line(std::string("bad language table: ") + e.what());
      }
    }
  }
  return table_cache_[i];
}

std::string localization::find_string(const std::string& ID) const { return find_in_table(text, ID); }

std::string localization::find_string_in_lang(const std::string& ID, int language) const {
  if (language < 0 || language >= table_count()) return missing_text(ID);
  return find_in_table(split_table_lines(table(language)), ID);
}

void localization::set_lang() {
  // An index out of range leaves the lines already loaded in place.
  if (selected_lang < 0 || selected_lang >= table_count()) return;
  text = split_table_lines(table(selected_lang));
}

void localization::set_lang_N(int N) {
  selected_lang = N;
  if (N == old_selected_lang) return;
  // Updated before the widgets and listeners run, so on_update() does not take the same change for
  // a new one.
  old_selected_lang = N;
  set_lang();
  update_texts();
  signals().language_chosen.emit();
  if (G::SL) G::SL->save_language(selected_lang);
}

void localization::next_lang() {
  const int next = selected_lang + 1;
  set_lang_N(next >= table_count() ? 0 : next);
}

// Compares the device's language with each table's own "systemLanguage" entry; the first match
// wins, and with no match the selection stays. A match with the language already selected returns
// early from set_lang_N(), so nothing is stored in that case.
void localization::set_systemLanguage() {
  const std::string device = trimmed(world().app().system_language);
  for (int i = 0; i < table_count(); ++i) {
    if (trimmed(find_string_in_lang("systemLanguage", i)) == device) {
      set_lang_N(i);
      return;
    }
  }
}

void localization::update_texts() {
  // Destroyed widgets must go first, as the loop calls through each reference without a check.
  eng::drop_gone(texts);
  for (const eng::Ref<get_string>& widget : texts) widget->GET();
}

void localization::add_text(get_string* widget) { texts.emplace_back(widget); }

// The language is chosen before anything is shown, so that the first
// screen, and every text composed for it, comes up in it: the stored
// choice, else the device's language. The game manager, created first in
// the main scene, has the persistence component in G::SL by now.
void localization::on_create() {
  // The preset language is loaded first, so there is text to fall back on if no table matches the
  // device or the stored index is out of range.
  old_selected_lang = selected_lang;
  set_lang();
  const std::optional<int> stored = G::SL ? G::SL->load_language() : std::nullopt;
  if (!stored) {
    set_systemLanguage();
  } else if (*stored >= 0 && *stored < table_count()) {
    // Both fields change together, so on_update() sees no difference and the stored choice is not
    // saved again.
    selected_lang = old_selected_lang = *stored;
    set_lang();
  }
}

void localization::on_update() {
  if (selected_lang == old_selected_lang) return;
  if (selected_lang >= 0 && selected_lang < table_count()) {
    old_selected_lang = selected_lang;
    set_lang();
    update_texts();
  } else {
    // An index without a table is undone, which brings the selection back to the language that was
    // loaded.
    selected_lang = old_selected_lang;
  }
}

}  // namespace grimstep
