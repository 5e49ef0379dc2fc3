#pragma once

#include "verb.h"

namespace vorla::cli {

// vorla backup FILE: a consistent copy of the register while others may write, which
// opens as a register.
Verb backupVerb();

} // namespace vorla::cli
