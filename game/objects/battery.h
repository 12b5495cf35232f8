#pragma once
// A pushable battery. It is in place while it stands on a battery socket (a
// floor object "battery_place"); gates, burning places and charging places
// read the sockets. In place, its visual sits pushed into the socket, and
// its arrival chimes once.

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class battery : public eng::Behaviour<battery> {
 public:
  eng::Ref<eng::Object> B_meshT;  // the visual
  bool B_in_place = false;
  float Z_start = -0.3f;   // the visual's depth offset off a socket
  float Z_offset = 0.25f;  // added on a socket

  static void reflect(eng::Reflector<battery>& r);

  // Looks for a socket under the battery and places the visual; a fresh
  // arrival chimes unless `immediately` or the sound is held back. True when
  // the battery stands on a socket.
  bool check_in_place(bool immediately);

 protected:
  void on_create() override;
  void on_start() override;
  void on_destroy() override;
};

}  // namespace grimstep
