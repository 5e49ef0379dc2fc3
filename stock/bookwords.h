#pragma once

#include "monthbook.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <qnamespace.h>

namespace vorla {

class LocaleNumbers;

// The month's stock book in words, in Indonesian with the numbers in the locale given:
// what the window "Buku stok" and the printed book both show, so that they say the same.

// "Juni 2026", "2 Juni 2026", "2026-06-02 10:00" (in the site's zone).
QString bookMonthText(int year, int month);
QString bookDayText(QDate date);
QString bookTimeText(const QDateTime &time, const QTimeZone &zone);

// The tank, the month, the basis (and that a closed day keeps it) and where the
// opening stock comes from.
QStringList bookHeadLines(const MonthBook &book, const LocaleNumbers &numbers);

// The days' table: its columns, and one row's cells in the same order.
struct BookColumn
{
    QString title;
    Qt::Alignment alignment = Qt::AlignRight;
};
QList<BookColumn> bookDayColumns();
QStringList bookDayCells(const MonthBook &book, const MonthBookDay &day, const LocaleNumbers &numbers);
enum class BookDayColumn {
    Date, Opening, Deliveries, Sales, PumpTest, Book, Closing, Variance, Cumulative, CumulativePercent, Water,
    Closed, Notes,
};

// The deliveries' table: the check of each against its note, and what the book booked.
QList<BookColumn> bookDeliveryColumns();
QStringList bookDeliveryCells(const MonthBook &book, const BookDelivery &delivery, const LocaleNumbers &numbers);
enum class BookDeliveryColumn {
    At, NoteNumber, Supplier, Compared, Before, After, SoldDuring, Received, Note, Difference, DifferencePercent,
    Verdict, Booked,
};
// How the deliveries that stand were booked where not by their note's litres in the
// book's basis; none where every one was.
QStringList bookedFromLines(const MonthBook &book);
// A note split across tanks, checked as a whole.
QString wholeNoteLine(const NoteCheck &note, const LocaleNumbers &numbers);
// One line for each note split across tanks among the deliveries that stand.
QStringList wholeNoteLines(const MonthBook &book, const LocaleNumbers &numbers);

// The month's totals, its closed days, and the limit with its verdict.
QStringList bookSummaryLines(const MonthBook &book, const LocaleNumbers &numbers);
// The leak-rate estimate: its verdict with the MDL beside it, the rate and its days,
// why it is inconclusive, and a gain's warning. leakRateLabel() says what it is not.
QStringList bookLeakRateLines(const MonthBook &book, const LocaleNumbers &numbers);
// The corrections made in the month, each with its reason and who made it.
QStringList bookCorrectionLines(const MonthBook &book, const LocaleNumbers &numbers);

} // namespace vorla
