// Shows the window "Daftar Tangki" for a look at it, on a register of a few tanks and
// readings that it prepares in a folder of its own: a diesel tank with a dip plate and
// an official table that expires soon, a petrol tank whose table has expired and whose
// readings lack a temperature, a retired water tank, and a diesel tank T4 whose stock
// book runs from the first of last month to today: a day's sales, a delivery whenever
// the stock runs low, a closing dip each evening, the days closed up to three days ago,
// and a sale and a reading of this month's 9th corrected.
//   --page N       the tank's page N (0: readings, 1: the tank, 2: the official table,
//                  3: the stock book); --select CODE a tank
//   --reading TEXT a reading typed into the reading's form
//   --book-tab N   the book's table (0: the days, 1: the deliveries, 2: the summary);
//   --form N       its form (0: sales, 1: a delivery, 2: a day's close);
//   --month YYYY-MM, --day YYYY-MM-DD  its month, its day
//   --before CM, --after CM, --sold L, --note L  a delivery typed into its form
//   --book-pdf FILE, --receipt-pdf FILE  the month's book and its first delivery's
//                  receipt saved through the page's buttons
//   --table        also opens the table window of the tank (and --pdf FILE saves its
//                  chart through its own button)
//   --grab FILE    saves a picture of the window (and of the table window, as FILE with
//                  "-table" before its end) once painted, and exits.
#include "dayclose.h"
#include "deliveryrecorder.h"
#include "officialfixture.h"
#include "readingrecorder.h"
#include "register.h"
#include "salesrecorder.h"
#include "stockbookpage.h"
#include "tablewindow.h"
#include "tankgauge.h"
#include "tankswindow.h"
#include "volumecorrection.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

using namespace vorla;

