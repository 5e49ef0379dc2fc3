#pragma once

#include "verb.h"

namespace vorla::cli {

// vorla check: SQLite's integrity check, every site's hash chain, and every stored
// reading worked out again from its inputs; the first fault in one line and exit 1.
Verb checkVerb();

} // namespace vorla::cli
