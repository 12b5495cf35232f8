#pragma once
// Draws the UI widgets (images and texts) by their rectangle transforms, in
// the UI draw order of ui_events.h: scene load order, then depth first
// through each tree, so children cover parents and later siblings cover
// earlier ones. The fade overlay covers the whole screen.

#include <string_view>

namespace eng {
class Object;
class World;
}  // namespace eng

namespace front {

class DrawList;
class TextRenderer;
class TextureCache;

// The name of the full-screen black image that fades hide loads behind.
constexpr std::string_view kFadeOverlayName = "black";

void draw_ui(eng::World& world, DrawList& out, TextureCache& textures, TextRenderer& text);
// Only the tree under `root`, the way draw_ui draws it (pictures of a part of the UI).
void draw_ui_tree(eng::World& world, const eng::Object& root, DrawList& out, TextureCache& textures,
                  TextRenderer& text);

}  // namespace front
