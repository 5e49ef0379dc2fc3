#pragma once

#include "bookrequests.h"
#include "tankinputs.h"
#include "volumetable.h"

#include <QString>

#include <optional>

namespace vorla::cli {

// The papers of --paper; the module of windows maps them onto the printed chart's.
enum class PaperSize { A4, F4, Letter };

// What the program asks of its module of windows, which holds everything that needs
// Qt's GUI libraries (the windows, the PDF and the printer) and is loaded only then.
struct GuiRequest
{
    enum class Task { Calculator, TableWindow, TablePdf, BookPdf, DeliveryReceipt, TanksWindow };
    Task task = Task::Calculator;

    // A task that writes a file and shows no window, needs no desktop.
    bool writesFileOnly() const
    {
        return task == Task::TablePdf || task == Task::BookPdf || task == Task::DeliveryReceipt;
    }

    // TableWindow and TablePdf: the tank and its rows as the command line gave them.
    // The window opens as it starts when no option of the tank was given.
    bool tankGiven = false;
    TankInputs inputs;
    std::optional<VolumeTable> table;

    // TablePdf
    QString path;
    PaperSize paper = PaperSize::A4;

    // BookPdf and DeliveryReceipt: the verb as it was given, run in the module.
    std::optional<BookArguments> book;
    std::optional<DeliverArguments> delivery;
    // TanksWindow: the register as --database named it (empty: the default one, see
    // resolveRegisterPath()) and the site whose tanks it lists.
    QString database;
    QString site;
};

// The one function that the module exports. It runs the request in this process,
// with the application object it needs, and returns the exit status. `version` is
// the program's, which the module checks against its own; `platformChosenHere`
// says that the program set QT_QPA_PLATFORM itself (see prepareDesktop()), so that
// the windows unset it again for the programs they start.
using GuiMain = int(const char *version, const GuiRequest *request, bool platformChosenHere, int *argc,
                    char **argv);
constexpr char GuiMainName[] = "vorla_gui_main";

} // namespace vorla::cli
