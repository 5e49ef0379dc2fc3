#pragma once

#include "verb.h"

namespace vorla::cli {

// vorla close CODE --date YYYY-MM-DD: closes a tank's site day in its month's basis.
Verb closeVerb();

} // namespace vorla::cli
