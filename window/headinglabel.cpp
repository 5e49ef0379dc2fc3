/*
 * Rebuilds the caption's lines at each paint, so the stored text keeps its blanks while the screen
 * shows them as line breaks.
 */
#include "headinglabel.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

HeadingLabel::HeadingLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

QString HeadingLabel::shownText() const
{
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    // Only runs of two or more blanks split: "a b   c" becomes "a b" and "c", on two lines.
    QStringList lines = text().split(blanks, Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

void HeadingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(),
                          QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextWordWrap,
                          palette(), isEnabled(), shownText(), foregroundRole());
}
