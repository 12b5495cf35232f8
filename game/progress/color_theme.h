#pragma once
// A colour theme: colours for the board's shared materials, an ambient loop
// and the weather effects to show. Because the materials are shared,
// applying a theme recolours every object of the board at once.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class G;

class color_theme : public eng::Behaviour<color_theme> {
 public:
  // The shared materials to recolour, by name in the world's material
  // library; an empty name is left alone.
  struct _mat {
    std::string water;
    std::string reflection;  // content name "reflect", which the reflection hook's name takes
    std::string holes_line;
    std::string holes_ground;
    std::string top;
    std::string bottom;
    std::string C01;
    std::string C02;
    std::string C03;
    std::string C04;
    std::string hider;
    std::string back;
    std::string grid;
    std::string shadow;
    std::string borders;
    std::string menu_reflect;
    std::string menu_water_line;

    static void reflect(eng::Reflector<_mat>& r);
  };
  // Water and hole colours.
  struct _holes {
    eng::Color water_color;
    eng::Color reflect_color;
    eng::Color line_color;
    eng::Color ground_color;

    static void reflect(eng::Reflector<_holes>& r);
  };
  // The four wall tones.
  struct _walls {
    eng::Color C01;
    eng::Color C02;
    eng::Color C03;
    eng::Color C04;

    static void reflect(eng::Reflector<_walls>& r);
  };
  // Background and grid colours.
  struct _back {
    eng::Color back;
    eng::Color grid;

    static void reflect(eng::Reflector<_back>& r);
  };

  _mat MAT;
  std::string ambient;  // clip name of the ambient loop; empty: silence
  float ambient_volume = 1;  // the volume the ambient loop fades up to
  _holes holes;
  _walls walls;
  _back back;
  eng::Color shadows;
  eng::Color menu_water_line;
  std::vector<std::string> weatherFXstring;  // names of the weather effects this theme shows

  static void reflect(eng::Reflector<color_theme>& r);

  // Recolours the shared materials, switches the weather effects and starts
  // or stops the ambient loop.
  void apply_theme();

 private:
  void recolour_materials() const;
  void switch_weather(eng::Object& weather_holder) const;
  void start_ambient(G& game) const;
};

}  // namespace grimstep
