#pragma once
// Registers the daily challenge's component types under their content names.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

void register_daily_types(eng::TypeRegistry& registry);

}  // namespace grimstep
