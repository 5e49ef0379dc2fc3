#pragma once

#include "tankinputs.h"
#include "verb.h"

#include <QList>

namespace vorla::cli {

// vorla --table: the volume table of a tank, written as CSV here, or handed to the
// module of windows for its window or its PDF. Every option of the tank opens the
// window filled, as it fills the files.
Verb tableVerb();

// The options that describe a tank (its dimensions, ends, tilt, dip point, wall,
// name and safe fill), for every verb that takes a tank, and the tank they give:
// a length or radius not given is the window's default. Throws Refusal with a line
// that names the option at fault.
QList<Option> tankOptions();
TankInputs readTankOptions(const Given &given);
// The same over a tank that exists: what is not given stays as in `base`; ends of
// another kind need their own numbers given.
TankInputs readTankOptions(const Given &given, const TankInputs &base);
// Builds the tank, as a file does; throws Refusal naming the option at fault.
void checkTankOptions(const Given &given, const TankInputs &inputs);

} // namespace vorla::cli
