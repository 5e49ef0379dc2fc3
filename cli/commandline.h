#pragma once

#include "command.h"
#include "verb.h"

#include <QList>
#include <QStringList>

namespace vorla::cli {

// Every verb of the program, in the order --help lists them. A new verb is one more
// entry here (see verbs() in commandline.cpp).
const QList<Verb> &verbs();

// Reads the program's arguments, its own name first: no arguments open the
// calculator; --help and --version anywhere print their text; otherwise one verb,
// named by its leading words or by its option, takes its own options and the shared
// ones it declares. Numbers in the arguments are read in the C locale, so that a
// script means the same everywhere. Needs no application object.
// `verbs` is verbs() but in tests.
Command parseCommandLine(const QStringList &arguments, const QList<Verb> &verbs = cli::verbs());

} // namespace vorla::cli
