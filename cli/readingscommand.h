#pragma once

#include "verb.h"

namespace vorla::cli {

// vorla readings CODE [--from YYYY-MM-DD] [--to YYYY-MM-DD] --csv FILE: the tank's
// readings of those site days, oldest first, replaced ones too, as CSV.
Verb readingsVerb();

} // namespace vorla::cli
