// The printed wall chart, read back from its PDF with poppler's pdftotext and
// pdfinfo, as a reader of the paper would find it: the rows, the heads, the
// first page's words and the paper.
#include "localenumbers.h"
#include "officialdescription.h"
#include "officialfixture.h"
#include "tabledocument.h"
#include "tankdescription.h"
#include "tankinputs.h"
#include "volumetable.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

using namespace vorla;

// Test data columns hold these two types, so QTest::addColumn and QFETCH must find them registered
// as metatypes. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(vorla::TankInputs)
Q_DECLARE_METATYPE(vorla::Paper)

namespace {

// A fixed time keeps the printed line the same on every run; headingIsTheTanksName() looks for
// this date and hour in the text.
const QDateTime PrintedAt(QDate(2026, 12, 23), QTime(10, 0));

// Sizes are in cm. The change runs last, so it can override the length and radius as well as the
// fields left at their defaults. An empty function tests false and is skipped.
TankInputs tank(double length, double radius, const std::function<void(TankInputs &)> &change = {})
{
    TankInputs inputs;
    inputs.length = length;
    inputs.radius = radius;
    if (change)
        change(inputs);
    return inputs;
}

// A tilted tank dipped at its high end: liquid lies at the low end while the dip
// reads 0, and it is full before the dip reads 2R.
TankInputs tiltedDin()
{
    return tank(300, 60, [](TankInputs &t) {
        t.ends = EndStyle::Din28011;
        t.tilt = 20;
        t.dipAt = 0;
    });
}

// Runs a poppler tool; a machine without poppler-utils fails the test that needs it.
bool runPoppler(const QString &tool, const QStringList &arguments, QString &output)
{
    QProcess process;
    process.start(tool, arguments);
    // On failure the output carries a message instead of the tool's text, so callers can hand the
    // same string to QVERIFY2.
    if (!process.waitForStarted()) {
        output = tool + QStringLiteral(" cannot be started (is poppler-utils installed?): ") + process.errorString();
        return false;
    }
    process.waitForFinished();
    // Both are checked because the exit code means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        output = tool + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    // The chart keeps "= 23.25 cm" together with no-break spaces.
    output = QString::fromUtf8(process.readAllStandardOutput()).replace(QChar(0xa0), QLatin1Char(' '));
    return true;
}

// A chart's PDF and its text, page by page, as pdftotext -layout gives it.
struct Chart
{
    // The directory is removed with the Chart, so the PDF at path can be read by further poppler
    // calls for as long as the Chart lives.
    QTemporaryDir dir;
    QString path;
    QStringList pages;
    QString error;

    bool write(const VolumeTable &table, const TankInputs &inputs, Paper paper = Paper::A4)
    {
        // The printout holds the table by pointer, which is enough here because it is used within
        // this call.
        return write(TablePrintout{&table, inputs, QLocale::c(), PrintedAt, paper});
    }

    // Saves the PDF, reads its text back and splits it into pages. It returns false with the
    // reason in error when saving, reading or the page count goes wrong, and the tests print that
    // reason.
    bool write(const TablePrintout &printout)
    {
        path = dir.filePath(QStringLiteral("chart.pdf"));
        const Paper paper = printout.paper;
        error = saveTablePdf(path, printout);
        QString text;
        // If saving failed, poppler is not run and text stays empty, so the line below adds
        // nothing to the error. If poppler failed, error is still empty and takes the message from
        // text.
        if (!error.isEmpty() || !runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}, text)) {
            error += text;
            return false;
        }
        // pdftotext ends each page with a form feed, so two pages split into three pieces, the
        // last one empty. That piece must go, or the page count below would be one too high.
        pages = text.split(QLatin1Char('\f'));
        if (pages.last().trimmed().isEmpty())
            pages.removeLast();
        // The window asks about a long chart by this count: it must be the one printed.
        const int counted = tablePageCount(printout, tablePageLayout(paper));
        if (counted != pages.size()) {
            error = QStringLiteral("tablePageCount() gives %1 pages, the PDF has %2").arg(counted).arg(pages.size());
            return false;
        }
        return true;
    }
};

// One row of one block as the page shows it: the reading, its note's mark if any,
// and the three numbers.
using Cells = QStringList;

