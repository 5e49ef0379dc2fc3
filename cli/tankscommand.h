#pragma once

#include "verb.h"

namespace vorla::cli {

// vorla --tanks: the window "Daftar Tangki" on the register (--database FILE) and its
// site (--site SITE), handed to the module of windows.
Verb tanksVerb();

} // namespace vorla::cli
