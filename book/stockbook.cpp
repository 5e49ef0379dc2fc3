/*
 * Builds a month's book by carrying a stock figure from day to day: a reading resets it, and a day
 * without one passes on its computed book stock. A first pass checks all the days and notes
 * whether there is a reading; the second relies on those checks while it fills the rows and the
 * summary. Variances accumulate only on days that have both an opening stock and a reading.
 */
#include "stockbook.h"

#include "bookerror.h"

namespace vorla {

namespace {

using Figure = BookError::Figure;
using Problem = BookError::Problem;

void checkDay(const BookDayInput &day, const BookInput &input, QDate previous)
{
    if (!day.date.isValid())
        throw BookError(Problem::NotANumber, Figure::Date);
    if (day.date.year() != input.year || day.date.month() != input.month)
        throw BookError(Problem::DateOutsideMonth, Figure::Date, input.year, input.month, day.date);
    // The first day has an invalid previous date and skips this test; a repeated date is refused
    // like an earlier one.
    if (previous.isValid() && day.date <= previous)
        throw BookError(Problem::DatesNotInOrder, Figure::Date, 0, 0, day.date);
    BookError::requireQuantity(day.deliveries, Figure::Deliveries, day.date);
    BookError::requireQuantity(day.metered, Figure::Metered, day.date);
    BookError::requireQuantity(day.pumpTest, Figure::PumpTest, day.date);
    if (day.pumpTest > day.metered)
        throw BookError(Problem::PumpTestAboveMetered, Figure::PumpTest, day.pumpTest, day.metered, day.date);
    if (day.closing) {
        BookError::requireQuantity(day.closing->litres, Figure::Closing, day.date);
        if (day.closing->water)
            BookError::requireQuantity(*day.closing->water, Figure::Water, day.date);
    }
}

} // namespace

QString StockBook::emptyText()
{
    return QStringLiteral("Belum ada pembacaan pada bulan ini: buku stok kosong.");
}

StockBook makeStockBook(const BookInput &input)
{
    if (input.month < 1 || input.month > 12 || !QDate(input.year, input.month, 1).isValid())
        throw BookError(Problem::DateOutsideMonth, Figure::Date, input.year, input.month);
    if (input.opening)
        BookError::requireQuantity(*input.opening, Figure::Opening);

    StockBook result;
    result.year = input.year;
    result.month = input.month;
    result.basis = input.basis;

    QDate previous;
    bool anyReading = false;
    for (const BookDayInput &day : input.days) {
        checkDay(day, input, previous);
        previous = day.date;
        anyReading = anyReading || day.closing.has_value();
    }

    BookSummary &summary = result.summary;
    // Stays empty until the first reading when the input gives no opening, and the rows up to then
    // have no book stock.
    std::optional<double> stock = input.opening; // what the next day opens with
    std::optional<double> cumulative;
    double coveredSales = 0;
    QList<BookDay> rows;
    rows.reserve(input.days.size());
    for (const BookDayInput &day : input.days) {
        BookDay row;
        row.date = day.date;
        row.opening = stock;
        row.deliveries = day.deliveries;
        row.pumpTest = day.pumpTest;
        row.sales = day.metered - day.pumpTest;
        summary.deliveries += row.deliveries;
        summary.sales += row.sales;
        summary.pumpTest += row.pumpTest;
        if (row.opening) {
            // Opening 10 000 L, deliveries 5 000 L and sales 4 000 L give a book stock of 11 000
            // L; a closing of 10 980 L is then a variance of -20 L, or -0.5 % of those sales.
            row.book = *row.opening + row.deliveries - row.sales;
            // Sales before a tank's first reading are in no variance, so in no base for its %.
            coveredSales += row.sales;
        }
        if (day.closing) {
            row.closing = day.closing->litres;
            row.water = day.closing->water;
            // Without a book stock there is nothing to compare the reading with; it only sets the
            // next day's opening.
            if (row.book) {
                row.variance = *row.closing - *row.book;
                cumulative = cumulative.value_or(0) + *row.variance;
                row.cumulativeVariance = cumulative;
                row.cumulativeSales = coveredSales;
                if (coveredSales > 0)
                    row.cumulativePercent = *cumulative / coveredSales * 100;
                // Copied on each day with a variance, so the last one stands: sales on later days
                // without a reading enter coveredSales but not the summary's base.
                summary.cumulativeVariance = row.cumulativeVariance;
                summary.cumulativePercent = row.cumulativePercent;
                summary.coveredSales = coveredSales;
            }
            summary.lastClosed = row.date;
            stock = row.closing;
        } else {
            stock = row.book;
        }
        rows.append(row);
    }
    // Without a reading the rows are dropped, but the summary keeps its totals of deliveries,
    // sales and pump tests.
    if (anyReading)
        result.days = std::move(rows);
    return result;
}

} // namespace vorla
