#pragma once

#include "records.h"

#include <QString>

#include <optional>

namespace vorla {

class Register;

// A stored reading worked out again from its stored inputs, with the tank version and
// the official table that it names and the edition it stored, and compared with the
// results stored beside them: what "any stored result can be recomputed and checked"
// is for. Only readings of this Vorla's method are worked out again; another method's
// results may differ for its own good reasons.

struct RecheckFinding
{
    QString readingId;
    QString line; // one Indonesian line that names the reading and what differs
};

struct RecheckReport
{
    qint64 recomputed = 0;
    qint64 otherMethod = 0; // stored by another version of the method, not worked out again
    std::optional<RecheckFinding> first; // the first reading that does not agree, or none
};

// One reading against the tank version it names and the official table it names
// (none: it names none). Nothing when it agrees; the finding otherwise. The site gives
// the edition where the reading stored none.
std::optional<RecheckFinding> recheckReading(const ReadingRecord &reading, const Tank &version, const Site &site,
                                             const std::optional<OfficialTableRecord> &official);

// Every reading of every tank, by site, tank code and time; stops at the first that
// does not agree. Throws what the register throws.
RecheckReport recheckReadings(const Register &reg);

} // namespace vorla
