#pragma once

#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
#include <QString>

class QPrinter;

namespace vorla {

struct DeliveryReceipt;

struct ReceiptPrintout
{
    const DeliveryReceipt *receipt = nullptr;
    QLocale locale;      // numbers are written in it
    QDateTime printedAt;
};

// "Berita acara penerimaan", one A4 page for the driver and the receiver to sign: the
// tank, the note, both readings with their heights, litres and temperatures, the
// received litres, the difference against the note and the verdict, the whole note's
// check where the note is split across tanks, and a line for each signature. The PDF
// is written through saveFile(), whole or not at all; returns the error in words, or
// an empty string.
QString saveReceiptPdf(const QString &path, const ReceiptPrintout &printout);
void printReceipt(QPrinter &printer, const ReceiptPrintout &printout);

QPageLayout receiptPageLayout();

} // namespace vorla
