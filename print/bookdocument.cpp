/*
 * Draws the stock book of a month through BookPages, into a PDF file or onto a printer.
 */
#include "bookdocument.h"

#include "bookpages.h"
#include "monthbook.h"
#include "pdffile.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace vorla {

QPageLayout bookPageLayout()
{
    // The margins run left, top, right, bottom and leave 267 by 188 mm of the 297 by 210 mm sheet.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 12, 15, 10),
                       QPageLayout::Millimeter);
}

QString saveBookPdf(const QString &path, const BookPrintout &printout)
{
    return savePdf(path, bookPageLayout(), [&printout](QPdfWriter &writer) {
        const BookPages pages(printout, writer);
        writer.setTitle(pages.title());
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        pages.paint(painter, writer);
        return true;
    });
}

void printBook(QPrinter &printer, const BookPrintout &printout)
{
    // bookPageLayout() is not applied here, so the caller sets the printer's page beforehand.
    const BookPages pages(printout, printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    pages.paint(painter, printer);
}

} // namespace vorla
