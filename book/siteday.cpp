#include "siteday.h"

#include <QTime>

#include <optional>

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
    const QDate day = startDate.addDays(-startOffsetDays());
    // Where clocks change, the local hour alone can miss the bounds that start() gives.
    if (instant < start(day))
        return day.addDays(-1);
    if (instant >= end(day))
        return day.addDays(1);
    return day;
}

QDateTime SiteDay::start(QDate day) const
{
    const QDate startDate = day.addDays(startOffsetDays());
    // A closing hour that a change of clocks skips starts the day at the first valid time after it.
    // Qt 6.4 makes a skipped time invalid, Qt 6.8 moves it on by the gap: either way it is
    // not the time asked for.
    const auto localTime = [&](int minute) {
        const QDate date = startDate.addDays(minute / (24 * 60));
        const QTime time((minute / 60) % 24, minute % 60);
        const QDateTime candidate(date, time, m_zone);
        return candidate.isValid() && candidate.date() == date && candidate.time() == time
            ? std::optional<QDateTime>(candidate) : std::nullopt;
    };
    for (int minute = m_closing; minute < m_closing + 24 * 60; ++minute) {
        if (const std::optional<QDateTime> start = localTime(minute))
            return *start;
    }
    return QDateTime(startDate, QTime(m_closing / 60, m_closing % 60), m_zone);
}

} // namespace vorla
