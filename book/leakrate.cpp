#include "leakrate.h"

#include "bookerror.h"
#include "studentt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vorla {

namespace {

using Figure = BookError::Figure;
using Problem = BookError::Problem;

// A centred column whose part outside the columns before it is below this share of
// its length is taken as a combination of them: its coefficient would be noise.
constexpr double CollinearShare = 1e-9;
// The smallest threshold: with a fit that leaves no residual, a rounding error in L̂
// must not read as a leak.
constexpr double SmallestThreshold = 1e-6;
// The variance inflation from which the columns are said to blur each other, the
// usual mark; and the scatter of careful hand dips, read to a millimetre.
constexpr double LargeInflation = 10;
constexpr double CarefulDipScatter = 5;

void checkSeries(const QList<LeakDay> &days)
{
    QDate previous;
    for (const LeakDay &day : days) {
        if (!day.date.isValid())
            throw BookError(Problem::NotANumber, Figure::Date);
        if (previous.isValid() && day.date <= previous)
            throw BookError(Problem::DatesNotInOrder, Figure::Date, 0, 0, day.date);
        previous = day.date;
        if (!std::isfinite(day.variance))
            throw BookError(Problem::NotANumber, Figure::Variance, 0, 0, day.date);
        BookError::requireQuantity(day.sales, Figure::Sales, day.date);
        BookError::requireQuantity(day.deliveries, Figure::Deliveries, day.date);
    }
}

// Least squares of y on up to three columns, all centred (the intercept is their
// means), by Householder reflections of the columns scaled to unit length.
struct Regression
{
    static constexpr int MaxColumns = 3;
    int n = 0;
    int k = 0;
    std::vector<double> a;    // column-major n × k, reduced in place to R
    std::vector<double> y;
    std::array<double, MaxColumns> scale{};
    int collinearColumn = -1; // the first column that the ones before it explain

    double &at(int row, int column) { return a[static_cast<size_t>(column) * n + row]; }

    void factor()
    {
        for (int j = 0; j < k; ++j) {
            double norm = 0;
            for (int i = j; i < n; ++i)
                norm += at(i, j) * at(i, j);
            norm = std::sqrt(norm);
            // Columns are unit length, so what is left of one is its share outside the others.
            if (norm < CollinearShare) {
                collinearColumn = j;
                return;
            }
            const double alpha = at(j, j) > 0 ? -norm : norm;
            // v = x − alpha·e1, stored over the column; H = I − 2vvᵀ/(vᵀv).
            at(j, j) -= alpha;
            double vv = 0;
            for (int i = j; i < n; ++i)
                vv += at(i, j) * at(i, j);
            const auto reflect = [&](auto &&element) {
                double dot = 0;
                for (int i = j; i < n; ++i)
                    dot += at(i, j) * element(i);
                const double factor = 2 * dot / vv;
                for (int i = j; i < n; ++i)
                    element(i) -= factor * at(i, j);
            };
            for (int c = j + 1; c < k; ++c)
                reflect([&](int i) -> double & { return at(i, c); });
            reflect([&](int i) -> double & { return y[i]; });
            // The reflector is no longer needed: keep R's diagonal there.
            at(j, j) = alpha;
            for (int i = j + 1; i < n; ++i)
                at(i, j) = 0;
        }
    }

    // Solves R·beta = (Qᵀy)[0..k) and inverts R, both by back-substitution.
    void solve(std::array<double, MaxColumns> &beta, std::array<std::array<double, MaxColumns>, MaxColumns> &inverse)
    {
        for (int j = k - 1; j >= 0; --j) {
            double sum = y[j];
            for (int c = j + 1; c < k; ++c)
                sum -= at(j, c) * beta[c];
            beta[j] = sum / at(j, j);
        }
        for (int col = 0; col < k; ++col) {
            for (int j = k - 1; j >= 0; --j) {
                double sum = j == col ? 1 : 0;
                for (int c = j + 1; c < k; ++c)
                    sum -= at(j, c) * inverse[c][col];
                inverse[j][col] = sum / at(j, j);
            }
        }
    }
};

double dot(const std::vector<double> &a, const std::vector<double> &b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += a[i] * b[i];
    return sum;
}

} // namespace

