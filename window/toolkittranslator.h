#pragma once

#include <QTranslator>

// The Indonesian words for the few texts of the toolkit's own that the window
// shows: the text boxes' context menu and the message boxes' button. The toolkit
// ships no Indonesian translation, and the window is Indonesian on every locale.
class ToolkitTranslator : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
