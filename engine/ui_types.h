#pragma once
// Registers the UI components under their content names.

namespace eng {

class TypeRegistry;

// RectTransform, Text, TextMesh, Image, Button, ScrollView and EventSystem.
void register_ui_types(TypeRegistry& types);

}  // namespace eng
