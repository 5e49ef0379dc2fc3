/*
 * Works out one tank's stock book for a month, in observed litres or in litres at 15 °C.
 * monthBook() sorts the register's records of two months into day slots, then settles the basis
 * from the month's own closes and closings, since closings, sales and deliveries are all converted
 * to it. bookRun() and makeStockBook() then run twice: over the month before, whose end gives the
 * opening stock and correction factor, and over the month itself. Whole-note checks, limit
 * verdict, leak rate and corrections follow from the finished rows.
 */
#include "monthbook.h"

#include "bookerror.h"
#include "register.h"
#include "tankgauge.h"
#include "volumecorrection.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorla {

namespace {

// Litres as the trade writes them, to 0.1.
double litres(double value)
{
    // std::round takes halves away from zero: 12.25 becomes 12.3 and -12.25 becomes -12.3.
    return std::round(value * 10) / 10;
}

// Any stored number other than 2004 reads as the 1980 edition, so an unknown value does not fail
// here.
Edition editionOf(int stored)
{
    return stored == 2004 ? Edition::Api2004 : Edition::Astm1980;
}

// A replaced sale stays in the day's list to be shown and matched with its correction, but is left
// out of the sums.
bool standing(const SaleRecord &sale)
{
    return sale.replacedBy.isEmpty();
}

// The register's records of a run of days, by day.
struct DayRecords
{
    QList<ReadingRecord> readings;
    QList<SaleRecord> sales;
    QList<DeliveryRecord> deliveries;
    // One close per day: if the register gives several for a day, the last one read wins.
    std::optional<DayCloseRecord> close;
};

// Holds one slot for each day from first to last, days without records included, so an index is
// the number of days since first(). bookRun() and monthBook() rely on this to turn indexes into
// dates and back.
class Records
{
public:
    // Both ends count: 1 to 31 March is 30 days apart and gives 31 slots. A last day before the
    // first gives none.
    Records(const Register &reg, const Tank &tank, const SiteDay &siteDay, QDate first, QDate last)
        : m_first(first), m_days(static_cast<size_t>(std::max<qint64>(0, first.daysTo(last) + 1)))
    {
        // at() clamps to the last slot, which an empty run does not have, so nothing may be filed
        // in one.
        if (m_days.empty())
            return;
        // Readings are asked for by instant and filed under the site's day, while sales and closes
        // carry their day themselves.
        for (const ReadingRecord &reading : reg.readings(tank, siteDay.start(first), siteDay.end(last)))
            at(siteDay.dayOf(reading.at)).readings.append(reading);
        for (const SaleRecord &sale : reg.sales(tank, first, last))
            at(sale.day).sales.append(sale);
        for (const DeliveryRecord &delivery : reg.deliveries(tank, first, last))
            at(siteDay.dayOf(delivery.at)).deliveries.append(delivery);
        for (const DayCloseRecord &close : reg.dayCloses(tank, first, last))
            at(close.day).close = close;
    }

    QDate first() const { return m_first; }
    int size() const { return int(m_days.size()); }
    const DayRecords &operator[](int index) const { return m_days[static_cast<size_t>(index)]; }

private:
    DayRecords &at(QDate day)
    {
        const qint64 index = m_first.daysTo(day);
        // A record on a day boundary that a change of clocks moves stays within the run.
        return m_days[static_cast<size_t>(std::clamp<qint64>(index, 0, qint64(m_days.size()) - 1))];
    }

