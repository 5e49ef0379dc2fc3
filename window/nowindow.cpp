#include "nowindow.h"

#include "commandline.h"
#include "localenumbers.h"
#include "tablecsv.h"
#include "tabledocument.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QtMessageHandler previousHandler = nullptr;

// Over ssh or from cron there is often no runtime folder; the GUI module looks for
// one while it starts, for a desktop session that the offscreen platform never uses.
void withoutRuntimeFolderWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    previousHandler(type, context, message);
}

int writeTable(const CommandLine &command, int &argc, char **argv)
{
    using namespace vorla;
    // The file's numbers are the user's, as the window writes them.
    const QLocale locale;
    QString error;
    if (command.format() == CommandLine::Format::Csv) {
        QCoreApplication app(argc, argv);
        error = saveTableCsv(command.path(), command.table(), LocaleNumbers(locale));
    } else {
        // Fonts need the GUI module, and it a platform: on Unix one that needs no
        // display. Windows always has its own, and offscreen there finds no fonts.
#ifndef Q_OS_WIN
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        previousHandler = qInstallMessageHandler(withoutRuntimeFolderWarning);
        QGuiApplication app(argc, argv);
        qInstallMessageHandler(previousHandler);
        error = saveTablePdf(command.path(), {&command.table(), command.inputs(), locale, QDateTime::currentDateTime()});
    }
    if (error.isEmpty())
        return 0;
    std::fprintf(stderr, "vorla: berkas \"%s\" tidak dapat ditulis: %s\n", qUtf8Printable(command.path()),
                 qUtf8Printable(error));
    return CommandLine::Failed;
}

// A Windows program with a window has no console: what it prints for a command
// line goes to the console of the shell that started it, unless that output is
// already going to a file or a pipe.
void printToStartingConsole()
{
#ifdef Q_OS_WIN
    const auto unset = [](DWORD which) {
        const HANDLE handle = GetStdHandle(which);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE;
    };
    const bool outputUnset = unset(STD_OUTPUT_HANDLE), errorUnset = unset(STD_ERROR_HANDLE);
    if ((outputUnset || errorUnset) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        SetConsoleOutputCP(CP_UTF8);
        if (outputUnset)
            std::freopen("CONOUT$", "w", stdout);
        if (errorUnset)
            std::freopen("CONOUT$", "w", stderr);
    }
#endif
}

} // namespace

std::optional<int> runWithoutWindow(const CommandLine &command, int &argc, char **argv)
{
    if (command.action() != CommandLine::Action::Calculator && command.action() != CommandLine::Action::TableWindow)
        printToStartingConsole();
    switch (command.action()) {
    case CommandLine::Action::Calculator:
    case CommandLine::Action::TableWindow:
        break;
    case CommandLine::Action::ShowText:
        std::fputs(qUtf8Printable(command.text()), stdout);
        return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "%s\n", qUtf8Printable(command.text()));
        return CommandLine::BadArguments;
    case CommandLine::Action::WriteTable:
        return writeTable(command, argc, argv);
    }
    return std::nullopt;
}