// A whole word with a decimal point and no grouping, as the C locale writes it: "2094.4" matches,
// "2,094.4" and "146cm" do not. Charts read with this pattern must be printed in that locale.
const QRegularExpression Number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
// One small letter standing alone, so neither a number nor a word of the text is taken for a mark.
const QRegularExpression Mark(QStringLiteral("^[a-z]$"));

// The rows of a page's lines, block by block: a line that begins with a number
// holds one row of each block, left to right.
QList<QList<Cells>> blocksOf(const QString &page)
{
    // The outer list is indexed by block, left to right, and the inner one by row, top to bottom.
    // Joining the inner lists in order therefore gives the reading order of the page.
    QList<QList<Cells>> blocks;
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty() || !Number.match(words.first()).hasMatch())
            continue;
        int block = 0;
        // Each round takes one block's row. "0 0.0 0.00 2094.4 50 1047.2 50.00 1047.2" gives four
        // cells to block 0 and four to block 1; with "a" after the first 0, block 0 gets five. A
        // chart with more columns than these four cannot be read this way.
        for (int i = 0; i < words.size(); ++block) {
            Cells cells{words[i++]};
            if (i < words.size() && Mark.match(words[i]).hasMatch())
                cells << words[i++];
            // A line that ends early gives a short row instead of reading past the end, and the
            // comparison with the expected rows then fails.
            for (int n = 0; n < 3 && i < words.size(); ++n)
                cells << words[i++];
            // The list grows when a line first reaches a further block, so on a last page with
            // uneven blocks the shorter ones just hold fewer rows.
            if (blocks.size() <= block)
                blocks.resize(block + 1);
            blocks[block] << cells;
        }
    }
    return blocks;
}

// The lines of a page above its first row, below the text of the first page: its heads.
QStringList headWords(const QString &page)
{
    // Takes the two lines just above the first row, because a column's head may be set over two
    // lines.
    QStringList lines = page.split(QLatin1Char('\n'));
    const auto firstRow = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return !words.isEmpty() && Number.match(words.first()).hasMatch();
    });
    const int row = int(firstRow - lines.begin());
    return lines.mid(std::max(0, row - 2), std::min(row, 2)).join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString firstLine(const QString &page)
{
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return QString();
}

} // namespace

// Tests build a table from tank sizes, print it to a PDF and look for what must stand on the page.
// Most go through Chart, which also holds the page count to that of tablePageCount();
// printerKeepsThePaperOfItsDialog() drives a QPrinter itself.
class TestWallChart : public QObject
{
    Q_OBJECT

private slots:
    void everyRowOnceDownEachBlock_data();
    void everyRowOnceDownEachBlock();
    void headingIsTheTanksName_data();
    void headingIsTheTanksName();
    void longNameTakesTwoLinesAtMost();
    void firstPageGivesTheStopHeights_data();
    void firstPageGivesTheStopHeights();
    void tiltNamesTheLowerEnd_data();
    void tiltNamesTheLowerEnd();
    void marksAreWordedOnEveryPage();
    void paperSizes_data();
    void paperSizes();
    void printerKeepsThePaperOfItsDialog();
    void gutterStaysClear_data();
    void gutterStaysClear();
    void savedTankColumnsInEachBlock();
};

void TestWallChart::everyRowOnceDownEachBlock_data()
{
    QTest::addColumn<TankInputs>("inputs");
    QTest::addColumn<bool>("marks");
    // The height step in cm for everyHeight(), or the amount given to dipstickMarks() when marks
    // is true.
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("pages"); // 0: as many as it takes
    QTest::addColumn<bool>("notes");

    // A radius of 125 cm gives heights 0 to 250, both ends included, hence 251 rows.
    QTest::newRow("250 cm at 1 cm: 251 rows on two pages") << tank(300, 125) << false << 1.0 << 2 << false;
    QTest::newRow("many pages, the last one shared by its blocks") << tank(300, 125) << false << 0.2 << 0 << false;
    QTest::newRow("tilted, with notes") << tiltedDin() << false << 1.0 << 0 << true;
    QTest::newRow("dipstick marks, tilted, some below the dip") << tiltedDin() << true << 50.0 << 0 << true;
    // Full, this tank holds pi x 4999.95² x 200 / 1000, about 15.7 million litres, so the rows
    // test that wide numbers still come out as separate words.
    QTest::newRow("seven-digit litres")
        << tank(200, 4999.95, [](TankInputs &t) { t.ends = EndStyle::Flat; }) << false << 50.0 << 0 << false;
    // The heights are 0, 50 and 100 cm, fewer rows than would fill a block.
    QTest::newRow("a table of three rows") << tank(200, 50) << false << 50.0 << 1 << false;
}

