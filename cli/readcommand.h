#pragma once

#include "verb.h"

namespace vorla::cli {

// vorla read CODE (--dip CM | --ullage CM | --distance CM) [...]: records a reading of
// the tank, or a correction of one, and prints its id, its results and its warnings;
// with --csv it writes it as the readings' CSV.
Verb readVerb();

} // namespace vorla::cli
