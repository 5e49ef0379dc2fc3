#pragma once

#include "verb.h"

namespace vorla::cli {

// vorla tank official CODE FILE [...]: imports the tank's official table from the
// metrology office, a CSV of stick readings and litres, with its certificate. A file
// that is not one is refused with its first bad line's number, and nothing imported.
Verb tankOfficialVerb();

} // namespace vorla::cli