// Builds the expected rows from the table's own cell texts, reads the printed ones back and
// compares the two lists whole. A row that is lost, doubled, cut or out of order makes them
// differ.
void TestWallChart::everyRowOnceDownEachBlock()
{
    QFETCH(TankInputs, inputs);
    QFETCH(bool, marks);
    QFETCH(double, amount);
    QFETCH(int, pages);
    QFETCH(bool, notes);
    const TankModel model = buildTank(inputs);
    const VolumeTable table = marks ? VolumeTable::dipstickMarks(model, amount) : VolumeTable::everyHeight(model, amount);
    Chart chart;
    QVERIFY2(chart.write(table, inputs), qPrintable(chart.error));
    if (pages > 0)
        QCOMPARE(chart.pages.size(), pages);

    const LocaleNumbers numbers(QLocale::c());
    QList<Cells> expected;
    bool anyNote = false;
    for (int i = 0; i < table.rowCount(); ++i) {
        const VolumeTable::Row row = table.row(i);
        Cells cells{table.cell(row, VolumeTable::Column::Height, numbers)};
        // The chart prints a letter that depends on the note, so here and in the rows read back
        // the letter is replaced by the same word. What is compared is whether a row has a mark,
        // not which one.
        if (row.note != VolumeTable::Row::Note::None)
            cells << QStringLiteral("mark");
        anyNote = anyNote || row.note != VolumeTable::Row::Note::None;
        for (const auto column : {VolumeTable::Column::Volume, VolumeTable::Column::Percent, VolumeTable::Column::SpaceLeft})
            cells << table.cell(row, column, numbers);
        expected << cells;
    }
    // Guards the test data: a case meant to have notes must really have some, or the handling of
    // marks would go untested.
    QCOMPARE(anyNote, notes);

    // Read down each block, then across, then on to the next page.
    QList<Cells> read;
    for (int p = 0; p < chart.pages.size(); ++p) {
        const QList<QList<Cells>> blocks = blocksOf(chart.pages[p]);
        QVERIFY2(!blocks.isEmpty(), qPrintable(QStringLiteral("no rows on page %1").arg(p + 1)));
        for (const QList<Cells> &block : blocks) {
            for (Cells cells : block) {
                // Five cells mean the reading, its mark and three numbers; a row without a note
                // has four.
                if (cells.size() == 5)
                    cells[1] = QStringLiteral("mark");
                read << cells;
            }
        }
        // Each block stands under its own heads.
        const QStringList heads = headWords(chart.pages[p]);
        for (const auto column : {VolumeTable::Column::Height, VolumeTable::Column::Volume,
                                  VolumeTable::Column::Percent, VolumeTable::Column::SpaceLeft}) {
            // Only the title's first word is counted, such as "Tinggi" of "Tinggi (cm)", because
            // the rest may stand on the line below. With three blocks on the page it must appear
            // three times.
            const QString word = VolumeTable::columnTitle(column).split(QLatin1Char(' ')).first();
            QVERIFY2(heads.count(word) == blocks.size(),
                     qPrintable(QStringLiteral("page %1 has %2 blocks and %3 heads \"%4\": %5")
                                    .arg(p + 1).arg(blocks.size()).arg(heads.count(word)).arg(word, heads.join(' '))));
        }
    }
    QCOMPARE(read, expected);
}

void TestWallChart::headingIsTheTanksName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("heading");
    QTest::newRow("named") << "Tangki Solar T1" << "Tangki Solar T1";
    QTest::newRow("no name") << "" << "Tabel Volume Tangki";
    // A name of spaces and a line break counts as no name, so the general title takes the top
    // line.
    QTest::newRow("only blanks") << "  \n " << "Tabel Volume Tangki";
}

