#pragma once

#include <QString>

namespace vorla {

// The month's limit on the book's shrinkage: |cumulative variance| may be up to a
// percentage of the month's sales plus a fixed amount.
struct MonthLimit
{
    enum class Kind {
        HalfPercentOfSales, // "0,5 % dari penjualan", the Indonesian stations' rule: the default
        UsRule,             // 40 CFR 280.43: 1 % of the month's flow-through + 130 gal
        Own,                // a site's own percentage and amount
    };

    Kind kind = Kind::HalfPercentOfSales;
    double percent = 0.5;
    double litres = 0;

    static constexpr double LitresPerGallon = 3.785411784; // the US gallon, exactly
    // 130 gal = 492.10353192 L, kept exact; only what is shown is rounded (to 492.1 L).
    static constexpr double UsRuleLitres = 130 * LitresPerGallon;

    static MonthLimit halfPercentOfSales() { return {}; }
    static MonthLimit usRule() { return {Kind::UsRule, 1.0, UsRuleLitres}; }
    // Throws BookError for a percentage or an amount that is negative or not a number.
    static MonthLimit own(double percent, double litres);

    // The allowed |cumulative variance| for the month's sales, in litres.
    double allowance(double sales) const;
    // The name of a preset, as the settings list it; empty for a site's own.
    QString presetName() const;
};

struct LimitVerdict
{
    double allowance = 0;          // litres
    double cumulativeVariance = 0; // litres
    bool within = false;
};

// Judges the cumulative variance against the limit for the sales it covers.
LimitVerdict judgeMonth(const MonthLimit &limit, double cumulativeVariance, double sales);

} // namespace vorla
