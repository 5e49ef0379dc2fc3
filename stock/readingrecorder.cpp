/*
 * Turns a reading request into the register's entry, which keeps the input beside the results
 * worked out from it. readingEntry() stops there, while recordReading() also stores the entry.
 */
#include "readingrecorder.h"

#include "register.h"

namespace vorla {

namespace {

ReadingEntry entryWith(const TankGauge &gauge, const ReadingRequest &request, const ReadingResults &results)
{
    ReadingEntry entry;
    if (gauge.official())
        entry.officialTableId = gauge.official()->id;
    entry.at = request.at;
    entry.by = request.by;
    entry.input = storedInput(request.reading);
    entry.result = storedResults(results);
    entry.replaces = request.replaces;
    entry.reason = request.reason;
    return entry;
}

} // namespace

ReadingEntry readingEntry(const TankGauge &gauge, const ReadingRequest &request)
{
    return entryWith(gauge, request, gauge.workOut(request.reading));
}

RecordedReading recordReading(Register &reg, const TankGauge &gauge, const ReadingRequest &request)
{
    // Worked out once and before the register is called: an exception here leaves nothing
    // recorded, and the caller gets the same results that the entry was made from.
    const ReadingResults results = gauge.workOut(request.reading);
    return {reg.recordReading(gauge.tank(), entryWith(gauge, request, results)), results};
}

} // namespace vorla
