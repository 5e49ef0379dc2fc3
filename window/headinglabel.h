#pragma once

#include <QLabel>

// A caption whose runs of blanks start a new line. Its blanks were typed to carry
// the rest of the caption onto the next line, where word wrapping would hang them
// at the end of the first one instead. Its text stays as given, blanks included.
class HeadingLabel : public QLabel
{
    Q_OBJECT

public:
    HeadingLabel(const QString &text, QWidget *parent);

    QString shownText() const; // the text as painted, its lines separated by '\n'

protected:
    void paintEvent(QPaintEvent *event) override;
};