void TestWallChart::headingIsTheTanksName()
{
    QFETCH(QString, name);
    QFETCH(QString, heading);
    const TankInputs inputs = tank(300, 125, [&](TankInputs &t) { t.name = name; });
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), 1);
    Chart chart;
    QVERIFY2(chart.write(table, inputs), qPrintable(chart.error));
    QCOMPARE(firstLine(chart.pages.first()), heading);
    const QString disclaimer = QStringLiteral("Perkiraan geometris dari ukuran dalam tangki, bukan sertifikat tera");
    // The disclaimer, the page number and the name with the printing time are looked for on each
    // page, since sheets on a wall can come apart.
    for (int p = 0; p < chart.pages.size(); ++p) {
        const QString &page = chart.pages[p];
        QVERIFY2(page.contains(disclaimer), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("Halaman %1 dari %2").arg(p + 1).arg(chart.pages.size())), qPrintable(page));
        // The heading is escaped so that its characters are matched as they are. The day's name is
        // left open as one word, while the date and hour come from PrintedAt.
        QVERIFY2(page.contains(QRegularExpression(QRegularExpression::escape(heading)
                                                  + QStringLiteral(" \u00b7 \\w+, 23 December 2026 10:00"))),
                 qPrintable(page));
    }
    // The window says how the table differs from the calculator; the wall need not.
    QVERIFY(!chart.pages.first().contains(QStringLiteral("kalkulator")));
}

// A name of 400 words would fill much of the first page. It must be cut to two lines, so that the
// rows still begin there and the chart keeps the two pages it has with a short name.
void TestWallChart::longNameTakesTwoLinesAtMost()
{
    QStringList words;
    for (int i = 1; i <= 400; ++i)
        words << QStringLiteral("Tangki%1").arg(i);
    const TankInputs inputs = tank(300, 125, [&](TankInputs &t) { t.name = words.join(' '); });
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), 1);
    Chart chart;
    QVERIFY2(chart.write(table, inputs), qPrintable(chart.error));
    QCOMPARE(chart.pages.size(), 2);
    const QStringList lines = chart.pages.first().trimmed().split(QLatin1Char('\n'));
    const int heading = int(lines.indexOf(QStringLiteral("Tabel Volume Tangki")));
    QVERIFY2(heading == 2, qPrintable(lines.mid(0, 5).join('\n')));
    QVERIFY(lines[0].startsWith(QStringLiteral("Tangki1 Tangki2 ")));
    // The ellipsis shows the reader that the name was cut.
    QVERIFY(lines[1].endsWith(QStringLiteral("\u2026")));
    QVERIFY(!blocksOf(chart.pages.first()).isEmpty());
}

void TestWallChart::firstPageGivesTheStopHeights_data()
{
    QTest::addColumn<double>("safeFill");
    QTest::addColumn<QStringList>("heights");
    // L = 200, R = 50: 80, 90 and 95 % stand at 73.72, 83.41 and 89.45 cm.
    QTest::newRow("the safe fill at 95 %, named once")
        << 95.0 << QStringList{"80 % = 73.72 cm", "90 % = 83.41 cm", "95 % (batas isi aman) = 89.45 cm"};
    QTest::newRow("the safe fill at 80 %")
        << 80.0 << QStringList{"80 % (batas isi aman) = 73.72 cm", "90 % = 83.41 cm", "95 % = 89.45 cm"};
    // Only the start of the 92.5 % entry is given here; the test works out its height from the
    // model.
    QTest::newRow("a safe fill of its own, in order")
        << 92.5 << QStringList{"80 % = 73.72 cm", "90 % = 83.41 cm", "92.5 % (batas isi aman) = ", "95 % = 89.45 cm"};
}

