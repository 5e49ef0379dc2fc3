#include "tabledocument.h"

#include "pdffile.h"
#include "wallchart.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace vorla {

QPageLayout tablePageLayout(Paper paper)
{
    // Exactly: Qt would otherwise take F4 for the 8.5 x 13 inch paper near it.
    const QPageSize size = paper == Paper::F4
        ? QPageSize(QSizeF(215, 330), QPageSize::Millimeter, QStringLiteral("F4"), QPageSize::ExactMatch)
        : paper == Paper::Letter ? QPageSize(QPageSize::Letter)
                                 : QPageSize(QPageSize::A4);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter);
}

int tablePageCount(const TablePrintout &printout, const QPageLayout &layout)
{
    // Measured on a PDF of the same paper: a printer lays out the same way.
    QBuffer discard;
    discard.open(QIODevice::WriteOnly);
    QPdfWriter writer(&discard);
    setUpPdf(writer, layout);
    return WallChart(printout, writer).pageCount();
}

QString saveTablePdf(const QString &path, const TablePrintout &printout)
{
    return savePdf(path, tablePageLayout(printout.paper), [&printout](QPdfWriter &writer) {
        const WallChart chart(printout, writer);
        writer.setTitle(chart.title());
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        chart.paint(painter, writer);
        return true;
    });
}

void printTable(QPrinter &printer, const TablePrintout &printout)
{
    const WallChart chart(printout, printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    chart.paint(painter, printer);
}

} // namespace vorla
