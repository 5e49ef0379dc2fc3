// A saved tank's own columns in its volume table: the stick reading beside each height,
// the official table's litres and the geometry's difference from them, and their CSV.
#include "localenumbers.h"
#include "officialdescription.h"
#include "officialfixture.h"
#include "referencecolumns.h"
#include "tablecsv.h"
#include "tankinputs.h"
#include "volumetable.h"

#include <QTest>

#include <cmath>

using namespace vorla;

namespace {

constexpr double Plate = 1.0;
// 300 cm long, R = 100, half spheres: rows of the official table every 5 cm of the
// stick up to 195 cm, each 5 L below the geometry.
TankModel sampleTank(double fall = 0)
{
    TankInputs inputs;
    inputs.length = 300;
    inputs.radius = 100;
    inputs.tilt = fall;
    return buildTank(inputs);
}

OfficialTable sampleOfficial(const TankModel &tank, QDate validUntil = QDate())
{
    return officialtest::tableBelowGeometry(tank, Plate, 5, 195, 5.0, validUntil);
}

VolumeTable::Row rowAt(const VolumeTable &table, double height)
{
    for (int i = 0; i < table.rowCount(); ++i) {
        if (std::fabs(table.row(i).height - height) < 1e-9)
            return table.row(i);
    }
    qFatal("no row at %g cm", height);
}

// A CSV line's cells as RFC 4180 reads them: a quoted cell may hold the separator.
QStringList cellsOf(const QString &line, QChar separator)
{
    QStringList cells{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) {
            if (quoted && i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                cells.last() += line[++i];
            else
                quoted = !quoted;
        } else if (c == separator && !quoted) {
            cells << QString();
        } else {
            cells.last() += c;
        }
    }
    return cells;
}

} // namespace

class TestReferenceColumns : public QObject
{
    Q_OBJECT

private slots:
    void cellsOfARow_data();
    void cellsOfARow();
    void differenceIsTheOfficialTables_data();
    void differenceIsTheOfficialTables();
    void noPlateNoStick();
    void csvColumns_data();
    void csvColumns();
};

void TestReferenceColumns::cellsOfARow_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("stick");      // NaN: none
    QTest::addColumn<double>("difference"); // NaN: none; -1: as differenceAt gives it
    const double none = std::nan("");
    QTest::newRow("below the plate, which no stick reaches") << 0.0 << none << none;
    QTest::newRow("on the plate: the table's first row") << 1.0 << 0.0 << -1.0; // its litres are 0 L there
    QTest::newRow("at a row of the table") << 146.0 << 145.0 << 5.0;
    QTest::newRow("a dip of 143.0 cm, between two rows") << 144.0 << 143.0 << -1.0;
    QTest::newRow("above the table's last row") << 198.0 << 197.0 << none;
}

void TestReferenceColumns::cellsOfARow()
{
    QFETCH(double, height);
    QFETCH(double, stick);
    QFETCH(double, difference);
    const TankModel tank = sampleTank();
    const OfficialTable official = sampleOfficial(tank);
    const ReferenceColumns columns = referenceColumns(Plate, official, QDate(2026, 6, 1));
    QVERIFY(columns.hasStick());
    QVERIFY(columns.hasOfficial());
    const VolumeTable::Row row = rowAt(VolumeTable::everyHeight(tank, 1), height);

    QCOMPARE(columns.stick(row).has_value(), !std::isnan(stick));
    if (!std::isnan(stick))
        QCOMPARE(*columns.stick(row), stick);
    if (difference == -1.0) {
        // Between rows the table is linear, the geometry is not: the metrology office's own difference.
        const std::optional<double> expected = official.differenceAt(tank, Plate, height);
        QVERIFY(expected);
        QCOMPARE(columns.difference(row), expected);
        QCOMPARE(*columns.officialLitres(row), *official.litresAt(stick));
        return;
    }
    QCOMPARE(columns.difference(row).has_value(), !std::isnan(difference));
    QCOMPARE(columns.officialLitres(row).has_value(), !std::isnan(difference));
    if (!std::isnan(difference)) {
        QCOMPARE(*columns.difference(row), difference);
        QCOMPARE(*columns.officialLitres(row), *official.litresAt(stick));
    }
}

void TestReferenceColumns::differenceIsTheOfficialTables_data()
{
    QTest::addColumn<double>("fall");
    QTest::newRow("level") << 0.0;
    QTest::newRow("falling 20 cm to the right") << 20.0;
}

// Every row's difference is OfficialTable::differenceAt at its height.
void TestReferenceColumns::differenceIsTheOfficialTables()
{
    QFETCH(double, fall);
    const TankModel tank = sampleTank(fall);
    const OfficialTable official = sampleOfficial(sampleTank());
    const ReferenceColumns columns = referenceColumns(Plate, official, QDate(2026, 6, 1));
    const VolumeTable table = VolumeTable::everyHeight(tank, 0.5);
    int compared = 0;
    for (int i = 0; i < table.rowCount(); ++i) {
        const VolumeTable::Row row = table.row(i);
        const std::optional<double> expected = official.differenceAt(tank, Plate, row.height);
        QCOMPARE(columns.difference(row), expected);
        compared += expected.has_value();
    }
    QCOMPARE(compared, 391); // sticks 0 ... 195 every 0.5 cm
}

