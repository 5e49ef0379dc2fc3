// The leak-rate estimate's fail rates on 1,000 simulated months for other seeds than
// the test's: how far its figures could move with the draw. Prints one line a seed.
#include "monthsimulation.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vorla;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int seeds = arguments.size() > 1 ? arguments[1].toInt() : 20;
    MonthSimulation tight;
    MonthSimulation leaking;
    leaking.leakPerDay = DetectableLeakRate;
    std::vector<double> found;
    std::vector<double> falseAlarms;
    std::printf("seed\tleak 18.2 L/day gagal\ttight gagal\n");
    // The test's own seed first, apart from the spread.
    constexpr std::uint64_t TestSeed = 20260610;
    std::printf("%llu\t%.3f\t%.3f\n", static_cast<unsigned long long>(TestSeed), failRate(leaking, TestSeed, 1000),
                failRate(tight, TestSeed, 1000));
    for (int seed = 1; seed <= seeds; ++seed) {
        found.push_back(failRate(leaking, seed, 1000));
        falseAlarms.push_back(failRate(tight, seed, 1000));
        std::printf("%d\t%.3f\t%.3f\n", seed, found.back(), falseAlarms.back());
    }
    const auto [leastFound, mostFound] = std::minmax_element(found.begin(), found.end());
    const auto [leastFalse, mostFalse] = std::minmax_element(falseAlarms.begin(), falseAlarms.end());
    std::printf("spread\t%.3f ... %.3f\t%.3f ... %.3f\n", *leastFound, *mostFound, *leastFalse, *mostFalse);
    return 0;
}
