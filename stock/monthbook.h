#pragma once

#include "leakrate.h"
#include "monthlimit.h"
#include "notecheck.h"
#include "records.h"
#include "stockbook.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vorla {

class Register;

// What a reading lacks for a book in litres at 15 °C: its temperature, a density (its
// own or the tank's), or it was corrected with another edition than the month's.
struct BasisLack
{
    bool temperature = false;
    bool density = false;
    std::optional<int> otherEdition; // 1980 or 2004

    bool any() const { return temperature || density || otherEdition; }
};
// "tanpa suhu", "tanpa suhu dan densitas", "dikoreksi dengan API MPMS 11.1-2004".
QString basisLackText(const BasisLack &lack);

// A delivery as the book books it: the note's litres in the book's basis.
struct BookDelivery
{
    enum class Booked {
        Note,          // the note's litres in the book's basis
        NoteCorrected, // the note's other litres, corrected as the stock after the drop
        Received,      // no note's litres that convert: what the readings received
    };
    DeliveryRecord record;
    double booked = 0;
    Booked bookedFrom = Booked::Note;
    std::optional<NoteCheck> wholeNote; // a note split across tanks, checked as a whole

    bool stands() const { return record.replacedBy.isEmpty(); }
};

// One day of the book with what makes it: its row, and the records behind the row.
struct MonthBookDay
{
    BookDay row;
    QList<ReadingRecord> readings;   // by time: replaced ones and a delivery's readings too
    QString closingReadingId;        // the reading that gave the closing, or empty
    std::optional<BasisLack> closingLacks; // the day's last reading, where it cannot close the day
    QList<SaleRecord> sales;         // every entry, replaced ones too; those that stand add up
    std::optional<double> salesFactor; // the VCF its sales were corrected with, at 15 °C
    QList<BookDelivery> deliveries;  // replaced ones too
    std::optional<DayCloseRecord> close;

    bool isClosed() const { return close.has_value(); }
};

// A correction made in the month: what it replaced, why, and who.
struct BookCorrection
{
    enum class Kind { Reading, Sale, Delivery };
    Kind kind = Kind::Reading;
    QDate day;
    QString id;       // the correction's
    QString replaces; // the entry it replaced
    // What changed, in litres: a reading's net (observed) litres, a sale's metered
    // litres and pump test, a delivery's received litres as compared with its note.
    double was = 0;
    double now = 0;
    std::optional<double> pumpTestWas;
    std::optional<double> pumpTestNow;
    QString reason;
    QString by;
    QDateTime enteredAt;
};

// A tank's book for one month, worked out from the register: for the window, the PDF
// and the CSV alike. Its days run from the month's first to its last, or to today's
// site day in the month under way; an empty book (no reading in the month) has none.
struct MonthBook
{
    Tank tank;
    Site site;
    int year = 0;
    int month = 0;
    QDate today;                  // the site's day when the book was made
    BookBasis basis;
    bool basisKept = false;       // a closed day of the month holds it
    std::optional<ReadingRecord> openingReading; // the last reading before the month
    std::optional<BasisLack> openingLacks;       // it cannot open a book in the month's basis
    StockBook book;               // the rows and the month's summary
    QList<MonthBookDay> days;     // one per row of `book`, in the same order
    MonthLimit limit;             // the site's
    std::optional<LimitVerdict> limitVerdict; // once a day has a variance
    LeakRateEstimate leakRate;    // over the closed days, back into the month before to 23
    QList<BookCorrection> corrections;

    bool isEmpty() const { return book.isEmpty(); }
    QDate firstDay() const { return QDate(year, month, 1); }
    QDate lastDay() const { return firstDay().addMonths(1).addDays(-1); }
    // The day's entry, or nullptr for a day the book has no row for.
    const MonthBookDay *day(QDate date) const;
    // The deliveries that stand, in time order, over every day.
    QList<const BookDelivery *> standingDeliveries() const;
};

// The month's limit that the site's settings name: one of the presets where they
// match it, the site's own otherwise.
MonthLimit siteMonthLimit(const SiteSettings &settings);

// Works out the book of `tank` for `month` (1 ... 12) of `year` on one snapshot of the
// register. Throws what the register throws, and BookError for a month that does not
// exist or records the book cannot take.
MonthBook monthBook(const Register &reg, const Tank &tank, int year, int month);

// The month's basis: the one its closed days were closed in (`closed`, the first's);
// else litres at 15 °C, by the edition of its first corrected closing reading, while
// each of its `closings` so far has a temperature and a density, and observed litres
// once one lacks them. A month without a closing reading is at 15 °C for a tank with a
// density.
BookBasis monthBasis(const Tank &tank, const Site &site, const QList<const ReadingRecord *> &closings,
                     std::optional<LitresBasis> closed);

// The day's reading that closes it: its last that counts (countsAsDayReading()), in
// the time order that Register::readings() gives; nullptr for none.
const ReadingRecord *closingReading(const QList<ReadingRecord> &dayReadings);

// What the month's basis needs of `reading` on `tank`: nothing in observed litres; in
// litres at 15 °C a temperature, a density (the reading's or the tank's) and the
// month's edition of the correction.
BasisLack basisLack(const ReadingRecord &reading, const BookBasis &basis, const Tank &tank);

} // namespace vorla