    QDate m_first;
    std::vector<DayRecords> m_days;
};

// At 15 °C this needs a reading that basisLack() finds complete, because net15 is dereferenced
// unchecked. Both callers test that first.
double litresIn(const ReadingRecord &reading, const BookBasis &basis)
{
    return basis.kind == BookBasis::Kind::At15C ? *reading.result.net15 : reading.result.net;
}

// The VCF of the reading's temperature and density, by its own edition.
std::optional<double> salesFactor(const ReadingRecord &reading, const BookBasis &basis, const Tank &tank)
{
    // No factor in observed litres, nor for a reading the basis cannot use; bookRun() then looks
    // to a neighbouring day.
    if (basis.kind != BookBasis::Kind::At15C || basisLack(reading, basis, tank).any())
        return std::nullopt;
    return VolumeCorrection(editionOf(*reading.result.edition))
        .factor(*reading.result.density15, *reading.input.temperature);
}

// The note's litres in the book's basis; the note's other litres corrected as the
// stock after the drop where it gives only those; the received litres where neither.
BookDelivery bookDelivery(const DeliveryRecord &record, const BookBasis &basis)
{
    BookDelivery delivery;
    delivery.record = record;
    // The factor of the stock after the drop, which may be missing; the note's other litres
    // convert only with it.
    const std::optional<double> &vcf = record.after.result.vcf;
    const DeliveryInput input = deliveryInput(record);
    if (basis.kind == BookBasis::Kind::At15C) {
        if (record.noteLitres15) {
            delivery.booked = *record.noteLitres15;
        } else if (record.noteLitres && vcf) {
            // For example, 8000 L on the note at a VCF of 0.99 are booked as 7920.0 L.
            delivery.booked = litres(*record.noteLitres * *vcf);
            delivery.bookedFrom = BookDelivery::Booked::NoteCorrected;
        } else {
            const DeliveryFigures &figures = input.at15C ? *input.at15C : input.observed;
            // What was sold during the drop left the tank unseen by the two readings, so it is
            // added back: 5000 before, 12900 after and 60 sold make 7960 received.
            delivery.booked = figures.after - figures.before + figures.soldDuring;
            delivery.bookedFrom = BookDelivery::Booked::Received;
        }
    } else if (record.noteLitres) {
        // bookedFrom keeps its default, Note, as the litres need no conversion.
        delivery.booked = *record.noteLitres;
    } else if (record.noteLitres15 && vcf && *vcf > 0) {
        // The reverse of the correction above: 7920 L at 15 °C with 0.99 give 8000.0 observed. The
        // test for a positive factor keeps the division defined.
        delivery.booked = litres(*record.noteLitres15 / *vcf);
        delivery.bookedFrom = BookDelivery::Booked::NoteCorrected;
    } else {
        delivery.booked = input.observed.after - input.observed.before + input.observed.soldDuring;
        delivery.bookedFrom = BookDelivery::Booked::Received;
    }
    return delivery;
}

// A run of days in one basis: the rows' inputs and the records behind them.
struct Run
{
    // Both lists have one entry per day in the same order; monthBook() pairs them by index with
    // the book's rows.
    QList<BookDayInput> inputs;
    QList<MonthBookDay> days;
};

// Books `count` days starting at slot `from`, in two passes. The first gathers closings,
// deliveries and raw sales; the second corrects the sales, which has to wait because a day may
// need the factor of a later one. `carriedFactor` is the factor in force before the run.
Run bookRun(const Records &records, int from, int count, const BookBasis &basis, const Tank &tank,
            std::optional<double> carriedFactor)
{
    Run run;
    std::vector<std::optional<double>> factors;
    std::vector<double> metered;
    std::vector<double> pumpTests;
    for (int i = from; i < from + count; ++i) {
        const DayRecords &dayRecords = records[i];
        BookDayInput input;
        input.date = records.first().addDays(i);
        MonthBookDay day;
        day.readings = dayRecords.readings;
        day.sales = dayRecords.sales;
        day.close = dayRecords.close;
        std::optional<double> factor;
        if (const ReadingRecord *closing = closingReading(dayRecords.readings)) {
            const BasisLack lack = basisLack(*closing, basis, tank);
            // The day's last counting reading decides alone. If it lacks something, the day has no
            // closing, even where an earlier reading that day was complete, and the lack is kept
            // for display.
            if (lack.any()) {
                day.closingLacks = lack;
            } else {
                day.closingReadingId = closing->id;
                BookClosing close{litresIn(*closing, basis), std::nullopt};
                // Without a water cut entered, the water stays unset instead of passing for a
                // measured zero.
                if (closing->input.waterCut)
                    close.water = closing->result.water;
                input.closing = close;
                factor = salesFactor(*closing, basis, tank);
            }
        }
        double dayMetered = 0;
        double dayPumpTest = 0;
        for (const SaleRecord &sale : dayRecords.sales) {
            if (standing(sale)) {
                dayMetered += sale.metered;
                dayPumpTest += sale.pumpTest;
            }
        }
        for (const DeliveryRecord &record : dayRecords.deliveries) {
            // Replaced deliveries are listed too, but add nothing to the day's litres.
            day.deliveries.append(bookDelivery(record, basis));
            if (day.deliveries.last().stands())
                input.deliveries += day.deliveries.last().booked;
        }
        factors.push_back(factor);
        metered.push_back(dayMetered);
        pumpTests.push_back(dayPumpTest);
        run.inputs.append(input);
        run.days.append(day);
    }
    // Observed litres are booked as metered, unrounded, and salesFactor stays unset on each day.
    if (basis.kind != BookBasis::Kind::At15C) {
        for (int i = 0; i < count; ++i) {
            run.inputs[i].metered = metered[static_cast<size_t>(i)];
            run.inputs[i].pumpTest = pumpTests[static_cast<size_t>(i)];
        }
        return run;
    }
    // A day without a closing of its own is corrected as the last day before it that had
    // one (the opening's reading for the first days), or else as the first one after it.
    std::optional<double> next;
    // Walking backwards gives each day the nearest factor on or after it. Factors of none, 0.99,
    // none, 0.98, none become 0.99, 0.99, 0.98, 0.98, none.
    std::vector<std::optional<double>> after(factors.size());
    for (size_t i = factors.size(); i-- > 0;) {
        if (factors[i])
            next = factors[i];
        after[i] = next;
    }
    std::optional<double> last = carriedFactor;
    for (int i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (factors[k])
            last = factors[k];
        // The day's own factor comes first, then the last one known, then the next. In the example
        // above, with nothing carried in, the days use 0.99, 0.99, 0.99, 0.98 and 0.98.
        const std::optional<double> factor = factors[k] ? factors[k] : last ? last : after[k];
        run.days[i].salesFactor = factor;
        // With no factor in the whole run and none carried in, the metered litres stand
        // uncorrected.
        const double f = factor.value_or(1);
        run.inputs[i].metered = litres(metered[k] * f);
        run.inputs[i].pumpTest = litres(pumpTests[k] * f);
    }
    return run;
}

// The month's closing readings so far, in day order.
QList<const ReadingRecord *> closingReadings(const Records &records, int from, int count)
{
    // The pointers lead into `records`, so the list must not outlive it.
    QList<const ReadingRecord *> closings;
    for (int i = from; i < from + count; ++i) {
        if (const ReadingRecord *closing = closingReading(records[i].readings))
            closings.append(closing);
    }
    return closings;
}

// Expects the closes in day order; the first one settles the basis for the month, whatever later
// ones say.
std::optional<LitresBasis> closedBasis(const QList<DayCloseRecord> &closes)
{
    if (closes.isEmpty())
        return std::nullopt;
    return closes.first().basis;
}

BookCorrection correctionOf(const ReadingRecord &reading, const ReadingRecord &replaced, QDate day)
{
    return {BookCorrection::Kind::Reading, day, reading.id, replaced.id, replaced.result.net, reading.result.net,
            std::nullopt, std::nullopt, reading.reason, reading.by, reading.enteredAt};
}

// Pairs each correction with the entry it replaced, looking within the same day. It reads the
// rows' dates, so the rows must be filled in before, and a book without days lists no corrections.
void collectCorrections(MonthBook &book)
{
    for (const MonthBookDay &day : book.days) {
        const QDate date = day.row.date;
        QHash<QString, const ReadingRecord *> readings;
        for (const ReadingRecord &reading : day.readings)
            readings.insert(reading.id, &reading);
        for (const ReadingRecord &reading : day.readings) {
            // A delivery's readings are corrected with it, and listed as its correction.
            if (reading.replaces.isEmpty() || reading.role != ReadingRole::Standalone)
                continue;
            if (const ReadingRecord *replaced = readings.value(reading.replaces))
                book.corrections.append(correctionOf(reading, *replaced, date));
        }
        for (const SaleRecord &sale : day.sales) {
            if (sale.replaces.isEmpty())
                continue;
            for (const SaleRecord &replaced : day.sales) {
                if (replaced.id == sale.replaces)
                    book.corrections.append({BookCorrection::Kind::Sale, date, sale.id, replaced.id,
                                             replaced.metered, sale.metered, replaced.pumpTest, sale.pumpTest,
                                             sale.reason, sale.by, sale.enteredAt});
            }
        }
        for (const BookDelivery &delivery : day.deliveries) {
            const DeliveryRecord &record = delivery.record;
            if (record.replaces.isEmpty())
                continue;
            for (const BookDelivery &replaced : day.deliveries) {
                if (replaced.record.id == record.replaces)
                    book.corrections.append({BookCorrection::Kind::Delivery, date, record.id, replaced.record.id,
                                             replaced.record.check.received, record.check.received, std::nullopt,
                                             std::nullopt, record.reason, record.by, record.enteredAt});
            }
        }
    }
    // Being stable, the sort keeps corrections entered at the same moment in day order, and within
    // a day readings before sales before deliveries.
    std::stable_sort(book.corrections.begin(), book.corrections.end(),
              [](const BookCorrection &a, const BookCorrection &b) { return a.enteredAt < b.enteredAt; });
}

} // namespace

