// The game's twenty sound effects, one entry per file of the asset table.
#pragma once

#include <vector>

#include "tools/soundgen/Effect.h"

namespace soundgen {

/// Every effect, in the asset table's order.
const std::vector<Effect>& effectTable();

}  // namespace soundgen