QList<LeakDay> leakDays(const StockBook &book)
{
    QList<LeakDay> result;
    double sales = 0;
    double deliveries = 0;
    for (const BookDay &row : book.days) {
        sales += row.sales;
        deliveries += row.deliveries;
        if (row.variance) {
            result.append({row.date, *row.variance, sales, deliveries});
        }
        if (row.closing) {
            sales = 0;
            deliveries = 0;
        }
    }
    return result;
}

QList<LeakDay> leakDaysForMonth(const QList<LeakDay> &series, int year, int month)
{
    checkSeries(series);
    const QDate monthStart(year, month, 1);
    if (!monthStart.isValid())
        throw BookError(Problem::DateOutsideMonth, Figure::Date, year, month);
    const QDate nextMonth = monthStart.addMonths(1);
    const QDate monthBefore = monthStart.addMonths(-1);
    QList<LeakDay> inMonth;
    QList<LeakDay> before;
    for (const LeakDay &day : series) {
        if (day.date >= monthStart && day.date < nextMonth)
            inMonth.append(day);
        else if (day.date >= monthBefore && day.date < monthStart)
            before.append(day);
    }
    const qsizetype wanted = std::min<qsizetype>(MinimumLeakDays - inMonth.size(), before.size());
    if (wanted <= 0)
        return inMonth;
    QList<LeakDay> result = before.mid(before.size() - wanted);
    result.append(inMonth);
    return result;
}

