#pragma once

// The whole program: reads the command line, and does what it asks, here with Qt
// Core alone, or in the module of windows once a desktop is found for them.
// Returns the exit status.
int runProgram(int &argc, char **argv);
