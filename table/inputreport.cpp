/*
 * Shows the current fault reports in one label and marks the boxes they concern. Each call of
 * setFaults() gives the whole present state: newly faulty boxes are tinted, those no longer listed
 * are restored, and the list is kept for the next call. The kept pointers are QPointers, so a box
 * destroyed in between reads as null.
 */
#include "inputreport.h"

#include <QAccessible>
#include <QPalette>

InputReport::InputReport(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    hide();
}

void InputReport::setFaults(const QList<Fault> &faults)
{
    QList<QPointer<QWidget>> marked;
    QStringList reports;
    for (const Fault &fault : faults) {
        reports << fault.report;
        // A fault without a box still adds its words to the label.
        if (!fault.box)
            continue;
        // Tinted only when newly at fault, since a second pass would start from the tinted colour
        // and redden it further.
        if (!m_marked.contains(fault.box)) {
            // A reddish box that keeps the desktop's text readable, light or dark.
            QPalette tinted = fault.box->palette();
            for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button}) {
                const QColor from = tinted.color(role);
                // Two parts of the old colour to one of red: white (255, 255, 255) becomes (246,
                // 183, 183).
                tinted.setColor(role, QColor((from.red() * 2 + 230) / 3, (from.green() * 2 + 40) / 3,
                                             (from.blue() * 2 + 40) / 3));
            }
            fault.box->setPalette(tinted);
            fault.box->setProperty("atFault", true);
        }
        fault.box->setAccessibleDescription(fault.report);
        marked << fault.box;
    }
    for (const QPointer<QWidget> &box : std::as_const(m_marked)) {
        if (box && !marked.contains(box))
            unmark(box);
    }
    m_marked = marked;

    const QString shown = reports.join(QLatin1Char('\n'));
    // Unchanged words are not announced again; the marks on the boxes are already up to date by
    // now.
    if (shown == text())
        return;
    setText(shown);
    setVisible(!shown.isEmpty());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!shown.isEmpty()) {
        QAccessibleAnnouncementEvent announcement(this, shown);
        QAccessible::updateAccessibility(&announcement);
    }
#endif
}

void InputReport::unmark(QWidget *box)
{
    // An empty palette lets the box take its inherited colours again, and drops any other palette
    // set on it.
    box->setPalette(QPalette());
    box->setProperty("atFault", false);
    box->setAccessibleDescription(QString());
}
