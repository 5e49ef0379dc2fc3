#pragma once

#include "tankgauge.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorla {

class Register;

// A reading to work out and record, or a correction of one (replaces and reason).
struct ReadingRequest
{
    Reading reading;
    std::optional<QDateTime> at; // none: now
    QString by;
    QString replaces;
    QString reason;
};

struct RecordedReading
{
    ReadingRecord record;
    ReadingResults results;
};

// The register's entry for a reading worked out on `gauge`. Throws what
// TankGauge::workOut() throws.
ReadingEntry readingEntry(const TankGauge &gauge, const ReadingRequest &request);

// Works out the reading on the tank in force and records it. Throws ReadingError or
// TankInputError for a reading that cannot be worked out, and what the register
// throws; a reading that throws is not recorded.
RecordedReading recordReading(Register &reg, const TankGauge &gauge, const ReadingRequest &request);

} // namespace vorla
