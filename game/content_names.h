#pragma once
// Every content name that the game's code reaches by string, by kind. The
// content check (grimstep --check-content) asks the content for each of
// them, and a test scans the game's sources for names passed to the calls
// that reach content by name, so a name used in code cannot go unlisted.
// Add a name here in the same change that makes the code use it; names the
// code builds at run time ("step_" plus a number, "add_" plus an item) are
// listed spelled out.

#include <span>
#include <string_view>

namespace grimstep {

// The kinds of content reached by name. An object kind is the name of a grid
// or floor object (game/core/kinds.h) that some template carries; a kind to
// come is one the code already tells apart but whose templates arrive with a
// later part of the game, and which no template may carry yet (so that it is
// listed as an object kind, and checked, once one does).
enum class ContentKind {
  sound,
  effect,
  template_object,
  curve,
  ui_group,
  object_kind,
  kind_to_come
};

// The kind's word in the check's report: "sound", "effect", "template",
// "curve", "ui_group", "kind" or "kind_to_come".
std::string_view content_kind_name(ContentKind kind);

struct ContentName {
  ContentKind kind;
  std::string_view name;
};

// The whole list, grouped by kind.
std::span<const ContentName> content_names();

// True when the list holds the name under that kind.
bool is_content_name(ContentKind kind, std::string_view name);

}  // namespace grimstep
