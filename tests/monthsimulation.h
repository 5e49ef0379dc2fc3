#pragma once

// A simulated month of a tank, for the leak-rate estimate's test and benchmarks:
// the same numbers from one seed on every platform and standard library.
#include "leakrate.h"
#include "stockbook.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace vorla {

// std::mt19937_64 is the same everywhere; its distributions are not, so the draws
// are made here.
class SimulationRandom
{
public:
    explicit SimulationRandom(std::uint64_t seed) : m_engine(seed) {}

    // Uniform in [0, 1), from the top 53 bits.
    double uniform() { return double(m_engine() >> 11) * 0x1.0p-53; }

    // Marsaglia's polar method: needs only a logarithm and a square root.
    double normal(double mean, double sigma)
    {
        if (m_hasSpare) {
            m_hasSpare = false;
            return mean + sigma * m_spare;
        }
        double u, v, s;
        do {
            u = 2 * uniform() - 1;
            v = 2 * uniform() - 1;
            s = u * u + v * v;
        } while (s >= 1 || s == 0);
        const double factor = std::sqrt(-2 * std::log(s) / s);
        m_spare = v * factor;
        m_hasSpare = true;
        return mean + sigma * u * factor;
    }

private:
    std::mt19937_64 m_engine;
    double m_spare = 0;
    bool m_hasSpare = false;
};

struct MonthSimulation
{
    double capacity = 20000;
    double start = 9000;
    double meanSales = 1000;
    double salesSigma = 250;
    double leastSales = 200;
    double pumpTest = 20;     // once a week, as the meter shows it
    double meterFast = 0.002; // the meter shows 1.002 L for each litre that passes
    double delivery = 6000;
    double reorderBelow = 5000;
    double dipSigma = 5;
    QDate firstDay = QDate(2026, 6, 1);
    int days = 30; // within firstDay's month
    double leakPerDay = 0;
};

// A month's book input, opening with a dip of the stock at the start.
inline BookInput simulateMonth(const MonthSimulation &month, SimulationRandom &random)
{
    BookInput input;
    input.year = month.firstDay.year();
    input.month = month.firstDay.month();
    input.basis = BookBasis::observed();
    double stock = month.start;
    double dipped = stock + random.normal(0, month.dipSigma);
    input.opening = dipped;
    for (int day = 1; day <= month.days; ++day) {
        BookDayInput entry;
        entry.date = month.firstDay.addDays(day - 1);
        // The station orders from its own dip; the note is what arrives.
        if (dipped < month.reorderBelow && stock + month.delivery <= month.capacity) {
            entry.deliveries = month.delivery;
            stock += month.delivery;
        }
        double sold;
        do
            sold = random.normal(month.meanSales, month.salesSigma);
        while (sold < month.leastSales);
        sold = std::min(sold, stock);
        // A meter 0.2 % fast books 1.002 L per litre that leaves, so the variance gains about
        // 2 L a day (m·S takes it up); the metered pump test goes back into the tank and cancels.
        entry.metered = sold * (1 + month.meterFast);
        if (day % 7 == 0) {
            entry.pumpTest = month.pumpTest;
            entry.metered += month.pumpTest;
        }
        stock -= sold + month.leakPerDay;
        dipped = stock + random.normal(0, month.dipSigma);
        entry.closing = BookClosing{dipped, std::nullopt};
        input.days.append(entry);
    }
    return input;
}

// The share of `months` simulated months whose estimate is "gagal".
inline double failRate(MonthSimulation month, std::uint64_t seed, int months)
{
    SimulationRandom random(seed);
    int failed = 0;
    for (int i = 0; i < months; ++i) {
        const StockBook book = makeStockBook(simulateMonth(month, random));
        if (estimateLeakRate(leakDays(book)).verdict == LeakVerdict::Fail)
            ++failed;
    }
    return double(failed) / months;
}

} // namespace vorla
