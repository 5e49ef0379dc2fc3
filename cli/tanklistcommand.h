#pragma once

#include "verb.h"

namespace vorla::cli {

// vorla tank list [--csv FILE]: every tank of every site with its last reading, as a
// table for reading, or as CSV; retired tanks and official tables that expire soon or
// have expired are marked in both.
Verb tankListVerb();

} // namespace vorla::cli
