/*
 * Closes one day of a tank inside a single recordTogether() call. Plain refusals are left to the
 * register; then come the order of the days, the month's basis, taken from the closing readings so
 * far or from a day closed before, and the day's own closing reading against that basis. The close
 * is written last, and a refusal leaves as an exception.
 */
#include "dayclose.h"

#include "monthbook.h"
#include "register.h"

namespace vorla {

namespace {

QString dateText(QDate date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

ClosedDay closeBookDay(Register &reg, const Tank &tank, QDate day, const QString &by)
{
    ClosedDay closed;
    reg.recordTogether([&] {
        const Site site = reg.siteOf(tank);
        const SiteDay siteDay = site.siteDay();
        // The date is the site's, not UTC's: at 20:00 UTC a site at UTC+7 is already at 03:00 of
        // the next date.
        const QDate today = siteDay.dayOf(QDateTime::currentDateTimeUtc());
        // What the register refuses on its own comes first, in its own words.
        if (!day.isValid() || day > today || tank.retired || !reg.dayCloses(tank, day, day).isEmpty()) {
            closed.record = reg.closeDay(tank, day, LitresBasis::Observed, by);
            return;
        }
        // The first day closed on a tank passes, as the range from year 1 finds no close before
        // it. After that no gap may open: with 3 June the last one closed, 4 June passes and 5
        // June is refused.
        const QDate dayBefore = day.addDays(-1);
        if (!reg.dayCloses(tank, QDate(1, 1, 1), dayBefore).isEmpty() && reg.dayCloses(tank, dayBefore, dayBefore).isEmpty())
            throw RecordRefused(RecordRefused::Reason::DayBeforeOpen,
                                QStringLiteral("Hari %1 tangki %2 belum ditutup; tutup hari-hari secara berurutan.")
                                    .arg(dateText(dayBefore), tank.code));

        // The month's days up to this one decide its basis, unless a closed day holds it.
        const QDate first(day.year(), day.month(), 1);
        const QList<ReadingRecord> readings = reg.readings(tank, siteDay.start(first), siteDay.end(day));
        // One slot per day from the 1st: for 5 June daysTo() gives 4, hence five slots, the last
        // being the day to close.
        QList<QList<ReadingRecord>> byDay(first.daysTo(day) + 1);
        for (const ReadingRecord &reading : readings) {
            const qint64 index = first.daysTo(siteDay.dayOf(reading.at));
            if (index >= 0 && index < byDay.size())
                byDay[index].append(reading);
        }
        QList<const ReadingRecord *> closings;
        for (const QList<ReadingRecord> &dayReadings : byDay) {
            if (const ReadingRecord *closing = closingReading(dayReadings))
                closings.append(closing);
        }
        // Asks for the whole month, so that a later day closed already holds the basis too.
        const QList<DayCloseRecord> monthCloses = reg.dayCloses(tank, first, first.addMonths(1).addDays(-1));
        const BookBasis basis = monthBasis(tank, site, closings,
                                           monthCloses.isEmpty() ? std::nullopt
                                                                 : std::optional<LitresBasis>(monthCloses.first().basis));
        // A day without a closing reading has nothing to check here and goes on to the register.
        if (const ReadingRecord *closing = closingReading(byDay.last())) {
            const BasisLack lack = basisLack(*closing, basis, tank);
            if (lack.any())
                throw RecordRefused(
                    RecordRefused::Reason::BasisLacking,
                    QStringLiteral("Hari %1 tangki %2 tidak dapat ditutup: bacaan penutupnya (%3) %4, sedangkan buku "
                                   "bulan ini dalam %5; catat koreksi bacaan itu dengan yang kurang.")
                        .arg(dateText(day), tank.code,
                             closing->at.toTimeZone(site.zone()).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                             basisLackText(lack), basis.label()));
        }
        closed.basis = basis;
        closed.record = reg.closeDay(
            tank, day, basis.kind == BookBasis::Kind::At15C ? LitresBasis::Litres15 : LitresBasis::Observed, by);
    });
    return closed;
}

} // namespace vorla
