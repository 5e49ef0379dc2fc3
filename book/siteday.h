#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

namespace vorla {

// A site's day, as a station that closes at a fixed hour keeps it: it starts at the
// closing hour and carries the date that holds most of its hours. With a 22:00
// closing, 10 June runs from 9 June 22:00 to 10 June 22:00; with 06:00, from
// 10 June 06:00 to 11 June 06:00; with 00:00, from midnight to midnight.
class SiteDay
{
public:
    // closingMinutes: minutes after local midnight, 0 ... 1439.
    SiteDay(int closingMinutes, const QTimeZone &zone);

    // The day an instant belongs to.
    QDate dayOf(const QDateTime &instant) const;
    // Where the day starts, and where the next one starts; a day is [start, end).
    QDateTime start(QDate day) const;
    QDateTime end(QDate day) const { return start(day.addDays(1)); }

    int closingMinutes() const { return m_closing; }
    const QTimeZone &zone() const { return m_zone; }

private:
    // The calendar date on which the day of `day` starts: the day before for a
    // closing in the afternoon or evening.
    int startOffsetDays() const { return m_closing >= 12 * 60 ? -1 : 0; }

    int m_closing;
    QTimeZone m_zone;
};

} // namespace vorla
