#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>

// The report beside a group of boxes that do not read: its text names what is wrong
// with each box at fault, each such box is tinted and described by its report, and a
// screen reader reads the report's words as its name and, on Qt 6.8 and later, hears
// it announced when it appears. Hidden while no box is at fault.
class InputReport : public QLabel
{
    Q_OBJECT

public:
    struct Fault
    {
        QWidget *box = nullptr;
        QString report;
    };

    explicit InputReport(QWidget *parent = nullptr);

    // The boxes at fault now, in the order their reports are read; an empty list clears.
    void setFaults(const QList<Fault> &faults);

private:
    void unmark(QWidget *box);

    QList<QPointer<QWidget>> m_marked;
};
