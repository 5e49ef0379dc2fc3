#pragma once

#include "reading.h"
#include "records.h"

#include <optional>

namespace vorla {

class Register;

// A register's tank as its readings are worked out: its geometry, reference points,
// safe fill, density and the official table in force, with its site's edition of the
// correction. Made once per tank version, so that a form can work out a reading at
// every key press without asking the register again.
class TankGauge
{
public:
    // Throws TankInputError for a stored geometry that cannot be built, and what the
    // register throws for a file that cannot be read.
    TankGauge(const Register &reg, const Tank &tank);
    TankGauge(const Tank &tank, const Site &site, const std::optional<OfficialTableRecord> &official);

    const Tank &tank() const { return m_tank; }
    const GaugedTank &gauged() const { return m_gauged; }
    Edition edition() const { return m_edition; }
    const std::optional<OfficialTableRecord> &official() const { return m_official; }

    // Throws ReadingError, or TankInputError for a safe fill out of its range.
    ReadingResults workOut(const Reading &reading) const;

private:
    Tank m_tank;
    std::optional<OfficialTableRecord> m_official;
    Edition m_edition;
    GaugedTank m_gauged;
};

// The edition a site's settings name (1980 or 2004).
Edition siteEdition(const SiteSettings &settings);

// Between the gauging's values and the register's stored ones.
ReadingInput storedInput(const Reading &reading);
// Nothing for a stored kind that this Vorla does not know.
std::optional<Reading> gaugingReading(const ReadingInput &input);
RecordedResults storedResults(const ReadingResults &results);

} // namespace vorla
