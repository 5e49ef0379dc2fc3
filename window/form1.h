#pragma once

#include "calculationrecord.h"
#include "message.h"

#include <QPixmap>
#include <QUrl>
#include <QWidget>

#include <functional>

class LinkLabel;
class QLabel;
class QLineEdit;
class QPushButton;
class ResultBox;

namespace vorla {
class CalculationError;
}

// The calculator window: converts between its controls and the calculation, and
// asks the desktop for message boxes and the web browser through two seams. A third
// seam opens the volume table from its context menu; the window knows nothing of it.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    using ShowMessage = std::function<void(const Message &)>;
    using OpenUrl = std::function<bool(const QUrl &)>;
    // The boxes' texts as typed; the height is empty when it is not a number.
    using OpenTable = std::function<void(const QString &length, const QString &radius, const QString &height)>;

    explicit Form1(QWidget *parent = nullptr);

    void setMessageShower(ShowMessage showMessage);
    void setUrlOpener(OpenUrl openUrl);
    // Without an opener the background and pictures have no context menu.
    void setTableOpener(OpenTable openTable);

    const vorla::CalculationRecord &record() const { return m_record; }
    static QString homePage();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createControls();
    void placeOnScreen();
    void loadDefaults();
    void calculate();
    void showSpillWarning();
    void reportFailure(const vorla::CalculationError &error);
    void openHomePage();

    vorla::CalculationRecord m_record;
    ShowMessage m_showMessage;
    OpenUrl m_openUrl;
    OpenTable m_openTable;
    QPixmap m_texture;
    bool m_running = false; // a calculation run, with its boxes, is under way

    QLineEdit *m_length = nullptr;     // Text1
    QLineEdit *m_radius = nullptr;     // Text2
    QLineEdit *m_height = nullptr;     // Text3
    ResultBox *m_volume = nullptr;     // Text4
    QLineEdit *m_endRadius = nullptr;  // Text5
    QPushButton *m_calculate = nullptr; // Command1
    QLabel *m_status = nullptr;        // Label5
    LinkLabel *m_homePage = nullptr;   // Label22
};
