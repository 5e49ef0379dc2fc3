/*
 * Picks the litre label by basis; an edition set on observed litres never shows in it.
 */
#include "bookbasis.h"

namespace vorla {

QString BookBasis::label() const
{
    if (kind == Kind::Observed)
        return QStringLiteral("liter teramati");
    if (edition.isEmpty())
        return QStringLiteral("liter pada 15 °C");
    return QStringLiteral("liter pada 15 °C (%1)").arg(edition);
}

} // namespace vorla
