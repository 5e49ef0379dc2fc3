#include "pdffile.h"

#include "savefile.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

namespace vorla {

void setUpPdf(QPdfWriter &writer, const QPageLayout &layout)
{
    writer.setResolution(300);
    writer.setPageLayout(layout);
    writer.setCreator(QStringLiteral("vorla"));
}

QString savePdf(const QString &path, const QPageLayout &layout, const std::function<bool(QPdfWriter &)> &draw)
{
    // Made in memory first, so that saveFile() writes it whole or not at all.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        setUpPdf(writer, layout);
        if (!draw(writer))
            return QStringLiteral("PDF tidak dapat dibuat");
    }
    return saveFile(path, pdf);
}

} // namespace vorla