void TestWallChart::firstPageGivesTheStopHeights()
{
    QFETCH(double, safeFill);
    QFETCH(QStringList, heights);
    const TankInputs inputs = tank(200, 50, [&](TankInputs &t) { t.safeFill = safeFill; });
    const TankModel model = buildTank(inputs);
    // Half-centimetre steps give 201 rows, enough for a second page, which the last check needs.
    const VolumeTable table = VolumeTable::everyHeight(model, 0.5);
    Chart chart;
    QVERIFY2(chart.write(table, inputs), qPrintable(chart.error));
    QVERIFY(chart.pages.size() > 1);
    const QString first = chart.pages.first();
    qsizetype at = 0;
    for (const QString &height : heights) {
        const qsizetype found = first.indexOf(height, at);
        // Each search starts at the previous hit and must land beyond it, so the entries have to
        // come in rising order. A text that is not found gives -1 and fails here as well.
        QVERIFY2(found > at, qPrintable(height + QStringLiteral(" not in order in:\n") + first.left(1200)));
        at = found;
    }
    QCOMPARE(first.count(QStringLiteral("batas isi aman")), 1);
    // When the safe fill is 95 % it must be joined with the fixed 95 % entry, not listed beside
    // it.
    QCOMPARE(first.count(QRegularExpression(QStringLiteral("\\b95 %"))), 1);
    // heightFor() takes a volume, so the percentage is turned into a share of the capacity first:
    // 80 % of 2094.4 L is 1675.5 L, which stands at 73.72 cm.
    const QString safe = QString::number(model.heightFor(safeFill / 100 * model.capacity()), 'f', 2);
    QVERIFY2(first.contains(QStringLiteral("(batas isi aman) = %1 cm").arg(safe)), qPrintable(safe));
    // pi R^2 L + 4/3 pi R^3
    QVERIFY(first.contains(QStringLiteral("Kapasitas 2094.4 L")));
    // The stop heights belong to the first page; later pages leave them out.
    QVERIFY(!chart.pages[1].contains(QStringLiteral("batas isi aman")));
}

void TestWallChart::tiltNamesTheLowerEnd_data()
{
    QTest::addColumn<double>("fall");
    QTest::addColumn<QString>("words");
    QTest::newRow("the right end falls") << 20.0 << "ujung kanan lebih rendah 20 cm";
    // The sign of the tilt picks the end that is named, and the amount is printed without it: -20
    // reads as the left end lower by 20 cm.
    QTest::newRow("the right end rises") << -20.0 << "ujung kiri lebih rendah 20 cm";
}

void TestWallChart::tiltNamesTheLowerEnd()
{
    QFETCH(double, fall);
    QFETCH(QString, words);
    const TankInputs inputs = tank(300, 60, [&](TankInputs &t) { t.tilt = fall; });
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), 1);
    Chart chart;
    QVERIFY2(chart.write(table, inputs), qPrintable(chart.error));
    QVERIFY2(chart.pages.first().contains(words), qPrintable(chart.pages.first().left(800)));
}

// A tilted tank's notes shorten to marks beside the reading, and each page words them.
void TestWallChart::marksAreWordedOnEveryPage()
{
    const TankInputs inputs = tiltedDin();
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), 0.5);
    Chart chart;
    QVERIFY2(chart.write(table, inputs), qPrintable(chart.error));
    QVERIFY(chart.pages.size() > 1);
    using Note = VolumeTable::Row::Note;
    // Both notes occur in this table, so the legend has two letters. It must be whole on each
    // page, even one whose own rows carry no mark or just one of them.
    const QString legend = QStringLiteral("Catatan: a = %1; b = %2")
                               .arg(rowNoteText(Note::LiquidBelowDip), rowNoteText(Note::Full));
    for (const QString &page : chart.pages)
        QVERIFY2(page.contains(legend), qPrintable(page.right(600)));

    const QList<QList<Cells>> first = blocksOf(chart.pages.first());
    // The first row of the first block is the dip at 0, where liquid already lies at the low end.
    QCOMPARE(first.first().first().mid(0, 2), (QStringList{"0.0", "a"}));
    const QList<QList<Cells>> last = blocksOf(chart.pages.last());
    QCOMPARE(last.last().last().mid(0, 2), (QStringList{"120.0", "b"}));
    // Ties the printed b to the table's own note, so the letter is shown to stand for Full.
    QVERIFY(table.row(table.rowCount() - 1).note == Note::Full);
    // The notes' words stand in the legend alone, not in the rows.
    for (const QString &page : chart.pages)
        QCOMPARE(page.count(rowNoteText(Note::Full)), 1);
}

