#pragma once

#include "tankmodel.h"
#include "volumetable.h"

#include <QString>

namespace vorla {
class LocaleNumbers;
}

// What a dip reading tells of a tank: the liquid, how full it is, the room left, and the
// room left before the safe fill, which is negative once the liquid stands above it.
struct DipReading
{
    double height = 0;   // cm
    double volume = 0;   // L
    double percent = 0;
    double spaceLeft = 0;
    double spaceToSafeFill = 0;
    double safeFill = 0; // % of the capacity
    vorla::VolumeTable::Row::Note note = vorla::VolumeTable::Row::Note::None;
};

// The reading for a height from 0 to 2R; safeFill in % of the capacity.
DipReading readDip(const vorla::TankModel &tank, double safeFill, double height);
// The reading in words, in the locale: volumes to 0.1 L, as the table's rows.
QString dipAnswer(const DipReading &reading, const vorla::LocaleNumbers &numbers);