QString basisLackText(const BasisLack &lack)
{
    QStringList missing;
    if (lack.temperature)
        missing << QStringLiteral("suhu");
    if (lack.density)
        missing << QStringLiteral("densitas");
    QString text;
    if (!missing.isEmpty())
        text = QStringLiteral("tanpa ") + missing.join(QStringLiteral(" dan "));
    // basisLack() reports another edition only when nothing else is missing, so its results never
    // need the comma; a lack filled in elsewhere might.
    if (lack.otherEdition) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += QStringLiteral("dikoreksi dengan %1").arg(editionName(editionOf(*lack.otherEdition)));
    }
    return text;
}

BasisLack basisLack(const ReadingRecord &reading, const BookBasis &basis, const Tank &tank)
{
    BasisLack lack;
    if (basis.kind != BookBasis::Kind::At15C)
        return lack;
    const RecordedResults &result = reading.result;
    lack.temperature = !reading.input.temperature;
    // A density from any of the three places will do: the result, the entry or the tank's
    // settings.
    lack.density = !result.density15 && !reading.input.density && !tank.settings.density15;
    // Past this test a reading without a lack has both net15 and an edition, which the branch
    // below and litresIn() depend on. Editions are compared by name, since the basis holds a name:
    // a 2004 reading in a 1980 basis reports 2004.
    if (!lack.any() && (!result.net15 || !result.edition)) {
        // A temperature and a density but no litres at 15 °C: a liquid the site does not correct.
        lack.density = true;
    } else if (!lack.any() && editionName(editionOf(*result.edition)) != basis.edition) {
        lack.otherEdition = *result.edition;
    }
    return lack;
}

