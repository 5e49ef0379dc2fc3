/*
 * Paints a delivery's receipt onto a single A4 portrait page, drawing each piece as soon as it is
 * measured. ReceiptPage keeps a cursor, m_y, that texts and tables move downward, so the order of
 * calls in paint() is the order on the page. The signatures and the footer are placed from the
 * page's foot instead, and the signatures also look at where the cursor ended. Saving and printing
 * share this class and differ only in the device their painter is begun on.
 */
#include "receiptdocument.h"

#include "bookreport.h"
#include "deliveryrecorder.h"
#include "localenumbers.h"
#include "pdffile.h"
#include "printfont.h"
#include "tablegrid.h"
#include "volumecorrection.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace vorla {

namespace {

constexpr qreal HeadingPoints = 15;
constexpr qreal SectionPoints = 10.5;
constexpr qreal TextPoints = 9.5;
constexpr qreal RowPoints = 9;
constexpr qreal SmallPoints = 8;

// A key other than these two, an empty one included, is worded as a dip reading.
QString readingKindText(const QString &key)
{
    if (key == QLatin1String("ullage"))
        return QStringLiteral("ullage");
    if (key == QLatin1String("sensor"))
        return QStringLiteral("sensor (jarak)");
    return QStringLiteral("celup");
}

// Paints the one page onto `painter`, whose device is `width` × `height` pixels.
class ReceiptPage
{
public:
    // The painter must already be active, because its device is dereferenced here, and
    // `printout.receipt` must not be null. Every length is worked out in the device's pixels, so
    // the same points come out equally large on a PDF and on a printer: one point is about 4.17
    // pixels at 300 dpi.
    ReceiptPage(const ReceiptPrintout &printout, QPainter &painter)
        : m_printout(printout), m_receipt(*printout.receipt), m_painter(painter), m_device(*painter.device()),
          m_numbers(printout.locale), m_width(m_device.width()), m_height(m_device.height()),
          m_point(m_device.logicalDpiY() / 72.0)
    {
    }

