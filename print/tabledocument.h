#pragma once

#include "referencecolumns.h"
#include "tankinputs.h"

#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
#include <QString>

class QPrinter;

namespace vorla {

class VolumeTable;

// The papers a chart is printed on: A4 portrait by default, and F4 (215 x 330 mm),
// common in Indonesian offices, and Letter.
enum class Paper { A4, F4, Letter };

// What a printed volume table shows besides its rows.
struct TablePrintout
{
    const VolumeTable *table = nullptr;
    TankInputs inputs;     // as the user gave them: the wall, the tilt as typed, the name
    QLocale locale;        // numbers are written in it
    QDateTime printedAt;   // the date on every page
    Paper paper = Paper::A4; // the PDF's; a printer keeps the paper of its dialog
    // A tank of the register: its stick and official table's columns in each block, the
    // official table in words on the first page, and a warning on every page.
    ReferenceColumns references = {};
    QStringList referenceLines = {};
    QString warning = {};
};

// The table as a wall chart: the tank's name as its heading, the tank in words and
// the heights at which a delivery stops on the first page, then the rows in as
// many blocks side by side as fit the paper, with the heads atop every block.
// Each page also carries the date, "Halaman N dari M" and the line that the table
// is a geometric estimate and no calibration certificate, and the warning where
// there is one. The PDF is written
// through saveFile(), whole or not at all; returns the error in words, or an empty
// string.
QString saveTablePdf(const QString &path, const TablePrintout &printout);
void printTable(QPrinter &printer, const TablePrintout &printout);

// The paper, portrait, with the table's margins: the PDF's pages, and what the window
// sets on a printer before its dialog, where the user may still choose other paper.
QPageLayout tablePageLayout(Paper paper = Paper::A4);

// How many pages the chart takes on the given paper, as it would be printed. It
// measures the rows without painting them.
int tablePageCount(const TablePrintout &printout, const QPageLayout &layout);

} // namespace vorla