void TestWallChart::paperSizes_data()
{
    QTest::addColumn<Paper>("paper");
    QTest::addColumn<double>("width");  // mm
    QTest::addColumn<double>("height");
    QTest::newRow("A4") << Paper::A4 << 210.0 << 297.0;
    // The sizes are written out in mm here, so the test does not rely on the layout it is
    // checking.
    QTest::newRow("F4") << Paper::F4 << 215.0 << 330.0;
    QTest::newRow("Letter") << Paper::Letter << 215.9 << 279.4;
}

void TestWallChart::paperSizes()
{
    QFETCH(Paper, paper);
    QFETCH(double, width);
    QFETCH(double, height);
    const TankInputs inputs = tank(300, 125);
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), 1);
    Chart chart;
    QVERIFY2(chart.write(table, inputs, paper), qPrintable(chart.error));
    QString info;
    // A last page of -1 makes pdfinfo list the size of each page up to the end, in lines that
    // carry the page number; by default it gives one size for the document.
    QVERIFY2(runPoppler(QStringLiteral("pdfinfo"), {QStringLiteral("-l"), QStringLiteral("-1"), chart.path}, info),
             qPrintable(info));
    const QRegularExpression size(QStringLiteral("Page +[0-9]+ size: *([0-9.]+) x ([0-9.]+) pts"));
    int pages = 0;
    for (auto match = size.globalMatch(info); match.hasNext(); ++pages) {
        const QRegularExpressionMatch page = match.next();
        // PDF pages are whole points.
        QVERIFY2(std::fabs(page.captured(1).toDouble() - width / 25.4 * 72) < 1, qPrintable(page.captured(0)));
        // A point is 1/72 inch, so A4's 297 mm are 297 / 25.4 x 72 = 841.9 points, and a PDF that
        // says 842 is within the tolerance.
        QVERIFY2(std::fabs(page.captured(2).toDouble() - height / 25.4 * 72) < 1, qPrintable(page.captured(0)));
    }
    // Without this count the test would pass when the pattern matched no line at all.
    QCOMPARE(pages, chart.pages.size());
}

// The window sets the chart's paper on the printer before its dialog; the paper
// chosen there is the one printed on, and the one the pages are counted for.
void TestWallChart::printerKeepsThePaperOfItsDialog()
{
    const TankInputs inputs = tank(300, 125);
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), 0.5);
    const TablePrintout printout{&table, inputs, QLocale::c(), PrintedAt, Paper::A4};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(tablePageLayout(Paper::A4));
    // Stands in for the user's choice in the dialog. The printout still says A4, so the pages come
    // out as Letter only if printTable() leaves the printer's own layout alone.
    QVERIFY(printer.setPageSize(QPageSize(QPageSize::Letter)));
    printTable(printer, printout);
    const int counted = tablePageCount(printout, printer.pageLayout());
    // The two papers must give different counts for this table; if they were equal, the checks
    // below could not tell which paper the pages were counted for.
    QVERIFY(counted != tablePageCount(printout, tablePageLayout(Paper::A4)));

    QString info;
    QVERIFY2(runPoppler(QStringLiteral("pdfinfo"), {path}, info), qPrintable(info));
    // Letter is 8.5 x 11 inches, which is 612 x 792 points.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size: *612 x 792 pts"))), qPrintable(info));
    // The line break after the number keeps a count of 1 from matching 10 or more pages.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: *%1\\n").arg(counted))), qPrintable(info));
    QString text;
    QVERIFY2(runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}, text),
             qPrintable(text));
    // Both places take the same number, so this is the foot of the last page, and its total must
    // agree with the count as well.
    QVERIFY(text.contains(QStringLiteral("Halaman %1 dari %1").arg(counted)));
}

