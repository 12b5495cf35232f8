#pragma once
// Draws the UI widgets (images and texts) by their rectangle transforms, in
// the UI draw order of ui_events.h: scene load order, then depth first
// through each tree, so children cover parents and later siblings cover
// earlier ones. The fade overlay covers the whole screen.

#include <string_view>

namespace eng {
class World;
}

namespace front {

class DrawList;
class TextRenderer;
class TextureCache;

// The name of the full-screen black image that fades hide loads behind.
constexpr std::string_view kFadeOverlayName = "black";

void draw_ui(eng::World& world, DrawList& out, TextureCache& textures, TextRenderer& text);

}  // namespace front
