#pragma once

// What the widget tests do to a window's widgets, each found by its object name, as a
// user would: type into a box, click a button, choose a tab by its title.

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace widgetdriver {

template <typename Widget = QWidget>
Widget *find(const QObject &root, const QString &name)
{
    auto *widget = root.findChild<Widget *>(name);
    if (!widget)
        qFatal("no %s", qPrintable(name));
    return widget;
}

inline void type(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// A check box or radio button takes a click on its mark, at its left.
inline void click(QAbstractButton *button)
{
    const QPoint at = button->isCheckable() ? QPoint(button->height() / 2, button->height() / 2)
                                            : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

inline void showTab(QTabWidget *tabs, const QString &title)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == title)
            tabs->setCurrentIndex(i);
    }
}

} // namespace widgetdriver