namespace {

TankSettings settings(const QString &name, const QString &product, double length, double radius,
                      std::optional<double> density, double dipPlate)
{
    TankSettings tank;
    tank.inputs.name = name;
    tank.inputs.length = length;
    tank.inputs.radius = radius;
    tank.product = product;
    tank.density15 = density;
    tank.dipPlate = dipPlate;
    tank.referenceHeight = 2 * radius + 15;
    return tank;
}

void read(Register &reg, const Tank &tank, double dip, std::optional<double> temperature, const QDateTime &at,
          const QString &by, double water = 0)
{
    Reading reading;
    reading.value = dip;
    reading.temperature = temperature;
    if (water > 0)
        reading.waterCut = water;
    recordReading(reg, TankGauge(reg, tank), {reading, at, by, {}, {}});
}

void prepare(Register &reg)
{
    const QString site = Register::defaultSiteCode();
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = QDate::currentDate();
    Tank diesel = reg.addTank(site, QStringLiteral("T1"), settings(QStringLiteral("Solar utama"), QStringLiteral("Solar"),
                                                                   300, 100, 845.0, 1.0),
                              QStringLiteral("budi"));
    const OfficialTable table = officialtest::tableBelowGeometry(buildTank(diesel.settings.inputs), 1.0, 5, 195, 4.0,
                                                                 today.addDays(12));
    QList<OfficialRow> rows;
    for (const OfficialTable::Row &row : table.rows())
        rows.append({row.stick, row.litres});
    reg.importOfficialTable(diesel, {QStringLiteral("UTTP-17/2024"), QStringLiteral("Metrologi Legal Kota Medan"),
                                     QDate(2024, 3, 1), today.addDays(12)},
                            rows, QStringLiteral("budi"));
    read(reg, diesel, 152.5, 29.5, now.addDays(-2).addSecs(-3600), QStringLiteral("budi"), 2.0);
    read(reg, diesel, 141.0, 31.0, now.addDays(-1), QStringLiteral("sari"));
    read(reg, diesel, 118.0, 30.5, now.addSecs(-7200), QStringLiteral("budi"));
    const QList<ReadingRecord> readings = reg.readings(diesel, QDateTime(), QDateTime());
    Reading corrected;
    corrected.value = 114.0;
    corrected.temperature = 30.5;
    recordReading(reg, TankGauge(reg, diesel),
                  {corrected, std::nullopt, QStringLiteral("sari"), readings.last().id,
                   QStringLiteral("salah baca tongkat, dibaca ulang")});

    TankSettings petrolSettings = settings(QStringLiteral("Pertalite"), QStringLiteral("Bensin"), 250, 80, 740.0, 0);
    petrolSettings.inputs.ends = EndStyle::Elliptical21;
    const Tank petrol = reg.addTank(site, QStringLiteral("T2"), petrolSettings, QStringLiteral("sari"));
    const OfficialTable petrolTable = officialtest::tableBelowGeometry(buildTank(petrol.settings.inputs), 0, 10, 160,
                                                                       -6.0, today.addDays(-40));
    rows.clear();
    for (const OfficialTable::Row &row : petrolTable.rows())
        rows.append({row.stick, row.litres});
    reg.importOfficialTable(petrol, {QStringLiteral("UTTP-03/2022"), QStringLiteral("Metrologi Legal Deli Serdang"),
                                     QDate(2022, 5, 2), today.addDays(-40)},
                            rows, QStringLiteral("sari"));
    read(reg, petrol, 96.0, std::nullopt, now.addDays(-1).addSecs(-1800), QStringLiteral("sari"));

    const Tank water = reg.addTank(site, QStringLiteral("T3"), settings(QStringLiteral("Air bersih"), QStringLiteral("Air"),
                                                                        200, 60, std::nullopt, 0),
                                   QStringLiteral("budi"));
    read(reg, water, 80.0, std::nullopt, now.addDays(-30), QStringLiteral("budi"));
    reg.retireTank(reg.tank(site, QStringLiteral("T3")), QStringLiteral("budi"));
}

// A dip to the millimetre on T4's official table, 100 L a centimetre, of `litres15` at 15 °C at `temperature`.
double dipOf(double litres15, double temperature)
{
    const double factor = VolumeCorrection(Edition::Astm1980).factor(835.0, temperature);
    return std::round(litres15 / factor / 100 * 10) / 10;
}

void prepareBook(Register &reg)
{
    const QString site = Register::defaultSiteCode();
    TankSettings settings;
    settings.inputs.name = QStringLiteral("Solar genset");
    settings.inputs.length = 600;
    settings.inputs.radius = 100;
    settings.product = QStringLiteral("Solar");
    settings.density15 = 835.0;
    Tank tank = reg.addTank(site, QStringLiteral("T4"), settings, QStringLiteral("budi"));
    reg.importOfficialTable(tank, {QStringLiteral("UTTP-21/2025"), QStringLiteral("Metrologi Legal Kota Medan"),
                                   QDate(2025, 2, 1), QDate(2028, 1, 31)},
                            {{0, 0}, {200, 20000}}, QStringLiteral("budi"));
    const TankGauge gauge(reg, tank);
    const QTimeZone zone = reg.siteOf(tank).zone();
    const QDate today = QDateTime::currentDateTime().toTimeZone(zone).date();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    QRandomGenerator random(23);
    const auto normal = [&random](double sigma) {
        // Box and Muller's transform of two uniform numbers.
        const double u = 1 - random.generateDouble();
        return sigma * std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * random.generateDouble());
    };
    double stock = 9000; // at 15 °C
    const auto readAt = [&](QDate day, QTime time, double temperature, double misread = 0) {
        Reading reading;
        reading.value = dipOf(stock + normal(4), temperature) + misread;
        reading.temperature = temperature;
        return recordReading(reg, gauge, {reading, QDateTime(day, time, zone), QStringLiteral("budi"), {}, {}}).record;
    };
    readAt(first.addDays(-1), QTime(20, 0), 29.0);
    QString correctedSale;
    QString correctedReading;
    for (QDate day = first; day <= today; day = day.addDays(1)) {
        const double temperature = std::round((29 + normal(1.2)) * 10) / 10;
        const double sold = std::max(200.0, 1000 + normal(250));
        if (stock - sold / 2 < 5000 && day < today) {
            // A truck at ten with 8,000 L on its note, 45 L sold while it drops.
            DeliveryRequest drop;
            drop.before.value = dipOf(stock - 300, temperature);
            drop.before.temperature = temperature;
            const double received = 8000 - 15 + normal(8);
            drop.after.value = dipOf(stock - 300 + received - 45, temperature - 0.5);
            drop.after.temperature = temperature - 0.5;
            drop.noteLitres = 8000;
            drop.noteNumber = QStringLiteral("SJ-%1").arg(day.toString(QStringLiteral("MMdd")));
            drop.supplier = QStringLiteral("PT Patra Niaga Medan");
            drop.soldDuring = 45;
            drop.at = QDateTime(day, QTime(10, 0), zone);
            drop.by = QStringLiteral("sari");
            recordDelivery(reg, gauge, drop);
            stock += received;
        }
        const bool shortTyped = day.day() == 9 && day.month() == today.month();
        const SaleRecord sale = recordSales(reg, gauge, {day, sold * 1.002 - (shortTyped ? 100 : 0),
                                                         day.dayOfWeek() == 1 ? 20.0 : 0.0, QStringLiteral("budi"), {}, {}});
        stock -= sold;
        if (day == today)
            break;
        // The 9th of this month's closing dip misread by a centimetre, and its night shift's meter by 100 L.
        const bool wrong = day.day() == 9 && day.month() == today.month();
        const ReadingRecord closing = readAt(day, QTime(20, 0), temperature, wrong ? 1.0 : 0.0);
        if (wrong) {
            correctedSale = sale.id;
            correctedReading = closing.id;
        }
    }
    if (!correctedSale.isEmpty()) {
        const SaleRecord wrong = *reg.sale(correctedSale);
        recordSales(reg, gauge, {std::nullopt, wrong.metered + 100, wrong.pumpTest, QStringLiteral("sari"), correctedSale,
                                 QStringLiteral("angka meter shift malam salah ketik")});
        const ReadingRecord misread = *reg.reading(correctedReading);
        Reading reread;
        reread.value = misread.input.reading - 1.0;
        reread.temperature = misread.input.temperature;
        recordReading(reg, gauge, {reread, std::nullopt, QStringLiteral("sari"), correctedReading,
                                   QStringLiteral("tongkat dibaca ulang")});
    }
    for (QDate day = first; day <= today.addDays(-3); day = day.addDays(1))
        closeBookDay(reg, tank, day, QStringLiteral("budi"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    {
        Register reg(path);
        prepare(reg);
        prepareBook(reg);
    }
    TanksWindow window(path, Register::defaultSiteCode());
    QString grabTo;
    QString pdf;
    QString bookPdf;
    QString receiptPdf;
    bool table = false;
    const QStringList arguments = app.arguments().mid(1);
    for (int i = 0; i + 1 < arguments.size() || (i < arguments.size() && arguments[i] == QLatin1String("--table")); ++i) {
        const QString &option = arguments[i];
        if (option == QLatin1String("--table")) {
            table = true;
            continue;
        }
        const QString value = arguments[++i];
        if (option == QLatin1String("--grab"))
            grabTo = value;
        else if (option == QLatin1String("--pdf"))
            pdf = value;
        else if (option == QLatin1String("--page"))
            window.findChild<QTabWidget *>(QStringLiteral("tankPages"))->setCurrentIndex(value.toInt());
        else if (option == QLatin1String("--select"))
            window.selectTank(value);
        else if (option == QLatin1String("--reading"))
            window.findChild<QLineEdit *>(QStringLiteral("readingBox"))->setText(value);
        else if (option == QLatin1String("--book-tab"))
            window.findChild<QTabWidget *>(QStringLiteral("bookTables"))->setCurrentIndex(value.toInt());
        else if (option == QLatin1String("--form"))
            window.findChild<QTabWidget *>(QStringLiteral("bookForms"))->setCurrentIndex(value.toInt());
        else if (option == QLatin1String("--month"))
            window.stockBook()->showMonth(value.left(4).toInt(), value.mid(5).toInt());
        else if (option == QLatin1String("--day"))
            window.stockBook()->selectDay(QDate::fromString(value, Qt::ISODate));
        else if (option == QLatin1String("--before"))
            window.findChild<QLineEdit *>(QStringLiteral("beforeBox"))->setText(value);
        else if (option == QLatin1String("--after"))
            window.findChild<QLineEdit *>(QStringLiteral("afterBox"))->setText(value);
        else if (option == QLatin1String("--sold"))
            window.findChild<QLineEdit *>(QStringLiteral("soldDuringBox"))->setText(value);
        else if (option == QLatin1String("--note"))
            window.findChild<QLineEdit *>(QStringLiteral("noteLitresBox"))->setText(value);
        else if (option == QLatin1String("--book-pdf"))
            bookPdf = value;
        else if (option == QLatin1String("--receipt-pdf"))
            receiptPdf = value;
        else
            qFatal("unknown option %s", qPrintable(option));
    }
    window.show();
    TableWindow *tableWindow = table || !pdf.isEmpty() ? window.openTable() : nullptr;
    if (tableWindow && !pdf.isEmpty()) {
        tableWindow->setSavePathChooser([&pdf](const QString &, const QString &, const QString &) { return pdf; });
        tableWindow->findChild<QPushButton *>(QStringLiteral("savePdfButton"))->click();
    }
    for (const auto &[file, button] : {std::pair{bookPdf, "saveBookPdfButton"}, std::pair{receiptPdf, "saveReceiptPdfButton"}}) {
        if (file.isEmpty())
            continue;
        const QString path = file;
        window.setSavePathChooser([path](const QString &, const QString &, const QString &) { return path; });
        auto *deliveries = window.findChild<QTableView *>(QStringLiteral("bookDeliveries"));
        deliveries->setCurrentIndex(deliveries->model()->index(0, 0));
        window.findChild<QPushButton *>(QLatin1String(button))->click();
    }
    if (!grabTo.isEmpty()) {
        QTimer::singleShot(700, &window, [&] {
            if (!window.grab().save(grabTo))
                qFatal("cannot write %s", qPrintable(grabTo));
            if (tableWindow) {
                QString tablePath = grabTo;
                tablePath.insert(tablePath.lastIndexOf(QLatin1Char('.')), QStringLiteral("-table"));
                if (!tableWindow->grab().save(tablePath))
                    qFatal("cannot write %s", qPrintable(tablePath));
            }
            app.quit();
        });
    }
    return app.exec();
}
