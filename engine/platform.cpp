/*
 * Supplies the version text fixed at compile time, with a fallback.
 */
#include "engine/platform.h"

namespace eng {

const char* build_version() {
#ifdef GRIMSTEP_VERSION
  return GRIMSTEP_VERSION;
#else
  return "0.0.0";
#endif
}

}  // namespace eng