    void paint()
    {
        const DeliveryRecord &delivery = m_receipt.delivery;
        const Tank &tank = m_receipt.tank;
        // The unloading time is shown on the site's clock, whatever zone the computer is set to.
        const QTimeZone zone = m_receipt.site.zone();
        text(QStringLiteral("Berita Acara Penerimaan"), printFont(HeadingPoints, true), 2);
        text(QStringLiteral("Penerimaan bahan bakar ke tangki, diperiksa terhadap surat jalan"), printFont(TextPoints), 8);

        // Simplified before the test, so a name made only of spaces counts as none and leaves no
        // dangling dash.
        QString name = tank.settings.inputs.name.simplified();
        QString what = QStringLiteral("Tangki %1").arg(tank.code);
        if (!name.isEmpty())
            what += QStringLiteral(" \u2014 ") + name;
        if (!tank.settings.product.isEmpty())
            what += QStringLiteral(" (%1)").arg(tank.settings.product);
        what += QStringLiteral(", lokasi %1").arg(m_receipt.site.code);
        const QFont body = printFont(TextPoints);
        text(what, printFont(TextPoints, true), 2);
        text(QStringLiteral("Waktu pembongkaran: %1").arg(delivery.at.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm"))), body);
        text(QStringLiteral("Nomor surat jalan: %1").arg(orDash(delivery.noteNumber)), body);
        text(QStringLiteral("Pemasok: %1").arg(orDash(delivery.supplier)), body);
        // The note may give observed litres, litres at 15 °C or both; joining a list puts the
        // semicolon in only when both are there.
        QStringList note;
        if (delivery.noteLitres)
            note << litres(*delivery.noteLitres) + QStringLiteral(" teramati");
        if (delivery.noteLitres15)
            note << litres(*delivery.noteLitres15) + QStringLiteral(" pada 15 °C");
        QString noteLine = QStringLiteral("Liter pada surat jalan: %1").arg(note.join(QStringLiteral("; ")));
        if (delivery.noteDensity)
            noteLine += QStringLiteral("; densitas %1 kg/m³ pada 15 °C").arg(m_numbers.writeFixed(*delivery.noteDensity, 1));
        text(noteLine, body, 8);

        section(QStringLiteral("Bacaan sebelum dan sesudah pembongkaran"));
        readingsTable();
        m_y += 6 * m_point;

        section(QStringLiteral("Pemeriksaan"));
        const DeliveryCheckRecord &check = delivery.check;
        const bool at15C = check.compared == LitresBasis::Litres15;
        // Picks the figure that the check compared: the reading's net litres at 15 °C when that
        // was the basis and the reading has them, otherwise its observed net litres.
        const auto compared = [&](const ReadingRecord &reading) {
            return at15C && reading.result.net15 ? *reading.result.net15 : reading.result.net;
        };
        text(QStringLiteral("Dibandingkan dalam %1.")
                 .arg(at15C ? QStringLiteral("liter pada 15 °C") : QStringLiteral("liter teramati")),
             body);
        // Fuel sold while unloading has already left the tank, so it is added back to the rise:
        // 12000 after, 4000 before and 150 sold make 8150 received. The result is taken from the
        // stored check and not worked out again here.
        text(QStringLiteral("Diterima = sesudah %1 \u2212 sebelum %2 + terjual selama pembongkaran %3 = %4")
                 .arg(litres(compared(delivery.after)), litres(compared(delivery.before)),
                      litres(soldDuringCompared(delivery)), litres(check.received)),
             body);
        text(QStringLiteral("Surat jalan: %1").arg(litres(check.note)), body);
        text(QStringLiteral("Selisih: %1 (%2 %); toleransi %3 % (%4)")
                 .arg(signedLitres(check.difference), m_numbers.writeFixed(check.differencePercent, 2),
                      m_numbers.write(check.tolerancePercent), litres(check.toleranceLitres)),
             body, 3);
        text(QStringLiteral("Hasil: %1").arg(withinText(check.within).toUpper()), printFont(SectionPoints, true), 8);

        // Present only when there is a check of the whole delivery note to show. Its basis is read
        // from its own check, because at15C speaks for this one delivery alone.
        if (const std::optional<NoteCheck> &whole = m_receipt.wholeNote) {
            section(QStringLiteral("Surat jalan %1 seluruhnya, dibagi ke %2 bagian, dalam %3")
                        .arg(whole->noteNumber)
                        .arg(whole->parts.size())
                        .arg(whole->check.compared == BookBasis::Kind::At15C ? QStringLiteral("liter pada 15 °C")
                                                                            : QStringLiteral("liter teramati")));
            wholeNoteTable(*whole);
            m_y += 3 * m_point;
            const DeliveryCheck &all = whole->check;
            text(QStringLiteral("Seluruhnya: diterima %1, surat jalan %2, selisih %3 (%4 %); toleransi %5 % (%6): %7.")
                     .arg(litres(all.received), litres(all.note), signedLitres(all.difference),
                          m_numbers.writeFixed(all.differencePercent, 2), m_numbers.write(all.tolerancePercent),
                          litres(all.toleranceLitres), withinText(all.within)),
                 printFont(TextPoints, true), 8);
        }

        // Must follow all the texts and tables, since the place of the signatures depends on the
        // final m_y.
        signatures();
        footer();
    }

private:
    QString orDash(const QString &value) const
    {
        return value.simplified().isEmpty() ? QStringLiteral("\u2014") : value.simplified();
    }
    QString litres(double value) const { return m_numbers.writeFixed(value, 1) + QStringLiteral(" L"); }
    QString signedLitres(double value) const
    {
        // Only the plus is added here, so that a surplus stands out as clearly as a shortage. The
        // sign is decided on the unrounded value, and zero gets none.
        return (value > 0 ? QStringLiteral("+") : QString()) + litres(value);
    }
    // A dash marks a value that was not recorded, which keeps it apart from a measured 0.
    QString fixed(const std::optional<double> &value, int decimals) const
    {
        return value ? m_numbers.writeFixed(*value, decimals) : QStringLiteral("\u2014");
    }

    void text(const QString &line, const QFont &font, qreal spaceAfterPoints = 0)
    {
        const QFontMetricsF metrics(font, &m_device);
        const QRectF room(0, m_y, m_width, m_height);
        // Measured with the same width and wrapping as the drawing below, so that m_y moves past
        // exactly the lines drawn. A space of 8 points adds about 33 pixels at 300 dpi.
        const qreal height = metrics.boundingRect(room, Qt::TextWordWrap, line).height();
        m_painter.setPen(Qt::black);
        m_painter.setFont(font);
        m_painter.drawText(QRectF(0, m_y, m_width, height), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line);
        m_y += height + spaceAfterPoints * m_point;
    }

    void section(const QString &title) { text(title, printFont(SectionPoints, true), 3); }

    // A table as wide as `share` of the page, where its columns need no more.
    void grid(std::vector<GridColumn> columns, qreal share)
    {
        TableGrid table(std::move(columns), tableRowFont(RowPoints), printFont(RowPoints, true), m_device,
                        m_printout.locale);
        // Shares the missing width equally among the columns: with 1200 pixels wanted, a natural
        // width of 900 and 3 columns, each gains 100. A table already wider than its share keeps
        // its natural width, and the test for columns avoids a division by zero.
        if (table.columnCount() > 0)
            table.widen(std::max(0.0, (share * m_width - table.naturalWidth()) / table.columnCount()));
        table.paint(m_painter, 0, m_y, 0, table.rowCount());
        // Moves the cursor past the heads and every row, so the next text starts under the table.
        m_y += table.headHeight() + table.rowCount() * table.rowPitch();
    }

    void readingsTable()
    {
        const DeliveryRecord &delivery = m_receipt.delivery;
        std::vector<GridColumn> columns = {{QString(), Qt::AlignLeft, {}},
                                           {QStringLiteral("Sebelum"), Qt::AlignRight, {}},
                                           {QStringLiteral("Sesudah"), Qt::AlignRight, {}}};
        // Applies one cell function to both readings, so the two columns cannot come to show
        // different quantities, and all three columns grow together.
        const auto row = [&](const QString &caption, const auto &cell) {
            columns[0].cells.push_back(caption);
            columns[1].cells.push_back(cell(delivery.before));
            columns[2].cells.push_back(cell(delivery.after));
        };
        row(QStringLiteral("Jenis bacaan"), [&](const ReadingRecord &r) { return readingKindText(r.input.kind); });
        row(QStringLiteral("Bacaan (cm)"), [&](const ReadingRecord &r) { return m_numbers.writeFixed(r.input.reading, 1); });
        row(QStringLiteral("Tinggi cairan (cm)"), [&](const ReadingRecord &r) { return m_numbers.writeFixed(r.result.height, 1); });
        // An unmeasured water cut shows a dash here, while a measured one of zero is written as a
        // number.
        row(QStringLiteral("Air (cm)"), [&](const ReadingRecord &r) { return fixed(r.input.waterCut, 1); });
        row(QStringLiteral("Kotor (L)"), [&](const ReadingRecord &r) { return m_numbers.writeFixed(r.result.gross, 1); });
        row(QStringLiteral("Air (L)"), [&](const ReadingRecord &r) { return m_numbers.writeFixed(r.result.water, 1); });
        row(QStringLiteral("Bersih teramati (L)"), [&](const ReadingRecord &r) { return m_numbers.writeFixed(r.result.net, 1); });
        row(QStringLiteral("Suhu (°C)"), [&](const ReadingRecord &r) { return fixed(r.input.temperature, 1); });
        row(QStringLiteral("Densitas 15 °C (kg/m³)"), [&](const ReadingRecord &r) { return fixed(r.result.density15, 1); });
        // The factor gets five decimals under the 2004 edition and four otherwise: 0.98765 against
        // 0.9877. A reading without an edition compares unequal to 2004 and so takes four.
        row(QStringLiteral("VCF"), [&](const ReadingRecord &r) { return fixed(r.result.vcf, r.result.edition == 2004 ? 5 : 4); });
        row(QStringLiteral("Bersih 15 °C (L)"), [&](const ReadingRecord &r) { return fixed(r.result.net15, 1); });
        const std::optional<int> edition = delivery.after.result.edition;
        grid(std::move(columns), 0.6);
        // The correction's edition is named only when the reading after unloading has both a
        // factor and an edition; the reading before is not consulted. The litres sold are stated
        // either way.
        if (delivery.after.result.vcf && edition)
            text(QStringLiteral("Koreksi ke 15 °C: %1. Terjual selama pembongkaran: %2 teramati.")
                     .arg(editionName(*edition == 2004 ? Edition::Api2004 : Edition::Astm1980),
                          litres(delivery.soldDuring)),
                 printFont(SmallPoints));
        else
            text(QStringLiteral("Terjual selama pembongkaran: %1 teramati.").arg(litres(delivery.soldDuring)),
                 printFont(SmallPoints));
    }

    void wholeNoteTable(const NoteCheck &note)
    {
        std::vector<GridColumn> columns = {{QStringLiteral("Tangki"), Qt::AlignLeft, {}},
                                           {QStringLiteral("Diterima (L)"), Qt::AlignRight, {}},
                                           {QStringLiteral("Surat jalan (L)"), Qt::AlignRight, {}},
                                           {QStringLiteral("Selisih (L)"), Qt::AlignRight, {}},
                                           {QStringLiteral("Hasil"), Qt::AlignLeft, {}}};
        for (const NotePart &part : note.parts) {
            // Matched by the delivery's id and not by the tank, so another part unloaded into the
            // same tank would not be marked as this receipt.
            columns[0].cells.push_back(part.tankCode + (part.deliveryId == m_receipt.delivery.id
                                                            ? QStringLiteral(" (berita acara ini)")
                                                            : QString()));
            columns[1].cells.push_back(m_numbers.writeFixed(part.check.received, 1));
            columns[2].cells.push_back(m_numbers.writeFixed(part.check.note, 1));
            columns[3].cells.push_back(m_numbers.writeFixed(part.check.difference, 1));
            columns[4].cells.push_back(withinText(part.check.within));
        }
        grid(std::move(columns), 0.8);
    }

    void signatures()
    {
        const QFont font = printFont(TextPoints);
        const QFontMetricsF metrics(font, &m_device);
        // Normally starts nine text lines above the foot, and lower when the content reaches
        // further, keeping 12 points of distance. On a page 3000 pixels high with 45-pixel lines
        // that is 2595, but content ending at 2700 moves it to 2750 at 300 dpi.
        const qreal top = std::max(m_y + 12 * m_point, m_height - 9 * metrics.lineSpacing());
        const qreal column = m_width / 2;
        // Each signer has half the page, and the line fills three quarters of it, so the two lines
        // do not meet.
        const qreal lineWidth = column * 0.75;
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        const struct { const char *role; } roles[] = {{"Sopir"}, {"Penerima"}};
        for (int i = 0; i < 2; ++i) {
            const qreal left = i * column;
            // Drawing at a point places the text's baseline there, so the ascent is added to make
            // `top` the upper edge of the letters.
            m_painter.drawText(QPointF(left, top + metrics.ascent()), QString::fromLatin1(roles[i].role));
            const qreal lineY = top + 4 * metrics.lineSpacing();
            // The pen's width is scaled from points, about 2.5 pixels at 300 dpi, so the line is
            // equally thick at any resolution.
            m_painter.setPen(QPen(Qt::black, 0.6 * m_point));
            m_painter.drawLine(QLineF(left, lineY, left + lineWidth, lineY));
            m_painter.drawText(QPointF(left, lineY + metrics.lineSpacing()), QStringLiteral("Nama:"));
        }
    }

    void footer()
    {
        const QFont font = printFont(SmallPoints);
        const QFontMetricsF metrics(font, &m_device);
        m_painter.setFont(font);
        // One small line at the very foot of the page, shared by both texts, which are aligned to
        // opposite edges. Its place does not depend on m_y.
        const QRectF line(0, m_height - metrics.lineSpacing(), m_width, metrics.lineSpacing());
        m_painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("Penerimaan %1 \u00b7 dicetak %2")
                               .arg(m_receipt.delivery.id,
                                    m_printout.locale.toString(m_printout.printedAt, QStringLiteral("yyyy-MM-dd HH:mm"))));
        m_painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Halaman 1 dari 1"));
    }

    // Members are initialised in this order, and the width, the height and the point size are read
    // from m_device, so it must stay above them. The references mean that the printout and the
    // painter must outlive the page object.
    const ReceiptPrintout &m_printout;
    const DeliveryReceipt &m_receipt;
    QPainter &m_painter;
    QPaintDevice &m_device;
    LocaleNumbers m_numbers;
    qreal m_width;
    qreal m_height;
    qreal m_point;
    qreal m_y = 0;
};

} // namespace

QPageLayout receiptPageLayout()
{
    // The margins are left, top, right and bottom; they leave 170 by 264 millimetres of the A4
    // sheet to paint on.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 15),
                       QPageLayout::Millimeter);
}

QString saveReceiptPdf(const QString &path, const ReceiptPrintout &printout)
{
    // savePdf() calls this function before it returns, so capturing the printout by reference is
    // enough. The painter is local to it and finishes the document as it goes out of scope, before
    // the bytes are written to the path. Returning false makes savePdf() report an error and write
    // no file.
    return savePdf(path, receiptPageLayout(), [&printout](QPdfWriter &writer) {
        writer.setTitle(QStringLiteral("Berita Acara Penerimaan %1").arg(printout.receipt->tank.code));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        ReceiptPage(printout, painter).paint();
        return true;
    });
}

// The page layout is not set here: the printer keeps the one its caller gave it, and ReceiptPage
// adapts to the size it finds. When the painter cannot begin, the function returns without
// drawing.
void printReceipt(QPrinter &printer, const ReceiptPrintout &printout)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    ReceiptPage(printout, painter).paint();
}

} // namespace vorla
