#include "guimodule.h"

#include "command.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

using vorla::cli::GuiMain;

namespace {

#ifndef Q_OS_WIN
// The module's libraries (Widgets, Gui, PrintSupport and theirs) look up their
// symbols among themselves before the program's, as they did when the program
// linked them all: otherwise each of their relocations first misses in the program
// and Qt Core's dozen libraries, which adds 6 % to the calculator's start-up. Sound
// because the program defines no symbol of theirs and takes no copy of their data
// (no COPY relocation: tests/package.sh checks). AddressSanitizer refuses it.
#if defined(__SANITIZE_ADDRESS__)
constexpr int OwnSymbolsFirst = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int OwnSymbolsFirst = 0;
#else
constexpr int OwnSymbolsFirst = RTLD_DEEPBIND;
#endif
#else
constexpr int OwnSymbolsFirst = RTLD_DEEPBIND;
#endif
#endif

int cannotLoad(const QString &path, const QString &why)
{
    std::fprintf(stderr, "vorla: modul jendela \"%s\" tidak dapat dimuat: %s\n", qUtf8Printable(path),
                 qUtf8Printable(why));
    return vorla::cli::Failed;
}

} // namespace

int runInGuiModule(const vorla::cli::GuiRequest &request, bool platformChosenHere, int &argc, char **argv)
{
#ifdef Q_OS_WIN
    // Beside the program, and the DLLs it needs from there or from Windows' own folder:
    // neither the current folder nor PATH may supply them.
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()))) >= path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    path.erase(path.find_last_of(L'\\') + 1);
    path += L"" VORLA_GUI_MODULE;
    const QString shown = QString::fromStdWString(path);
    const HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                          LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_APPLICATION_DIR
                                              | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        return cannotLoad(shown, qt_error_string(int(GetLastError())));
    const auto run = reinterpret_cast<GuiMain *>(reinterpret_cast<void *>(GetProcAddress(module, vorla::cli::GuiMainName)));
    if (!run)
        return cannotLoad(shown, qt_error_string(int(GetLastError())));
#else
    // Where the build and the installation put it, from the program's own place; the
    // program may be reached through a link, which /proc/self/exe has resolved.
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QString shown = QDir::cleanPath(QFileInfo(program).absolutePath() + QStringLiteral("/" VORLA_GUI_MODULE));
    const QByteArray path = QFile::encodeName(shown);
    void *const module = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL | OwnSymbolsFirst);
    if (!module)
        return cannotLoad(shown, QString::fromLocal8Bit(::dlerror()));
    const auto run = reinterpret_cast<GuiMain *>(::dlsym(module, vorla::cli::GuiMainName));
    if (!run)
        return cannotLoad(shown, QString::fromLocal8Bit(::dlerror()));
#endif
    return run(VORLA_VERSION, &request, platformChosenHere, &argc, argv);
}
