#pragma once

#include "bookwords.h"
#include "monthbook.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vorla {

class LocaleNumbers;

// What was recorded in one day of the book, entry by entry in time order, for the
// window's list of the selected day: its readings, sales, deliveries and its close,
// replaced entries too (nothing recorded is taken away), in words.
struct DayEntry
{
    enum class Kind { Reading, Sale, Delivery, Close };
    Kind kind = Kind::Reading;
    QString id;
    bool replaced = false;
    QStringList cells; // in the order of dayEntryColumns()
};

// When the entry stands (empty for a sale and the close, which stand for the whole day),
// what it is, its figures, whether it closes the day, was replaced or corrects another,
// who recorded it, and when.
enum class DayEntryColumn { At, Kind, Details, Note, By, EnteredAt };
QList<BookColumn> dayEntryColumns();

// A delivery's readings stand with their delivery, which says where its reading after
// the drop closes the day.
QList<DayEntry> dayEntries(const MonthBook &book, const MonthBookDay &day, const LocaleNumbers &numbers);

} // namespace vorla
