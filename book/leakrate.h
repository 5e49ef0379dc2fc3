#pragma once

#include "stockbook.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vorla {

// A closed day as the leak-rate estimate takes it: its variance, and the sales and
// deliveries since the closing before it (its own, and those of days without a
// reading in between, whose book its variance covers).
struct LeakDay
{
    QDate date;
    double variance = 0;
    double sales = 0;
    double deliveries = 0;
};

// The estimate needs this many closed days, and must find a leak of this rate:
// 0.2 gal/h, which the rule for leak detection rounds to 18.2 L a day.
constexpr int MinimumLeakDays = 23;
constexpr double DetectableLeakRate = 18.2;

// The closed days of a book, in date order. A day with a closing but no variance (a
// new tank's first reading) starts the count of sales and deliveries afresh.
QList<LeakDay> leakDays(const StockBook &book);

// The days a month's estimate uses: its closed days and, when they are fewer than
// MinimumLeakDays, the last closed days of the month before, as many as it takes.
// `series` is in date order and may reach beyond the month either way.
QList<LeakDay> leakDaysForMonth(const QList<LeakDay> &series, int year, int month);

enum class LeakVerdict {
    Fail,           // "gagal": L̂ ≤ −T
    Pass,           // "lulus": L̂ > −T and MDL ≤ 18.2 L/day
    Inconclusive,   // "tidak dapat disimpulkan": too noisy to find 18.2 L/day
    CannotEstimate, // too few days, or columns that cannot be told apart
};

enum class CannotEstimateReason {
    None,
    TooFewDays,          // fewer than MinimumLeakDays
    NoSalesVariation,    // nothing sold after the first day: the meter's share cannot be fitted
    SalesInStepWithTime, // the same sales every day: a leak and a meter that is off look alike
    DeliveriesInStep,    // the deliveries follow time and sales exactly
};

// Why an estimate is inconclusive, with the figure that shows it. Each reason is one
// that alone would make it conclusive were it mended: sales independent of time, or
// dips as careful as hand dips read to a millimetre (σ 5 L); where neither would
// alone, each that is poor (an inflation of 10 or more, a σ above 5 L).
struct InconclusiveReason
{
    enum class Kind {
        DipScatter,  // figure: the residual σ of the cumulative variance, L
        SteadySales, // figure: the variance inflation of L̂ by the sales (and deliveries)
    };
    Kind kind = Kind::DipScatter;
    double figure = 0;

    friend bool operator==(const InconclusiveReason &a, const InconclusiveReason &b)
    {
        return a.kind == b.kind && a.figure == b.figure;
    }
};

// The fit of C(t) = a + L·t + m·S(t) + d·D(t) by ordinary least squares.
struct LeakFit
{
    double intercept = 0;      // a, L
    double rate = 0;           // L̂, L/day; negative: the stock falls faster than the book
    double salesFactor = 0;    // m: a meter that is off, per litre sold
    double deliveryFactor = 0; // d: notes that are off, per litre delivered; 0 without deliveries
    bool withDeliveries = false;
    int terms = 0;             // p: 4, or 3 without deliveries
    int degreesOfFreedom = 0;  // n − p
    double residualSigma = 0;  // L
    double rateError = 0;      // σ_L, L/day
    double rateInflation = 1;  // how much the other columns widen σ_L (its variance inflation)
    double timeSalesCorrelation = 0;
    double tQuantile = 0;      // one-sided 95 % of Student's t with n − p degrees of freedom
    double threshold = 0;      // T = t · σ_L
    double minimumDetectable = 0; // MDL = 2T
};

struct LeakRateEstimate
{
    int days = 0;
    QDate first;
    QDate last;
    LeakVerdict verdict = LeakVerdict::CannotEstimate;
    CannotEstimateReason cannotEstimate = CannotEstimateReason::None;
    std::optional<LeakFit> fit;         // absent when it cannot estimate
    QList<InconclusiveReason> reasons;  // when inconclusive
    bool gainWarning = false;           // L̂ ≥ T: a meter that reads slow, or a delivery not booked
};

// Throws BookError for days out of order or figures that are no quantity.
LeakRateEstimate estimateLeakRate(const QList<LeakDay> &days);

// Printed with every estimate: what it is, and what it is not.
QString leakRateLabel();

} // namespace vorla