// The pointer leads into the caller's list, so the list has to stay alive and unchanged while it
// is used.
const ReadingRecord *closingReading(const QList<ReadingRecord> &dayReadings)
{
    for (auto it = dayReadings.crbegin(); it != dayReadings.crend(); ++it) {
        if (countsAsDayReading(*it))
            return &*it;
    }
    return nullptr;
}

BookBasis monthBasis(const Tank &tank, const Site &site, const QList<const ReadingRecord *> &closings,
                     std::optional<LitresBasis> closed)
{
    // The edition of the month's first closing reading that was corrected, else the site's.
    QString edition = editionName(siteEdition(site.settings));
    for (const ReadingRecord *closing : closings) {
        if (closing->result.net15 && closing->result.edition) {
            edition = editionName(editionOf(*closing->result.edition));
            break;
        }
    }
    const BookBasis at15C = BookBasis::at15C(edition);
    // A closed day outranks the readings. A later closing that does not fit leaves its own day
    // without a closing, and the basis stays.
    if (closed)
        return *closed == LitresBasis::Litres15 ? at15C : BookBasis::observed();
    if (closings.isEmpty())
        return tank.settings.density15 ? at15C : BookBasis::observed();
    // One unfit closing moves the whole month to observed litres. That includes a closing
    // corrected with another edition than the first, so a month of mixed editions is not booked at
    // 15 °C.
    for (const ReadingRecord *closing : closings) {
        if (basisLack(*closing, at15C, tank).any())
            return BookBasis::observed();
    }
    return at15C;
}

