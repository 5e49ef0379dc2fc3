#include "bookdocument.h"

#include "bookpages.h"
#include "monthbook.h"
#include "savefile.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace vorla {

namespace {

// The PDF's lengths are measured and set to a 300th of an inch, as the wall chart's.
constexpr int PdfResolution = 300;

} // namespace

QPageLayout bookPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 12, 15, 10),
                       QPageLayout::Millimeter);
}

QString saveBookPdf(const QString &path, const BookPrintout &printout)
{
    // Made in memory first, so that saveFile() writes it whole or not at all.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(bookPageLayout());
        const BookPages pages(printout, writer);
        writer.setTitle(pages.title());
        writer.setCreator(QStringLiteral("vorla"));
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("PDF tidak dapat dibuat");
        pages.paint(painter, writer);
    }
    return saveFile(path, pdf);
}

void printBook(QPrinter &printer, const BookPrintout &printout)
{
    const BookPages pages(printout, printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    pages.paint(painter, printer);
}

} // namespace vorla