void TestWallChart::gutterStaysClear_data()
{
    QTest::addColumn<TankInputs>("inputs");
    QTest::addColumn<double>("step");
    // About 155 thousand litres when full: 147262 L in the cylinder and 8181 L in the ends.
    QTest::newRow("six-digit litres") << tank(3000, 125) << 2.0;
    QTest::newRow("seven-digit litres") << tank(200, 4999.95, [](TankInputs &t) { t.ends = EndStyle::Flat; }) << 50.0;
    // The tilt adds marks beside some readings, which take room from the same columns.
    QTest::newRow("seven-digit litres, tilted, with marks")
        << tank(200, 4999.95, [](TankInputs &t) { t.ends = EndStyle::Flat; t.tilt = 10; t.dipAt = 0; }) << 50.0;
}

// Where each word stands, from pdftotext -bbox: between the last number of a block
// and the first of the next lies a clear gutter, 4 mm wider than the narrowest
// space between two columns, and that space is no crowding either.
void TestWallChart::gutterStaysClear()
{
    QFETCH(TankInputs, inputs);
    QFETCH(double, step);
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), step);
    Chart chart;
    QVERIFY2(chart.write(table, inputs), qPrintable(chart.error));
    QString boxes;
    QVERIFY2(runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), chart.path, QStringLiteral("-")}, boxes),
             qPrintable(boxes));
    // The groups are the left edge, the top, the right edge and the text, in points.
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    const qreal millimetre = 72 / 25.4;
    // Start values larger than a gap can be. If no gutter is found this one stays, and the check
    // below reports it instead of passing.
    qreal narrowestGutter = 1e9;
    qreal narrowestSpace = 1e9;
    QString where;
    // The piece before the first page holds no words, so it adds no lines.
    for (const QString &page : boxes.split(QStringLiteral("<page"), Qt::SkipEmptyParts)) {
        // The words of each line of rows, left to right.
        struct Word
        {
            qreal left;
            qreal right;
            QString text;
            bool operator<(const Word &other) const { return left < other.left; }
        };
        QMap<qint64, QList<Word>> lines;
        for (auto match = word.globalMatch(page); match.hasNext();) {
            const QRegularExpressionMatch w = match.next();
            // Words are grouped by their top edge, rounded to a tenth of a point, so that tiny
            // differences do not split a row. The key is a whole number because doubles make poor
            // map keys.
            lines[qRound64(w.captured(2).toDouble() * 10)]
                << Word{w.captured(1).toDouble(), w.captured(3).toDouble(), w.captured(4)};
        }
        for (QList<Word> words : std::as_const(lines)) {
            // The order of words in the file need not be that on the paper, and the gaps below
            // make sense only between neighbours from left to right.
            std::sort(words.begin(), words.end());
            if (!Number.match(words.first().text).hasMatch())
                continue;
            // A block's row is four numbers and perhaps a mark after the first.
            int inBlock = 0;
            // Stops one short of the end, as the last word has no right neighbour; the margin
            // after the last block is not taken for a gutter.
            for (int i = 0; i + 1 < words.size(); ++i) {
                // A mark does not count as a number. In "0 a 1.0 0.01 9.0 50" the count goes 1, 1,
                // 2, 3, 4, so the gap after 9.0 is the gutter and 50 starts the next block.
                inBlock += Mark.match(words[i].text).hasMatch() ? 0 : 1;
                const qreal gap = words[i + 1].left - words[i].right;
                if (inBlock == 4) {
                    if (gap < narrowestGutter)
                        where = words[i].text + QStringLiteral(" | ") + words[i + 1].text;
                    narrowestGutter = std::min(narrowestGutter, gap);
                    inBlock = 0;
                } else {
                    // The gaps on both sides of a mark fall here too, so a mark has to keep the
                    // same least distance as a column.
                    narrowestSpace = std::min(narrowestSpace, gap);
                }
            }
        }
    }
    const QString report = QStringLiteral("the narrowest gutter %1 mm (%2), the narrowest space between columns %3 mm")
                               .arg(narrowestGutter / millimetre).arg(where).arg(narrowestSpace / millimetre);
    QVERIFY2(narrowestGutter < 1e9, "no two blocks side by side");
    QVERIFY2(narrowestSpace >= 1.5 * millimetre, qPrintable(report));
    // The gutter is held against the tightest space found, not a fixed width: with columns 1.5 mm
    // apart it must be at least 5.5 mm.
    QVERIFY2(narrowestGutter >= narrowestSpace + 4 * millimetre, qPrintable(report));
}