// The half-percent preset has to match exactly. The US one allows for rounding: 130 gal are about
// 492.104 L, so a setting of 492.1 still matches.
MonthLimit siteMonthLimit(const SiteSettings &settings)
{
    const MonthLimit half = MonthLimit::halfPercentOfSales();
    const MonthLimit us = MonthLimit::usRule();
    if (settings.monthLimitPercent == half.percent && settings.monthLimitLitres == half.litres)
        return half;
    // The US rule's 130 gal, as a setting may hold them to the 0.1 L that is shown.
    if (settings.monthLimitPercent == us.percent && std::fabs(settings.monthLimitLitres - us.litres) < 0.05)
        return us;
    return MonthLimit::own(settings.monthLimitPercent, settings.monthLimitLitres);
}

const MonthBookDay *MonthBook::day(QDate date) const
{
    for (const MonthBookDay &each : days) {
        if (each.row.date == date)
            return &each;
    }
    return nullptr;
}

// The pointers lead into this book's days and are good while the book lives and its days are left
// alone.
QList<const BookDelivery *> MonthBook::standingDeliveries() const
{
    QList<const BookDelivery *> found;
    for (const MonthBookDay &each : days) {
        for (const BookDelivery &delivery : each.deliveries) {
            if (delivery.stands())
                found.append(&delivery);
        }
    }
    return found;
}

