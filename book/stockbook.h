#pragma once

#include "bookbasis.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vorla {

// The closing dip of a day: the net litres of its last reading, and the water under
// the product when the dip measured it.
struct BookClosing
{
    double litres = 0;
    std::optional<double> water;
};

// What the register holds for one day of a tank, in the book's basis.
struct BookDayInput
{
    QDate date;
    double deliveries = 0; // the litres on the notes, as the station books them
    double metered = 0;    // all that the meters counted, pump tests included
    double pumpTest = 0;   // poured back into the tank: no sale
    std::optional<BookClosing> closing;
};

// A month of a tank, as the book is asked for it.
struct BookInput
{
    int year = 0;
    int month = 0;                 // 1 ... 12
    BookBasis basis;
    std::optional<double> opening; // the last reading before the month's first day given
    QList<BookDayInput> days;      // in date order; a day not given is a day with nothing recorded
};

// One row of the book. A day without a reading has its deliveries, sales and book
// stock, but no closing, variance or cumulative; the next day opens with its book stock.
struct BookDay
{
    QDate date;
    std::optional<double> opening; // none only before the first reading of a new tank
    double deliveries = 0;
    double sales = 0;              // metered − pump test
    double pumpTest = 0;
    std::optional<double> book;    // opening + deliveries − sales
    std::optional<double> closing;
    std::optional<double> variance;           // closing − book; negative: a loss
    std::optional<double> cumulativeVariance; // since the month's first day
    std::optional<double> cumulativePercent;  // of the sales that the cumulative covers; none without sales
    std::optional<double> cumulativeSales;    // those sales, beside the cumulative
    std::optional<double> water;

    bool isClosed() const { return closing.has_value(); }
};

// The month's figures up to its last closed day, for the limit and the totals.
struct BookSummary
{
    QDate lastClosed;                    // invalid in an empty book
    double deliveries = 0;               // all the month's days given
    double sales = 0;
    double pumpTest = 0;
    std::optional<double> cumulativeVariance; // at the last day with a variance
    std::optional<double> cumulativePercent;
    double coveredSales = 0;             // the sales that cumulative covers: the limit's base
};

// The book of one tank for one month. A month without any reading is an empty book,
// with no rows: its book stocks would be figures that nobody measured.
struct StockBook
{
    int year = 0;
    int month = 0;
    BookBasis basis;
    QList<BookDay> days;
    BookSummary summary;

    bool isEmpty() const { return days.isEmpty(); }
    // What an empty book says instead of its rows.
    static QString emptyText();
};

// Works out the book; throws BookError for a figure that is not a quantity of liquid,
// a pump test above the metered litres, or days out of order or outside the month.
StockBook makeStockBook(const BookInput &input);

} // namespace vorla
