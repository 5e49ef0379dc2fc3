#pragma once

#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
#include <QString>

class QPrinter;

namespace vorla {

struct MonthBook;

// What a printed stock book shows besides the book itself.
struct BookPrintout
{
    const MonthBook *book = nullptr;
    QLocale locale;      // numbers are written in it
    QDateTime printedAt; // on every page
};

// The month's stock book on A4 landscape: the tank, the month and the basis; the days'
// table with its heads on every page; the deliveries with their checks; the totals, the
// month's limit and its verdict; the leak-rate estimate, labelled as an estimate; the
// plot of the variance against the limit; the corrections with their reasons; and
// "Halaman N dari M" on every page. An empty book says so instead of its figures.
// The PDF is written through saveFile(), whole or not at all; returns the error in
// words, or an empty string.
QString saveBookPdf(const QString &path, const BookPrintout &printout);
void printBook(QPrinter &printer, const BookPrintout &printout);

// A4 landscape with the book's margins: the PDF's pages, and what a window sets on a
// printer before its dialog.
QPageLayout bookPageLayout();

} // namespace vorla