MonthBook monthBook(const Register &reg, const Tank &tank, int year, int month)
{
    const QDate first(year, month, 1);
    // Checked before the register is touched, so a month such as 13 throws without reading
    // anything.
    if (month < 1 || month > 12 || !first.isValid())
        throw BookError(BookError::Problem::DateOutsideMonth, BookError::Figure::Date, year, month);
    MonthBook result;
    result.year = year;
    result.month = month;
    reg.readTogether([&] {
        result.tank = tank;
        result.site = reg.siteOf(tank);
        result.limit = siteMonthLimit(result.site.settings);
        const SiteDay siteDay = result.site.siteDay();
        result.today = siteDay.dayOf(QDateTime::currentDateTimeUtc());

        // The month before too: the estimate reaches back into it, and it opens the month.
        const QDate before = first.addMonths(-1);
        // Days still to come get no rows. On 10 March the count for March is 9 + 1 = 10; for a
        // month not yet begun it falls to 0, and the records end with the month before.
        const QDate last = std::min(result.lastDay(), result.today);
        const int beforeCount = int(before.daysTo(first));
        const int monthCount = std::max(0, int(first.daysTo(last)) + 1);
        // Slots 0 to beforeCount - 1 are the month before, and the month's first day is slot
        // beforeCount.
        const Records records(reg, tank, siteDay, before, monthCount > 0 ? last : first.addDays(-1));
        QList<DayCloseRecord> monthCloses;
        for (int i = beforeCount; i < beforeCount + monthCount; ++i) {
            if (records[i].close)
                monthCloses.append(*records[i].close);
        }
        result.basisKept = !monthCloses.isEmpty();
        // Taken from this month alone and then used for the month before too, even if that was
        // closed in another basis, so that its stock can open this one.
        result.basis = monthBasis(tank, result.site, closingReadings(records, beforeCount, monthCount),
                                  closedBasis(monthCloses));

        // The book opens with the last reading before the month before, carried over the
        // sales of the days between that had no reading.
        std::optional<double> opening;
        std::optional<double> openingFactor;
        const std::optional<ReadingRecord> earlier = reg.lastReadingBefore(tank, siteDay.start(before));
        if (earlier && !basisLack(*earlier, result.basis, tank).any()) {
            opening = litresIn(*earlier, result.basis);
            openingFactor = salesFactor(*earlier, result.basis, tank);
            const QDate readOn = siteDay.dayOf(earlier->at);
            // With the month before starting on 1 February, a reading on 28 January has the sales
            // of 29 to 31 January taken off, less pump tests; a reading on 31 January leaves no
            // gap. 1480 L sold at 0.99 lower the opening by 1465.2 L.
            if (readOn.addDays(1) < before) {
                double sold = 0;
                for (const SaleRecord &sale : reg.sales(tank, readOn.addDays(1), before.addDays(-1))) {
                    if (standing(sale))
                        sold += sale.metered - sale.pumpTest;
                }
                *opening -= litres(sold * openingFactor.value_or(1));
            }
        }

        const Run beforeRun = bookRun(records, 0, beforeCount, result.basis, tank, openingFactor);
        BookInput beforeInput;
        beforeInput.year = before.year();
        beforeInput.month = before.month();
        beforeInput.basis = result.basis;
        beforeInput.opening = opening;
        beforeInput.days = beforeRun.inputs;
        const StockBook beforeBook = makeStockBook(beforeInput);

        // The month opens with the month before's last closing, or its book stock.
        std::optional<double> monthOpening;
        if (!beforeBook.isEmpty()) {
            const BookDay &lastRow = beforeBook.days.last();
            monthOpening = lastRow.closing ? lastRow.closing : lastRow.book;
        } else if (opening) {
            // Without a book for the month before, its movements are still carried: an opening of
            // 9000, 8000 delivered, 10000 metered and 50 of pump tests leave 7050.
            monthOpening = *opening;
            for (const BookDayInput &input : beforeRun.inputs)
                *monthOpening += input.deliveries - (input.metered - input.pumpTest);
        }
        // Later days overwrite earlier ones, so the month starts with the factor last in force.
        std::optional<double> monthFactor = openingFactor;
        for (const MonthBookDay &day : beforeRun.days) {
            if (day.salesFactor)
                monthFactor = day.salesFactor;
        }
        // Kept even if it does not fit the basis, so that openingLacks can tell why the month has
        // no opening stock.
        result.openingReading = earlier;
        for (int i = 0; i < beforeCount; ++i) {
            if (const ReadingRecord *closing = closingReading(records[i].readings))
                result.openingReading = *closing;
        }
        if (!monthOpening && result.openingReading) {
            const BasisLack lack = basisLack(*result.openingReading, result.basis, tank);
            if (lack.any())
                result.openingLacks = lack;
        }

        Run monthRun = bookRun(records, beforeCount, monthCount, result.basis, tank, monthFactor);
        BookInput monthInput;
        monthInput.year = year;
        monthInput.month = month;
        monthInput.basis = result.basis;
        monthInput.opening = monthOpening;
        monthInput.days = monthRun.inputs;
        result.book = makeStockBook(monthInput);
        if (!result.book.isEmpty()) {
            // Moved after makeStockBook() has had the inputs. Rows are matched by index, so the
            // book must give one row per input, in order.
            result.days = std::move(monthRun.days);
            for (qsizetype i = 0; i < result.days.size(); ++i) {
                result.days[i].row = result.book.days[i];
                for (BookDelivery &delivery : result.days[i].deliveries) {
                    if (!delivery.stands())
                        continue;
                    // A note that cannot be checked as a whole leaves wholeNote unset and the rest
                    // of the book goes on. Errors of other types still end it.
                    try {
                        delivery.wholeNote = wholeNoteCheck(reg, result.site, delivery.record);
                    } catch (const BookError &) {
                        // Parts that compare no litres alike: each keeps its own check.
                    }
                }
            }
        }
        if (result.book.summary.cumulativeVariance)
            result.limitVerdict
                = judgeMonth(result.limit, *result.book.summary.cumulativeVariance, result.book.summary.coveredSales);

        // The estimate takes the days closed in the register, in one series over both months.
        StockBook both;
        // Joined so that the estimate can run across the turn of the month; days not closed are
        // dropped below.
        both.days = beforeBook.days + result.book.days;
        QList<LeakDay> closed;
        for (const LeakDay &day : leakDays(both)) {
            const qint64 index = before.daysTo(day.date);
            if (index >= 0 && index < records.size() && records[int(index)].close)
                closed.append(day);
        }
        result.leakRate = estimateLeakRate(leakDaysForMonth(closed, year, month));
        collectCorrections(result);
    });
    return result;
}

} // namespace vorla
