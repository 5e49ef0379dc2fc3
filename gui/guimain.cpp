// The module of windows: everything of the program that needs Qt's GUI libraries,
// the calculator, the table window, the register's "Daftar Tangki", the table's PDF,
// and the stock book's PDF and a delivery's receipt, whose verbs then run here. The program loads it only
// for them, so that its command line starts with Qt Core alone.
#include "application.h"
#include "bookcommand.h"
#include "bookdocument.h"
#include "command.h"
#include "delivercommand.h"
#include "form1.h"
#include "guirequest.h"
#include "receiptdocument.h"
#include "registerpath.h"
#include "tabledocument.h"
#include "tablewindow.h"
#include "tankswindow.h"
#include "testboxes.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

using vorla::cli::GuiRequest;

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

vorla::Paper paperOf(vorla::cli::PaperSize paper)
{
    switch (paper) {
    case vorla::cli::PaperSize::A4: break;
    case vorla::cli::PaperSize::F4: return vorla::Paper::F4;
    case vorla::cli::PaperSize::Letter: return vorla::Paper::Letter;
    }
    return vorla::Paper::A4;
}

// The application for a PDF. Fonts need the GUI module, and it a platform: on Unix
// one that needs no display. Windows always has its own, and offscreen there finds no
// fonts.
std::unique_ptr<QGuiApplication> pdfApplication(int &argc, char **argv)
{
#ifndef Q_OS_WIN
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    previousHandler = qInstallMessageHandler(withoutRuntimeFolderWarning);
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    return app;
}

int writeBookPdf(const GuiRequest &request, int &argc, char **argv)
{
    const auto app = pdfApplication(argc, argv);
    return vorla::cli::runBook(*request.book, [](const QString &path, const vorla::MonthBook &book) {
        // The file's numbers are the user's, as the window writes them.
        return vorla::saveBookPdf(path, {&book, QLocale(), QDateTime::currentDateTime()});
    });
}

int deliverWithReceipt(const GuiRequest &request, int &argc, char **argv)
{
    const auto app = pdfApplication(argc, argv);
    return vorla::cli::runDelivery(*request.delivery, [](const QString &path, const vorla::DeliveryReceipt &receipt) {
        return vorla::saveReceiptPdf(path, {&receipt, QLocale(), QDateTime::currentDateTime()});
    });
}

int writePdf(const GuiRequest &request, int &argc, char **argv)
{
    const auto app = pdfApplication(argc, argv);
    // The file's numbers are the user's, as the window writes them.
    vorla::TablePrintout printout{&*request.table, request.inputs, QLocale(), QDateTime::currentDateTime()};
    printout.paper = paperOf(request.paper);
    return vorla::cli::reportFileWritten(request.path, vorla::saveTablePdf(request.path, printout));
}

int showTable(const GuiRequest &request, bool platformChosenHere, int &argc, char **argv)
{
    nameTableWindow();
    QApplication app(argc, argv);
    setUpApplication(app, DesktopEntry::Table, platformChosenHere);
    TableWindow table;
    if (request.tankGiven)
        table.setRequest(request.inputs, request.table->kind(), request.table->step());
    table.show();
    reportBoxesForTests(table);
    return app.exec();
}

int showTanks(const GuiRequest &request, bool platformChosenHere, int &argc, char **argv)
{
    nameTanksWindow();
    QApplication app(argc, argv);
    setUpApplication(app, DesktopEntry::Tanks, platformChosenHere);
    // The default register lies in the data folder of the application named above.
    TanksWindow window(vorla::resolveRegisterPath(request.database), request.site);
    window.show();
    reportBoxesForTests(window);
    return app.exec();
}

int showCalculator(bool platformChosenHere, int &argc, char **argv)
{
    QApplication app(argc, argv);
    setUpApplication(app, DesktopEntry::Calculator, platformChosenHere);
    Form1 window;
    window.setTableOpener([](const QString &length, const QString &radius, const QString &height) {
        auto *table = new TableWindow;
        table->setAttribute(Qt::WA_DeleteOnClose);
        table->setDimensions(length, radius, height);
        table->show();
    });
    window.show();
    return app.exec();
}

} // namespace

extern "C" Q_DECL_EXPORT int vorla_gui_main(const char *version, const GuiRequest *request, bool platformChosenHere,
                                            int *argc, char **argv)
{
    // The program and this module are built and installed together; any other pair
    // may not agree on the request.
    if (qstrcmp(version, VORLA_VERSION) != 0) {
        std::fprintf(stderr, "vorla: modul jendela versi %s tidak cocok dengan program versi %s; pasang ulang vorla.\n",
                     VORLA_VERSION, version);
        return vorla::cli::Failed;
    }
    switch (request->task) {
    case GuiRequest::Task::TablePdf:
        return writePdf(*request, *argc, argv);
    case GuiRequest::Task::BookPdf:
        return writeBookPdf(*request, *argc, argv);
    case GuiRequest::Task::DeliveryReceipt:
        return deliverWithReceipt(*request, *argc, argv);
    case GuiRequest::Task::TableWindow:
        return showTable(*request, platformChosenHere, *argc, argv);
    case GuiRequest::Task::TanksWindow:
        return showTanks(*request, platformChosenHere, *argc, argv);
    case GuiRequest::Task::Calculator:
        break;
    }
    return showCalculator(platformChosenHere, *argc, argv);
}
