#include "siteday.h"

#include <QTime>

namespace vorla {

SiteDay::SiteDay(int closingMinutes, const QTimeZone &zone)
    : m_closing(closingMinutes), m_zone(zone)
{
}

QDate SiteDay::dayOf(const QDateTime &instant) const
{
    const QDateTime local = instant.toTimeZone(m_zone);
    const QTime time = local.time();
    const int minutes = time.hour() * 60 + time.minute();
    const QDate date = local.date();
    // Before the closing hour the instant still belongs to the day that started on the date before.
    const QDate startDate = minutes >= m_closing ? date : date.addDays(-1);
    return startDate.addDays(-startOffsetDays());
}

QDateTime SiteDay::start(QDate day) const
{
    const QDate startDate = day.addDays(startOffsetDays());
    // A closing hour that a change of clocks skips starts the day at the first valid time after it.
    return QDateTime(startDate, QTime(m_closing / 60, m_closing % 60), m_zone);
}

} // namespace vorla
