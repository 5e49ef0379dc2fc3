#pragma once

#include "bookerror.h"
#include "leakrate.h"

#include <QString>

namespace vorla {

class LocaleNumbers;

// The book's words for what its arithmetic found or refused, in Indonesian, with
// numbers in the user's locale.

// "gagal", "lulus", "tidak dapat disimpulkan", or "belum dapat diperkirakan".
QString leakVerdictText(LeakVerdict verdict);
// Why there is no estimate, with the days it has where it has too few.
QString cannotEstimateText(CannotEstimateReason reason, int days);
QString inconclusiveReasonText(const InconclusiveReason &reason, const LocaleNumbers &numbers);
QString gainWarningText();
// "dalam batas" or "di luar batas", for the month's limit and a delivery's tolerance.
QString withinText(bool within);
QString bookErrorReport(const BookError &error, const LocaleNumbers &numbers);

} // namespace vorla
