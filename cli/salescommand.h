#pragma once

#include "verb.h"

namespace vorla::cli {

// vorla sales CODE --litres L [--pump-test L] [--date YYYY-MM-DD]: records a tank's
// sales for a site day, or corrects an entry; prints the entry's id.
Verb salesVerb();

} // namespace vorla::cli
