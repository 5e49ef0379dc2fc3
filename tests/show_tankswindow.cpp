// Shows the window "Daftar Tangki" for a look at it, on a register of a few tanks and
// readings that it prepares in a folder of its own: a diesel tank with a dip plate and
// an official table that expires soon, a petrol tank whose table has expired and whose
// readings lack a temperature, and a retired water tank. --page N shows the tank's
// page N (0: readings, 1: the tank, 2: the official table), --select CODE a tank,
// --reading TEXT types a reading into the form, --table also opens the table window of
// the tank (and --pdf FILE saves its chart through its own button), and --grab FILE
// saves a picture of the window (and of the table window, as FILE with "-table"
// before its end) once painted, and exits.
#include "officialfixture.h"
#include "readingrecorder.h"
#include "register.h"
#include "tablewindow.h"
#include "tankgauge.h"
#include "tankswindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    {
        Register reg(path);
        prepare(reg);
    }
    TanksWindow window(path, Register::defaultSiteCode());
    QString grabTo;
    QString pdf;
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
        else
            qFatal("unknown option %s", qPrintable(option));
    }
    window.show();
    TableWindow *tableWindow = table || !pdf.isEmpty() ? window.openTable() : nullptr;
    if (tableWindow && !pdf.isEmpty()) {
        tableWindow->setSavePathChooser([&pdf](const QString &, const QString &, const QString &) { return pdf; });
        tableWindow->findChild<QPushButton *>(QStringLiteral("savePdfButton"))->click();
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
