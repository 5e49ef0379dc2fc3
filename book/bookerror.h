#pragma once

#include <QDate>

#include <exception>

namespace vorla {

// A figure that the book's arithmetic refuses, with what is wrong and the numbers
// that a report needs to say so; bookreport.h words it.
class BookError : public std::exception
{
public:
    enum class Problem {
        NotANumber,           // NaN or infinite
        Negative,
        NotPositive,
        PumpTestAboveMetered, // first: the pump test, second: the metered litres
        DateOutsideMonth,     // date: the day; first, second: the book's year and month
        DatesNotInOrder,      // date: the day that does not follow the one before
        AfterBelowBefore,     // first: the before-reading's litres, second: the after-reading's
        NoComparableNote,     // the note gives litres at 15 °C only and the readings have none
        NoParts,              // a whole note of no delivery
    };
    // The figure at fault.
    enum class Figure {
        None, Opening, Deliveries, Metered, PumpTest, Closing, Water, Date,
        Before, After, SoldDuring, Note, Tolerance, Density, Volume,
        Sales, Variance, LimitPercent, LimitLitres,
    };

    BookError(Problem problem, Figure figure, double first = 0, double second = 0, QDate date = {}) noexcept
        : m_problem(problem), m_figure(figure), m_first(first), m_second(second), m_date(date) {}

    Problem problem() const noexcept { return m_problem; }
    Figure figure() const noexcept { return m_figure; }
    double first() const noexcept { return m_first; }
    double second() const noexcept { return m_second; }
    QDate date() const noexcept { return m_date; }
    const char *what() const noexcept override;

    // Throws NotANumber or Negative for a figure that cannot be a quantity of liquid.
    static void requireQuantity(double value, Figure figure, QDate date = {});

private:
    Problem m_problem;
    Figure m_figure;
    double m_first;
    double m_second;
    QDate m_date;
};

} // namespace vorla
