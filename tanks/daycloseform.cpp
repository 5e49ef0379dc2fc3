/*
 * Lets the user pick a day and ask to close it, but decides nothing itself. It emits the day
 * chosen and the request to close, and whoever listens answers through showDayState, showRefusal
 * or showClosed. A refusal stays beside the day until the day changes, the button is pressed again
 * or a close succeeds.
 */
#include "daycloseform.h"

#include "formboxes.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DayCloseForm::DayCloseForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dayCloseForm"));
    m_day = new QDateEdit(QDate::currentDate());
    m_day->setObjectName(QStringLiteral("closeDayBox"));
    m_day->setAccessibleName(QStringLiteral("Hari yang ditutup"));
    m_day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_day->setCalendarPopup(true);
    m_state = wordsLabel("closeDayState");
    m_report = new InputReport;
    m_report->setObjectName(QStringLiteral("closeReport"));
    m_closed = wordsLabel("closedDay");
    m_close = formButton("closeDayButton", QStringLiteral("Tutup hari…"));
    m_close->setToolTip(QStringLiteral("Sesudah ditutup, catatan hari itu hanya dapat diubah dengan koreksi"));

    auto *grid = new QGridLayout;
    grid->addWidget(captionOf(m_day), 0, 0);
    grid->addWidget(m_day, 0, 1);
    grid->addWidget(m_state, 0, 2);
    grid->setColumnStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_closed, 1);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_report);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Also runs when setDay changes the date, so dayChosen follows a change made by the program
    // too. Setting the date already shown emits nothing, which ends a round trip between form and
    // listener.
    connect(m_day, &QDateEdit::dateChanged, this, [this](QDate day) {
        m_report->setFaults({});
        emit dayChosen(day);
    });
    connect(m_close, &QPushButton::clicked, this, [this] {
        m_report->setFaults({});
        emit closeRequested(m_day->date());
    });
}

void DayCloseForm::setActive(bool active)
{
    setEnabled(active);
}

void DayCloseForm::setDay(QDate day)
{
    if (day.isValid())
        m_day->setDate(day);
}

QDate DayCloseForm::day() const
{
    return m_day->date();
}

void DayCloseForm::showDayState(const QString &state, bool closable)
{
    m_state->setText(state);
    m_close->setEnabled(closable);
}

void DayCloseForm::showRefusal(const QString &line)
{
    m_report->setFaults({{m_day, line}});
}

void DayCloseForm::showClosed(const vorla::ClosedDay &closed)
{
    m_report->setFaults({});
    // A close on 15 °C litres is named by its basis label, otherwise the litres are the observed
    // ones. A single arg call leaves a marker such as %1 in the closer's name as plain text.
    m_closed->setText(QStringLiteral("Hari %1 ditutup dalam %2 oleh %3.")
                          .arg(closed.record.day.toString(Qt::ISODate),
                               closed.record.basis == vorla::LitresBasis::Litres15 ? closed.basis.label()
                                                                                   : QStringLiteral("liter teramati"),
                               closed.record.closedBy));
}
