#pragma once
// Scenes, levels and object templates, read from the JSON files of the data
// folder (data/scenes, data/levels, data/templates).
//
// A scene or level file lists root objects under "objects"; a template file
// lists them under "templates" (each root becomes a template named after it):
//
//   { "format": 1,
//     "objects": [
//       { "name": "hero", "id": "hero1", "active": true,
//         "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//         "template": "wall",
//         "components": [
//           { "type": "obj", "id": "hero1_obj", "enabled": true,
//             "fields": { "life": 3, "target": {"ref": "hero1"} } } ],
//         "children": [ ... ] } ] }
//
// Only "format" (which must be 1) and "name" are required; "name" may be left
// out when "template" gives one. Comments are allowed.
//
// "template" starts the object from a copy of that template and applies the
// rest of the entry on top: a component entry whose type the copy already
// has sets fields of that component (the n-th entry of a type matches the
// n-th component of that type), a child entry without "template" whose name
// matches a child of the copy applies to that child, and every other entry is
// added. A template file can start from templates of earlier files only
// (files are read in name order).
//
// "id" names an object or a component for references within the same file:
// {"ref": id} for objects, components and action targets, {"template": name}
// for a template, null for none. A component reference to an object takes
// the first component of the wanted type on it. References are resolved
// after the whole file is built, so they may point forwards.
//
// A scene or level file may also draw a board: rows of characters, each
// character standing for the templates a legend gives it. Levels are laid
// out this way by hand:
//
//   { "format": 1,
//     "objects": [ { "name": "lvl_1", "id": "root",
//                    "components": [ { "type": "level" } ] } ],
//     "board_parent": "root",
//     "legend": { "#": "wall", "H": "hero", "B": "box",
//                 "c": ["floor", "coin"],
//                 "d": { "template": "door", "components": [ ... ] } },
//     "board": [ "#####",
//                "#H.B#",
//                "#c.d#",
//                "#####" ],
//     "cells": { "3,2": { "id": "box1" },
//                "1,1": { "template": "coin", "id": "coin1" } } }
//
// - "board": the rows, all of one width. The first row is the top of the
//   board, the highest z; the column is x. The cell of row r (from 0) and
//   column x of a board of R rows is (x, R - 1 - r); "." and " " are empty.
// - "legend": one character to a template name, an object entry (as in
//   "objects", with neither "id" nor "position", since it is copied to every
//   cell it stands on) or a list of those to stack on one cell (a floor
//   object under a grid object), bottom first.
// - Each character puts a copy of its entries at (x, 0, z), in the space of
//   the object that "board_parent" names by id (the level's root, so that
//   the board moves with the level), or as root objects when there is none.
//   Copies come row by row from the top, left to right, after the parent's
//   own children.
// - "cells": entries applied on top of a cell's copies, keyed "x,z", as an
//   entry of "objects" applies to a template's copy: they carry ids for
//   references and set fields. A cell entry's "template" says which of the
//   cell's copies it is for; it may be left out when the cell holds one.
//   A list gives several copies of a stack their entries.
//
// Every fault throws ContentError with the file and line; a board's faults
// (an unknown legend character, an unknown template, rows of unequal width,
// a cell off the board or empty) name the line of the row or entry.

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"

namespace eng {

// Builds the root objects of a scene file's text, detached: the caller
// adopts them with World::adopt.
std::vector<std::unique_ptr<Object>> build_objects(const std::string& text, const std::string& file,
                                                   World& world);

// Reads a template file's text into world.templates(). A template name that
// is already taken is an error.
void add_templates(const std::string& text, const std::string& file, World& world);

// The game's content on disk: the scene source of a real run.
class ContentLibrary : public SceneSource {
 public:
  // data_dir holds the scenes, levels and templates folders.
  explicit ContentLibrary(std::string data_dir);

  // Reads every templates/*.json, in file name order, into world.templates().
  void load_templates(World& world) const;

  // True when scenes/<name>.json or levels/<name>.json exists.
  bool has_scene(const std::string& name) const override;
  // Builds scenes/<name>.json (or else levels/<name>.json).
  std::vector<std::unique_ptr<Object>> build_scene(const std::string& name, World& world) override;

 private:
  std::string scene_path(const std::string& name) const;  // empty when there is none

  std::string data_dir_;
};

}  // namespace eng
