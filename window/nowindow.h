#pragma once

#include <optional>

class CommandLine;

// Does what the command line asks for without a window: prints the help, the
// version or the one line of a refusal, or writes the table's file. Returns the
// exit status, or nothing when a window is to be opened.
std::optional<int> runWithoutWindow(const CommandLine &command, int &argc, char **argv);
