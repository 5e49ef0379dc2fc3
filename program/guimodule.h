#pragma once

#include "guirequest.h"

// Loads the module of windows, which holds everything that needs Qt's GUI
// libraries, from the program's own folder tree and no other place, and runs the
// request there. Returns its exit status, or Failed, having said why, when the
// module cannot be loaded.
int runInGuiModule(const vorla::cli::GuiRequest &request, bool platformChosenHere, int &argc, char **argv);
