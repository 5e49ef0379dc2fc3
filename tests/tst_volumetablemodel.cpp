/*
 * Checks the Qt item model that shows a volume table, by giving it real tables built from tank
 * sizes and reading the cells back as display text. With a step of 1 cm a row's number is also its
 * height in cm, so the expected rows follow from the radius. The tests build their own models and
 * share no state, so they can run in any order.
 */
#include "volumetablemodel.h"

#include "tankinputs.h"

#include <QSignalSpy>
#include <QTest>

using vorla::VolumeTable;

namespace {

// Length stays 200 cm and the other inputs keep their defaults. A radius of 50 at step 1 gives
// heights 0 to 100, so 101 rows; a radius of 60 gives 121.
VolumeTable tableOf(double radius, double fall = 0, double step = 1)
{
    vorla::TankInputs inputs;
    inputs.length = 200;
    inputs.radius = radius;
    inputs.tilt = fall;
    return VolumeTable::everyHeight(vorla::buildTank(inputs), step);
}

} // namespace

class TestVolumeTableModel : public QObject
{
    Q_OBJECT

private slots:
    void emptyUntilATableComes();
    void headers();
    void cells_data();
    void cells();
    void aNewTableReplacesEveryRow();
    void tiltedRowsCarryTheirNote();
};

void TestVolumeTableModel::emptyUntilATableComes()
{
    VolumeTableModel model(QLocale::c());
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 5);
    QVERIFY(!model.index(0, 0).data().isValid());
}

void TestVolumeTableModel::headers()
{
    VolumeTableModel model(QLocale::c());
    QStringList titles;
    for (int column = 0; column < model.columnCount(); ++column)
        titles << model.headerData(column, Qt::Horizontal).toString();
    QCOMPARE(titles, QStringList({"Tinggi (cm)", "Volume (L)", "% penuh", "Ruang kosong (L)", "Keterangan"}));
}

void TestVolumeTableModel::cells_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");

    // Row 75 is 75 cm. Volume and space left add up to the capacity: 1705.5 + 388.9 = 2094.4 L,
    // with a decimal comma in this locale.
    QTest::newRow("id_ID") << "id_ID" << 75 << QStringList({"75", "1705,5", "81,43", "388,9", ""});
    QTest::newRow("en_US") << "en_US" << 10 << QStringList({"10", "96.4", "4.60", "1998.0", ""});
    QTest::newRow("the last row of 2R") << "en_US" << 100 << QStringList({"100", "2094.4", "100.00", "0.0", ""});
}

void TestVolumeTableModel::cells()
{
    QFETCH(QString, locale);
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    VolumeTableModel model{QLocale(locale)};
    model.setTable(tableOf(50));
    QCOMPARE(model.rowCount(), 101);
    QStringList shown;
    QList<int> alignments;
    for (int column = 0; column < model.columnCount(); ++column) {
        shown << model.index(row, column).data().toString();
        // The role holds vertical flags too, so the mask keeps the horizontal part alone for the
        // comparison.
        alignments << (model.index(row, column).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask);
    }
    QCOMPARE(shown, cells);
    // Numbers right-aligned, so that their decimals line up; the note from the left.
    QCOMPARE(alignments, QList<int>({Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft}));
}

void TestVolumeTableModel::aNewTableReplacesEveryRow()
{
    const vorla::LocaleNumbers numbers(QLocale::c());
    const auto volumeOf = [&](const VolumeTable &table, int row) {
        return table.cell(table.row(row), VolumeTable::Column::Volume, numbers);
    };
    VolumeTableModel model(QLocale::c());
    model.setTable(tableOf(50));
    const QString before = model.index(40, 1).data().toString();
    QCOMPARE(before, volumeOf(tableOf(50), 40));
    // The spy starts after the first table is set, so it counts the second reset alone.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setTable(tableOf(60));
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 121);
    // The row asked for last is asked again, and must come from the new table.
    QCOMPARE(model.index(40, 1).data().toString(), volumeOf(tableOf(60), 40));
    QVERIFY(model.index(40, 1).data().toString() != before);
}

void TestVolumeTableModel::tiltedRowsCarryTheirNote()
{
    VolumeTableModel model(QLocale::c());
    // A fall of 4 cm leaves liquid in the tank while the dip reads 0, so row 0 carries a note; at
    // 50 cm there is nothing to remark.
    model.setTable(tableOf(50, 4));
    QCOMPARE(model.index(0, model.noteColumn()).data().toString(),
             vorla::rowNoteText(VolumeTable::Row::Note::LiquidBelowDip));
    QCOMPARE(model.index(50, model.noteColumn()).data().toString(), QString());
}

QTEST_MAIN(TestVolumeTableModel)
#include "tst_volumetablemodel.moc"
