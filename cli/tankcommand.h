#pragma once

#include "verb.h"

namespace vorla::cli {

// vorla tank add CODE [...]: a tank of the register, with every option of the table's
// tank and its reference points, product and density.
Verb tankAddVerb();
// vorla tank change CODE [...]: a new version of the tank; what is not given stays.
Verb tankChangeVerb();
// vorla tank retire CODE: the tank takes no new records; its own stay readable.
Verb tankRetireVerb();

} // namespace vorla::cli
