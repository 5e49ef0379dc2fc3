/*
 * Turns a percentage of sales plus a fixed amount into an allowance in litres and judges a month's
 * cumulative variance against it by size alone, so a gain is held to the same limit as a loss.
 */
#include "monthlimit.h"

#include "bookerror.h"

#include <algorithm>
#include <cmath>

namespace vorla {

MonthLimit MonthLimit::own(double percent, double litres)
{
    BookError::requireQuantity(percent, BookError::Figure::LimitPercent);
    BookError::requireQuantity(litres, BookError::Figure::LimitLitres);
    return {Kind::Own, percent, litres};
}

double MonthLimit::allowance(double sales) const
{
    // At 0.5 % with no fixed amount, sales of 20 000 L allow 0.5 / 100 * 20 000 + 0 = 100 L.
    return percent / 100 * sales + litres;
}

QString MonthLimit::presetName() const
{
    switch (kind) {
    case Kind::HalfPercentOfSales: return QStringLiteral("0,5 % dari penjualan");
    case Kind::UsRule: return QStringLiteral("Aturan AS 40 CFR 280.43: 1 % dari penjualan + 130 galon");
    case Kind::Own: return QString();
    }
    return QString();
}

LimitVerdict judgeMonth(const MonthLimit &limit, double cumulativeVariance, double sales)
{
    // A loss is negative, so the variance only has to be finite, while the sales must pass as a
    // quantity.
    if (!std::isfinite(cumulativeVariance))
        throw BookError(BookError::Problem::NotANumber, BookError::Figure::Variance);
    BookError::requireQuantity(sales, BookError::Figure::Sales);
    LimitVerdict verdict;
    verdict.allowance = limit.allowance(sales);
    verdict.cumulativeVariance = cumulativeVariance;
    // A variance on the limit is within it; the slack only absorbs the rounding of the product.
    const double slack = 1e-9 * std::max(1.0, verdict.allowance);
    verdict.within = std::fabs(cumulativeVariance) <= verdict.allowance + slack;
    return verdict;
}

} // namespace vorla
