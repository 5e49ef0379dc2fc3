#pragma once

#include "tankinputs.h"

#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;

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
};

// The table as an A4 portrait document: a heading, the tank in words (the inside
// dimensions used, the ends, the tilt, the dip point and the wall), the model line,
// and the rows under column heads that repeat on every page.
std::unique_ptr<QTextDocument> tableDocument(const TablePrintout &printout);

// Each page also carries the date, "Halaman N dari M" and the line that the table
// is a geometric estimate and no calibration certificate. The PDF is written
// through QSaveFile; returns the error in words, or an empty string.
QString saveTablePdf(const QString &path, const TablePrintout &printout);
void printTable(QPrinter &printer, const TablePrintout &printout);

// The paper, portrait, with the table's margins: the PDF's pages, and what the window
// sets on a printer before its dialog, where the user may still choose other paper.
QPageLayout tablePageLayout(Paper paper = Paper::A4);

// How many pages the chart takes on the given paper, as it would be printed.
int tablePageCount(const TablePrintout &printout, const QPageLayout &layout);

} // namespace vorla