// A tank of the register with a 1 cm dip plate and an expired official table: its
// stick, the table's litres and the difference stand in every block, the table in
// words on the first page, and its warning on every page.
void TestWallChart::savedTankColumnsInEachBlock()
{
    const TankInputs inputs = tank(300, 100, [](TankInputs &t) { t.name = QStringLiteral("T1 Solar"); });
    const TankModel model = buildTank(inputs);
    const VolumeTable table = VolumeTable::everyHeight(model, 1);
    // The table ends on the last day of 2025 and today is in June 2026, so it has expired; the
    // warning then names the day after its end, 2026-01-01.
    const OfficialTable official = officialtest::tableBelowGeometry(model, 1.0, 5, 195, 5.0, QDate(2025, 12, 31));
    const QDate today(2026, 6, 1);
    TablePrintout printout{&table, inputs, QLocale::c(), PrintedAt, Paper::A4};
    // The extra columns, the lines of the first page and the warning are separate fields of the
    // printout, and each must be filled for its part to appear.
    printout.references = referenceColumns(1.0, official, today);
    printout.referenceLines = describeOfficialTable(official, model, 1.0, LocaleNumbers(QLocale::c()));
    printout.warning = officialTableWarning(official, today);
    Chart chart;
    QVERIFY2(chart.write(printout), qPrintable(chart.error));
    QVERIFY(chart.pages.size() > 1);

    const QString warning
        = QStringLiteral("Peringatan: tabel tera kedaluwarsa sejak 2026-01-01, tetapi tetap dipakai; minta tera ulang.");
    QCOMPARE(printout.warning, warning);
    int blocks = 0;
    for (int p = 0; p < chart.pages.size(); ++p) {
        const QString &page = chart.pages[p];
        // The warning may wrap, so runs of spaces and line breaks are reduced to single spaces
        // before the search.
        QVERIFY2(page.simplified().contains(warning), qPrintable(page.right(600)));
        // Each block stands under its own heads, the saved tank's among them.
        const QStringList heads = headWords(page);
        // blocksOf() expects three numbers after the reading and cannot split these wider rows, so
        // the blocks are counted by one head and the others must appear equally often.
        const qsizetype perPage = heads.count(QStringLiteral("Tongkat"));
        QVERIFY2(perPage > 0 && heads.count(QStringLiteral("Selisih")) == perPage
                     && heads.count(QStringLiteral("Tinggi")) == perPage && heads.count(QStringLiteral("tera")) == perPage,
                 qPrintable(heads.join(' ')));
        blocks += int(perPage);
    }
    QVERIFY(blocks >= chart.pages.size());
    // A row as the wall reads it: the height, the stick, the geometry's three numbers,
    // the table's litres and the difference.
    const QString row146 = QStringLiteral("146 145 10809.3 79.40 2804.3 10804.3 5.0");
    const QString all = chart.pages.join('\n');
    QStringList words = row146.split(' ');
    // Escaping makes the decimal points literal, so "79.40" cannot match other characters in their
    // place.
    for (QString &word : words)
        word = QRegularExpression::escape(word);
    // The columns are padded by varying numbers of spaces, so the words are joined by any run of
    // them. The ends must be blank or the text's edge, or 146 could match the tail of a longer
    // number.
    QVERIFY2(QRegularExpression(QStringLiteral("(^|\\s)") + words.join(QStringLiteral("\\s+")) + QStringLiteral("(\\s|$)"))
                 .match(all).hasMatch(),
             qPrintable(all.mid(all.indexOf(QStringLiteral(" 146 ")) - 300, 600)));
    const QString first = chart.pages.first().simplified();
    QVERIFY2(first.contains(QStringLiteral("Tabel tera: sertifikat UTTP-17/2024, kantor Metrologi Legal Kota Medan")),
             qPrintable(first.left(1500)));
    QVERIFY2(first.contains(QStringLiteral("Selisih terbesar geometri − tabel tera:")), qPrintable(first.left(1500)));
}

// Gives the tests an application object, which QPrinter and the layout of text need, and runs the
// slots in the order they are declared.
QTEST_MAIN(TestWallChart)
#include "tst_wallchart.moc"