LeakRateEstimate estimateLeakRate(const QList<LeakDay> &days)
{
    checkSeries(days);
    LeakRateEstimate estimate;
    estimate.days = int(days.size());
    if (days.isEmpty()) {
        estimate.cannotEstimate = CannotEstimateReason::TooFewDays;
        return estimate;
    }
    estimate.first = days.first().date;
    estimate.last = days.last().date;
    if (days.size() < MinimumLeakDays) {
        estimate.cannotEstimate = CannotEstimateReason::TooFewDays;
        return estimate;
    }

    const int n = int(days.size());
    // The first day's own sales and deliveries only shift the intercept: what counts is their change after it.
    const bool anySales = std::any_of(days.cbegin() + 1, days.cend(), [](const LeakDay &d) { return d.sales > 0; });
    const bool withDeliveries
        = std::any_of(days.cbegin() + 1, days.cend(), [](const LeakDay &d) { return d.deliveries > 0; });
    if (!anySales) {
        estimate.cannotEstimate = CannotEstimateReason::NoSalesVariation;
        return estimate;
    }

    const int k = withDeliveries ? 3 : 2;
    const size_t rows = static_cast<size_t>(n);
    std::vector<std::vector<double>> columns(static_cast<size_t>(k), std::vector<double>(rows));
    std::vector<double> cumulative(rows);
    double c = 0, s = 0, d = 0;
    for (int i = 0; i < n; ++i) {
        c += days[i].variance;
        s += days[i].sales;
        d += days[i].deliveries;
        cumulative[i] = c;
        columns[0][i] = estimate.first.daysTo(days[i].date);
        columns[1][i] = s;
        if (withDeliveries)
            columns[2][i] = d;
    }

    const auto centre = [n](std::vector<double> &column) {
        double mean = 0;
        for (double value : column)
            mean += value;
        mean /= n;
        for (double &value : column)
            value -= mean;
        return mean;
    };
    std::array<double, Regression::MaxColumns> means{};
    for (int j = 0; j < k; ++j)
        means[j] = centre(columns[j]);
    const double meanC = centre(cumulative);

    Regression regression;
    regression.n = n;
    regression.k = k;
    regression.a.resize(rows * static_cast<size_t>(k));
    regression.y = cumulative;
    for (int j = 0; j < k; ++j) {
        regression.scale[j] = std::sqrt(dot(columns[j], columns[j]));
        for (int i = 0; i < n; ++i)
            regression.at(i, j) = columns[j][i] / regression.scale[j];
    }
    regression.factor();
    if (regression.collinearColumn >= 0) {
        estimate.cannotEstimate = regression.collinearColumn == 1 ? CannotEstimateReason::SalesInStepWithTime
                                                                  : CannotEstimateReason::DeliveriesInStep;
        return estimate;
    }
    std::array<double, Regression::MaxColumns> beta{};
    std::array<std::array<double, Regression::MaxColumns>, Regression::MaxColumns> inverse{};
    regression.solve(beta, inverse);
    for (int j = 0; j < k; ++j)
        beta[j] /= regression.scale[j];

    double squares = 0;
    for (int i = 0; i < n; ++i) {
        double residual = cumulative[i];
        for (int j = 0; j < k; ++j)
            residual -= beta[j] * columns[j][i];
        squares += residual * residual;
    }

    LeakFit fit;
    fit.withDeliveries = withDeliveries;
    fit.terms = k + 1;
    fit.degreesOfFreedom = n - fit.terms;
    fit.rate = beta[0];
    fit.salesFactor = beta[1];
    fit.deliveryFactor = withDeliveries ? beta[2] : 0;
    fit.intercept = meanC;
    for (int j = 0; j < k; ++j)
        fit.intercept -= beta[j] * means[j];
    fit.residualSigma = std::sqrt(squares / fit.degreesOfFreedom);
    // For unit columns, (XᵀX)⁻¹ = R⁻¹R⁻ᵀ and its first diagonal element is L̂'s variance inflation.
    double inflation = 0;
    for (int j = 0; j < k; ++j)
        inflation += inverse[0][j] * inverse[0][j];
    fit.rateInflation = inflation;
    fit.rateError = fit.residualSigma * std::sqrt(inflation) / regression.scale[0];
    fit.timeSalesCorrelation = dot(columns[0], columns[1]) / (regression.scale[0] * regression.scale[1]);
    fit.tQuantile = studentTQuantile(0.95, fit.degreesOfFreedom);
    fit.threshold = std::max(fit.tQuantile * fit.rateError, SmallestThreshold);
    fit.minimumDetectable = 2 * fit.threshold;

    if (fit.rate <= -fit.threshold) {
        estimate.verdict = LeakVerdict::Fail;
    } else if (fit.minimumDetectable <= DetectableLeakRate) {
        estimate.verdict = LeakVerdict::Pass;
    } else {
        estimate.verdict = LeakVerdict::Inconclusive;
        // Name what alone would make it conclusive: sales independent of time, or the
        // dips of careful hand dipping; where neither would alone, each that is poor.
        const double withIndependentSales = fit.minimumDetectable / std::sqrt(inflation);
        const bool roughDips = fit.residualSigma > CarefulDipScatter;
        bool scatter = roughDips
                       && fit.minimumDetectable * CarefulDipScatter / fit.residualSigma <= DetectableLeakRate;
        bool steady = inflation >= LargeInflation && withIndependentSales <= DetectableLeakRate;
        if (!scatter && !steady) {
            steady = inflation >= LargeInflation;
            scatter = !steady || roughDips;
        }
        if (scatter)
            estimate.reasons.append({InconclusiveReason::Kind::DipScatter, fit.residualSigma});
        if (steady)
            estimate.reasons.append({InconclusiveReason::Kind::SteadySales, inflation});
    }
    estimate.gainWarning = fit.rate >= fit.threshold;
    estimate.fit = fit;
    return estimate;
}

QString leakRateLabel()
{
    return QStringLiteral("Perkiraan laju kebocoran dari buku stok, bukan metode SIR (rekonsiliasi inventaris "
                          "statistik) yang bersertifikat.");
}

} // namespace vorla