void TestReferenceColumns::noPlateNoStick()
{
    const TankModel tank = sampleTank();
    const ReferenceColumns columns = referenceColumns(0, officialtest::tableBelowGeometry(tank, 0, 5, 195, 5.0),
                                                      QDate(2026, 6, 1));
    QVERIFY(!columns.hasStick());
    QVERIFY(columns.hasOfficial());
    // Without a plate the stick reads the height: the table's rows at the heights themselves.
    QCOMPARE(columns.difference(rowAt(VolumeTable::everyHeight(tank, 1), 145)), 5.0);
    QVERIFY(referenceColumns(0, std::nullopt, QDate(2026, 6, 1)).isEmpty());
}

void TestReferenceColumns::csvColumns_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("plate");
    QTest::addColumn<bool>("official");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("row"); // at 146 cm; %1 is the official litres

    const QLocale id(QLocale::Indonesian, QLocale::Indonesia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QString plain = QStringLiteral("Tinggi (cm)%1Volume (L)%1% penuh%1Ruang kosong (L)");
    const QString stick = QStringLiteral("Tinggi (cm)%1Tongkat (cm)%1Volume (L)%1% penuh%1Ruang kosong (L)");
    const QString ends = QStringLiteral("%1Tabel tera (L)%1Selisih (L)%1Status tabel tera");
    QTest::newRow("id_ID, a dip plate alone") << id << Plate << false << stick.arg(';')
                                              << "146;145;10809,3;79,40;2804,3";
    QTest::newRow("en_US, a dip plate alone") << en << Plate << false << stick.arg(',')
                                              << "146,145,10809.3,79.40,2804.3";
    // Without a plate, 146 cm lies between the table's rows at 145 and 150 cm.
    QTest::newRow("id_ID, an official table without a plate")
        << id << 0.0 << true << (plain + ends).arg(';')
        << "146;10809,3;79,40;2804,3;%1;6,2;\"KEDALUWARSA sejak 2026-01-01, tetap dipakai\"";
    QTest::newRow("en_US, a plate and an expired official table, its status quoted")
        << en << Plate << true << (stick + ends).arg(',')
        << "146,145,10809.3,79.40,2804.3,%1,5.0,\"KEDALUWARSA sejak 2026-01-01, tetap dipakai\"";
    QTest::newRow("id_ID, a plate and an expired official table")
        << id << Plate << true << (stick + ends).arg(';')
        << "146;145;10809,3;79,40;2804,3;%1;5,0;\"KEDALUWARSA sejak 2026-01-01, tetap dipakai\"";
}

void TestReferenceColumns::csvColumns()
{
    QFETCH(QLocale, locale);
    QFETCH(double, plate);
    QFETCH(bool, official);
    QFETCH(QString, header);
    QFETCH(QString, row);
    const TankModel tank = sampleTank();
    const OfficialTable table = officialtest::tableBelowGeometry(tank, plate, 5, 195, 5.0, QDate(2025, 12, 31));
    const ReferenceColumns columns
        = referenceColumns(plate, official ? std::optional<OfficialTable>(table) : std::nullopt, QDate(2026, 6, 1));
    const LocaleNumbers numbers(locale);
    const QStringList lines
        = QString::fromUtf8(tableCsv(VolumeTable::everyHeight(tank, 1), numbers, columns)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 1 + 201 + 1); // the last line break ends an empty line
    QCOMPARE(lines[0], header);
    const QString official146 = numbers.writeFixed(*table.litresAt(146 - plate), 1);
    QCOMPARE(lines[147], official ? row.arg(official146) : row);

    // One header row: every row has its cells, the status on each, whatever the separator.
    const QChar separator = numbers.decimalPoint() == QLatin1String(",") ? QLatin1Char(';') : QLatin1Char(',');
    const int width = int(cellsOf(header, separator).size());
    for (int i = 1; i + 1 < lines.size(); ++i) {
        const QStringList cells = cellsOf(lines[i], separator);
        QCOMPARE(cells.size(), width);
        if (official)
            QCOMPARE(cells.last(), QStringLiteral("KEDALUWARSA sejak 2026-01-01, tetap dipakai"));
    }
    // No stick below the plate, no official litres where the table has no row.
    const QStringList first = cellsOf(lines[1], separator);
    if (plate > 0)
        QCOMPARE(first[1], QString());
    if (official)
        QCOMPARE(cellsOf(lines[200], separator).at(width - 3), QString()); // 199 cm: above the table's rows
}

QTEST_GUILESS_MAIN(TestReferenceColumns)
#include "tst_referencecolumns.moc"
