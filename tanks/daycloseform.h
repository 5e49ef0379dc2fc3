#pragma once

#include "dayclose.h"
#include "inputreport.h"

#include <QDate>
#include <QWidget>

class QDateEdit;
class QLabel;
class QPushButton;

// The form that closes a site day of the selected tank: the day (the book's selected
// day by default), what the book says of it (its closing reading, or what that reading
// lacks, or that it is closed already), and the register's refusal beside the day in
// one line, with nothing recorded. A closed day is locked: it changes only by a
// correction.
class DayCloseForm : public QWidget
{
    Q_OBJECT

public:
    explicit DayCloseForm(QWidget *parent = nullptr);

    void setActive(bool active);
    void setDay(QDate day);
    QDate day() const;
    // What the book says of the day shown; a day already closed cannot be closed again.
    void showDayState(const QString &state, bool closable);
    void showRefusal(const QString &line);
    void showClosed(const vorla::ClosedDay &closed);

signals:
    void dayChosen(QDate day);
    void closeRequested(QDate day);

private:
    QDateEdit *m_day = nullptr;
    QLabel *m_state = nullptr;
    InputReport *m_report = nullptr;
    QLabel *m_closed = nullptr;
    QPushButton *m_close = nullptr;
};
