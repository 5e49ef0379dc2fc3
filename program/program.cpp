#include "program.h"

#include "commandline.h"
#include "desktop.h"
#include "guimodule.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

using namespace vorla::cli;

namespace {

// The arguments as the user typed them: on Windows from the wide command line, since
// argv holds them in the ANSI code page, which lacks most of Unicode.
QStringList programArguments(int argc, char **argv)
{
    QStringList arguments;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
#else
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#endif
    return arguments;
}

// vorla.exe has no console of its own: what it prints for a command line goes to
// the console of the shell that started it, unless that output already goes to a
// file or a pipe. vorla.com, its twin for the console, has one already.
void printToStartingConsole()
{
#ifdef Q_OS_WIN
    const auto unset = [](DWORD which) {
        const HANDLE handle = GetStdHandle(which);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE;
    };
    const bool outputUnset = unset(STD_OUTPUT_HANDLE), errorUnset = unset(STD_ERROR_HANDLE);
    if ((outputUnset || errorUnset) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (outputUnset)
            std::freopen("CONOUT$", "w", stdout);
        if (errorUnset)
            std::freopen("CONOUT$", "w", stderr);
    }
    // The lines are UTF-8, as on Linux; the console keeps its code page once the
    // program has gone, so it gets its own back.
    static const UINT codePage = GetConsoleOutputCP();
    if (codePage != 0 && codePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit([] { SetConsoleOutputCP(codePage); });
#endif
}

} // namespace

int runProgram(int &argc, char **argv)
{
    const Command command = parseCommandLine(programArguments(argc, argv));
    const bool window = command.kind() == Command::Kind::Gui && !command.guiRequest().writesFileOnly();
    if (!window)
        printToStartingConsole();
    switch (command.kind()) {
    case Command::Kind::ShowText:
        std::fputs(qUtf8Printable(command.text()), stdout);
        return 0;
    case Command::Kind::Refuse:
        std::fprintf(stderr, "%s\n", qUtf8Printable(command.text()));
        return Refused;
    case Command::Kind::Run:
        return command.task()(argc, argv);
    case Command::Kind::Gui:
        break;
    }
    Desktop desktop = Desktop::AsFound;
    if (window) {
        desktop = prepareDesktop();
        if (desktop == Desktop::Unusable)
            return Failed;
    }
    return runInGuiModule(command.guiRequest(), desktop == Desktop::PlatformChosen, argc, argv);
}
