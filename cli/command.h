#pragma once

#include "guirequest.h"

#include <QString>

#include <functional>

namespace vorla::cli {

// The exit statuses that every command shares, besides 0.
// A file, a register or a desktop that cannot be used:
constexpr int Failed = 1;
// A command refused for what it says: a bad argument, or what the register holds about it:
constexpr int Refused = 2;

// What the program is asked to do, decided from its arguments alone, before any
// application object exists: print a text, refuse, run a task that needs Qt Core
// alone, or hand a request to the module of windows.
class Command
{
public:
    enum class Kind { ShowText, Refuse, Run, Gui };
    // Runs in this process without any window or Qt GUI library, and returns the exit
    // status; it makes whatever application object it needs from argc and argv.
    using Task = std::function<int(int &argc, char **argv)>;

    static Command showText(const QString &text);
    // The line is given without the program's name, which is put before it.
    static Command refuse(const QString &line);
    static Command run(Task task);
    static Command gui(GuiRequest request);

    Kind kind() const { return m_kind; }
    // ShowText: the text for standard output; Refuse: the line for standard error.
    const QString &text() const { return m_text; }
    const Task &task() const { return m_task; }
    const GuiRequest &guiRequest() const { return m_gui; }

private:
    Kind m_kind = Kind::Gui;
    QString m_text;
    Task m_task;
    GuiRequest m_gui;
};

// Prints the one line for a file that could not be written, with the reason that
// saveFile() gave, and returns Failed; or returns 0 for an empty reason.
int reportFileWritten(const QString &path, const QString &reason);

} // namespace vorla::cli
