#pragma once

namespace vorla {

// Rounds to one decimal place; a value exactly halfway goes to the even neighbour.
double roundToTenths(double value);

} // namespace vorla
