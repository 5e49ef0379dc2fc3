#pragma once

#include "calculationrecord.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <functional>

namespace vorla {

// Called, synchronously, when the liquid height is greater than the diameter.
using SpillNotice = std::function<void()>;

// One calculation run: reads the four texts into `record`, calls `spillNotice`
// when h > D and goes on, computes V and returns it rounded to one decimal place
// as text in `locale`. Throws CalculationError at the step that fails; the
// fields written before that step keep their new values.
QString Calculate(QStringView lengthText, QStringView radiusText, QStringView heightText,
                  QStringView endRadiusText, CalculationRecord &record,
                  const SpillNotice &spillNotice, const QLocale &locale = QLocale());

} // namespace vorla
