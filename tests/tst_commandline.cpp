// The command line read into what the program is to do, without running any of it:
// the table's options into the window's and the PDF's requests, the stock book's
// verbs into where they run, the shape that the register's verbs take, through a verb
// of the program's own that the test watches, the tank's options read over a tank that
// exists, as vorla tank change reads them, and a site's time as --at gives it.
#include "commandline.h"
#include "guirequest.h"
#include "optionvalues.h"
#include "registertask.h"
#include "tablecommand.h"

#include <QTest>

using namespace vorla;
using namespace vorla::cli;

// The table columns below hold these types, and QTest stores cells as metatype values. The
// declarations have to stand at global scope, before the functions that use them.
Q_DECLARE_METATYPE(vorla::TankInputs)
Q_DECLARE_METATYPE(vorla::EndStyle)
Q_DECLARE_METATYPE(vorla::VolumeTable::Kind)
Q_DECLARE_METATYPE(vorla::cli::Command::Kind)

namespace {

// Puts the program's name in front, where parseCommandLine expects it, so the tests list only what
// a user types after it. The default has to say cli::verbs() because a plain verbs would name the
// parameter itself.
Command parse(const QStringList &arguments, const QList<Verb> &verbs = cli::verbs())
{
    return parseCommandLine(QStringList{QStringLiteral("vorla")} + arguments, verbs);
}

// Builds the tank a row expects: the window's default length and radius with the row's changes on
// top. A row thus names only what its options set, and an option that wrongly touches another
// field shows up in compareInputs().
TankInputs windowTank(const std::function<void(TankInputs &)> &change)
{
    TankInputs inputs;
    inputs.length = TankInputs::DefaultLength;
    inputs.radius = TankInputs::DefaultRadius;
    change(inputs);
    return inputs;
}

// Compares field by field so that a failure names the field; a new field of TankInputs has to be
// added here by hand. A failing QCOMPARE returns from this function only, so a caller with further
// checks must ask QTest::currentTestFailed() afterwards.
void compareInputs(const TankInputs &actual, const TankInputs &expected)
{
    QCOMPARE(actual.length, expected.length);
    QCOMPARE(actual.radius, expected.radius);
    QCOMPARE(actual.ends, expected.ends);
    QCOMPARE(actual.endDepth, expected.endDepth);
    QCOMPARE(actual.crownRadius, expected.crownRadius);
    QCOMPARE(actual.knuckleRadius, expected.knuckleRadius);
    QCOMPARE(actual.tiltKind, expected.tiltKind);
    QCOMPARE(actual.tilt, expected.tilt);
    QCOMPARE(actual.dipAt, expected.dipAt);
    QCOMPARE(actual.wall, expected.wall);
    QCOMPARE(actual.name, expected.name);
    QCOMPARE(actual.safeFill, expected.safeFill);
}

// What a verb of words was given, as the program's vorla tank add is handed it.
struct Seen
{
    QStringList positionals;
    QString site;
    QString database;
    // The text as typed after --length, before it is turned into a number.
    QString length;
};

// The program's verbs, with vorla tank add watched: what it is given is kept in `seen`
// before its own interpret() reads it.
QList<Verb> watchingTankAdd(Seen &seen)
{
    // A list of its own, so the watching stays in this copy and other tests parse with the plain
    // verbs.
    QList<Verb> all = cli::verbs();
    for (Verb &verb : all) {
        if (verb.name() != QLatin1String("tank add"))
            continue;
        // The capture copies the verb's own interpret before the assignment replaces it; without
        // that copy there would be nothing left to hand the arguments on to. The caller's Seen is
        // held by reference and has to outlive the parsing.
        verb.interpret = [&seen, own = verb.interpret](const Given &given) {
            // Recorded before own() runs, so the arguments are kept even when own() refuses them
            // by throwing.
            seen = {given.positionals(), given.site(), given.database(), given.value(QStringLiteral("length"))};
            return own(given);
        };
    }
    return all;
}

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which runs once per row. The
// tests look at the parsed Command or at the option readers directly; they open no window, write
// no file and touch no register.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void windowFilled_data();
    void windowFilled();
    void pdfRequest();
    void whatRunsWhere_data();
    void whatRunsWhere();
    void endsAreTheirPresets_data();
    void endsAreTheirPresets();
    void bookPdfsRunInTheModule();
    void helpNamesEveryOption();
    void helpFitsATerminal();
    void verbOfWords_data();
    void verbOfWords();
    void tankOptionsOverATank_data();
    void tankOptionsOverATank();
    void tanksWindowRequest_data();
    void tanksWindowRequest();
    void siteTimes_data();
    void siteTimes();
};

// The amount column is what the table's step() returns: centimetres between heights for
// EveryHeight, litres between marks for DipstickMarks. Rows without --step expect 1.0.
void TestCommandLine::windowFilled_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TankInputs>("inputs");
    QTest::addColumn<VolumeTable::Kind>("rows");
    QTest::addColumn<double>("amount");
    using Kind = VolumeTable::Kind;
    // --fall sets only the tilt here, so the expected tank keeps the default tilt kind, whereas
    // --angle in a later row has to change the kind as well.
    QTest::newRow("every option of the tank")
        << QStringList{"--table", "--length", "300", "--radius", "60", "--ends", "din-28011", "--fall", "2", "--dip-at",
                       "40", "--wall", "0.5", "--step", "0.3", "--name", "Solar T1", "--safe-fill", "90"}
        << windowTank([](TankInputs &s) {
               s.length = 300; s.radius = 60; s.ends = EndStyle::Din28011; s.tilt = 2; s.dipAt = 40; s.wall = 0.5;
               s.name = "Solar T1"; s.safeFill = 90; })
        << Kind::EveryHeight << 0.3;
    QTest::newRow("a length alone keeps the window's radius")
        << QStringList{"--table", "--length", "300"} << windowTank([](TankInputs &s) { s.length = 300; })
        << Kind::EveryHeight << 1.0;
    // The verb's option stands last on purpose: --table may come after the options that belong to
    // it.
    QTest::newRow("a radius alone keeps the window's length")
        << QStringList{"--radius", "75.5", "--table"} << windowTank([](TankInputs &s) { s.radius = 75.5; })
        << Kind::EveryHeight << 1.0;
    // No --ends is given, so the depth alone has to select ellipsoidal ends. --every-litres
    // likewise selects the dipstick marks.
    QTest::newRow("an angle, a depth and marks")
        << QStringList{"--table", "--head-depth", "20", "--angle", "1.5", "--every-litres", "250"}
        << windowTank([](TankInputs &s) {
               s.ends = EndStyle::Ellipsoidal; s.endDepth = 20; s.tiltKind = TankInputs::Tilt::Angle; s.tilt = 1.5; })
        << Kind::DipstickMarks << 250.0;
    QTest::newRow("torispherical radii of its own")
        << QStringList{"--table", "--ends", "torispherical", "--crown-radius", "100", "--knuckle-radius", "10"}
        << windowTank([](TankInputs &s) { s.ends = EndStyle::Torispherical; s.crownRadius = 100; s.knuckleRadius = 10; })
        << Kind::EveryHeight << 1.0;
}

void TestCommandLine::windowFilled()
{
    QFETCH(QStringList, arguments);
    QFETCH(TankInputs, inputs);
    QFETCH(VolumeTable::Kind, rows);
    QFETCH(double, amount);
    const Command command = parse(arguments);
    QCOMPARE(command.kind(), Command::Kind::Gui);
    const GuiRequest &request = command.guiRequest();
    QCOMPARE(request.task, GuiRequest::Task::TableWindow);
    QVERIFY(request.tankGiven);
    compareInputs(request.inputs, inputs);
    // compareInputs() cannot end this test by itself; without this the checks below would go on
    // after a mismatch.
    if (QTest::currentTestFailed())
        return;
    // Has to hold before the lines below go through the pointer-like member.
    QVERIFY(request.table);
    QCOMPARE(request.table->kind(), rows);
    QCOMPARE(request.table->step(), amount);
}

void TestCommandLine::pdfRequest()
{
    const Command command = parse({"--table", "--length", "250", "--radius", "60", "--pdf", "tangki.pdf", "--paper",
                                   "F4", "--name", "T2", "--safe-fill", "85.5"});
    QCOMPARE(command.kind(), Command::Kind::Gui);
    const GuiRequest &request = command.guiRequest();
    QCOMPARE(request.task, GuiRequest::Task::TablePdf);
    QCOMPARE(request.path, QString("tangki.pdf"));
    QCOMPARE(request.paper, PaperSize::F4);
    QCOMPARE(request.inputs.name, QString("T2"));
    QCOMPARE(request.inputs.safeFill, 85.5);
    // Radius 60 gives a diameter of 120 cm. At the default step of 1 cm the heights run from 0 to
    // 120 with both ends counted, which makes 121 rows.
    QCOMPARE(request.table->rowCount(), 121);
    // Without --paper, A4.
    QCOMPARE(parse({"--table", "--length", "250", "--radius", "60", "--pdf", "t.pdf"}).guiRequest().paper, PaperSize::A4);
}

// Sorts command lines by what they lead to: Gui needs the window or PDF side, Run manages with Qt
// Core, ShowText prints and Refuse stops with a line. An empty words cell is contained in any
// text, so such a row checks the kind alone.
void TestCommandLine::whatRunsWhere_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Command::Kind>("kind");
    QTest::addColumn<QString>("words"); // of the text or the line
    using Kind = Command::Kind;
    QTest::newRow("no arguments: the calculator") << QStringList{} << Kind::Gui << "";
    QTest::newRow("--table alone: the window as it starts") << QStringList{"--table"} << Kind::Gui << "";
    QTest::newRow("a CSV, with Qt Core alone") << QStringList{"--table", "--length", "200", "--radius", "50", "--csv", "t.csv"}
                                               << Kind::Run << "";
    QTest::newRow("--help") << QStringList{"--help"} << Kind::ShowText << "--table";
    QTest::newRow("--help of the table") << QStringList{"--table", "--help"} << Kind::ShowText << "--every-litres";
    // The two literals are joined by the compiler, so VORLA_VERSION must be defined as a quoted
    // string by the build.
    QTest::newRow("--version") << QStringList{"-v"} << Kind::ShowText << "vorla " VORLA_VERSION;
    // The refusal has to offer the number in the form that is accepted: 246,5 is answered with
    // 246.5. Unlike the calculator's fields, the command line takes a full stop whatever the
    // locale.
    QTest::newRow("a decimal comma for the window") << QStringList{"--table", "--length", "246,5"} << Kind::Refuse
                                                    << "--length 246.5";
    // Refused while the command line is read, before a window is asked for, and the text names a
    // step to write instead.
    QTest::newRow("too many rows for the window") << QStringList{"--table", "--step", "0.0001"} << Kind::Refuse
                                                  << "--step 0.00101 cm";
    QTest::newRow("a paper without a PDF") << QStringList{"--table", "--paper", "a4"} << Kind::Refuse << "--pdf";
    QTest::newRow("a safe fill above 100 %") << QStringList{"--table", "--safe-fill", "100.5"} << Kind::Refuse
                                             << "--safe-fill";
    QTest::newRow("a table option alone") << QStringList{"--step", "1"} << Kind::Refuse << "--step hanya berlaku bersama --table";
    QTest::newRow("a word that is no verb") << QStringList{"tabel"} << Kind::Refuse << "\"tabel\"";
    QTest::newRow("sales, with Qt Core alone") << QStringList{"sales", "T1", "--litres", "12.5"} << Kind::Run << "";
    QTest::newRow("sales with a decimal comma") << QStringList{"sales", "T1", "--litres", "12,5"} << Kind::Refuse
                                                << "--litres 12.5";
    QTest::newRow("a correction without its reason") << QStringList{"sales", "T1", "--litres", "1", "--replaces", "x"}
                                                     << Kind::Refuse << "--reason";
    QTest::newRow("a close without its day") << QStringList{"close", "T1"} << Kind::Refuse << "--date";
    QTest::newRow("a book's CSV, with Qt Core alone")
        << QStringList{"book", "T1", "--month", "2026-06", "--csv", "b.csv"} << Kind::Run << "";
    QTest::newRow("a book with both files")
        << QStringList{"book", "T1", "--month", "2026-06", "--csv", "b.csv", "--pdf", "b.pdf"} << Kind::Refuse << "--pdf";
    // The same verb is Run without --pdf and Gui with it, as bookPdfsRunInTheModule() shows. This
    // row also mixes two kinds of reading, a dip before and an ullage after.
    QTest::newRow("a delivery without its receipt, with Qt Core alone")
        << QStringList{"deliver", "T1", "--before", "dip=10", "--after", "ullage=20", "--note-litres", "500"} << Kind::Run << "";
    QTest::newRow("a delivery's time without its hour")
        << QStringList{"deliver", "T1", "--before", "dip=10", "--after", "dip=20", "--note-litres", "500", "--at", "2026-06-02"}
        << Kind::Refuse << "YYYY-MM-DD HH:MM";
    // The value starts with a minus and must still be taken as the value of --litres, not as an
    // option, or the refusal would be about the wrong thing.
    QTest::newRow("a sale below zero, with what to write") << QStringList{"sales", "T1", "--litres", "-5"} << Kind::Refuse
                                                           << "--litres tidak boleh negatif (-5). Tulis 0 atau lebih, dalam liter.";
    QTest::newRow("a delivery's reading that is no number")
        << QStringList{"deliver", "T1", "--before", "ullage=x", "--after", "dip=20", "--note-litres", "500"} << Kind::Refuse
        << "misalnya --before ullage=141.5";
    // The month has to have two digits; 2026-6 is refused although its meaning is clear.
    QTest::newRow("a month that is no month") << QStringList{"book", "T1", "--month", "2026-6", "--csv", "b.csv"}
                                              << Kind::Refuse << "--month \"2026-6\" bukan bulan";
    QTest::newRow("a reading, with Qt Core alone") << QStringList{"read", "T1", "--dip", "141.5"} << Kind::Run << "";
    QTest::newRow("a reading's correction without its reason")
        << QStringList{"read", "T1", "--dip", "141.5", "--replaces", "x"} << Kind::Refuse << "--replaces memerlukan --reason";
    // The reason is a single blank, not an empty text: blanks do not count as a reason.
    QTest::newRow("a reading's correction with an empty reason")
        << QStringList{"read", "T1", "--dip", "141.5", "--replaces", "x", "--reason", " "} << Kind::Refuse << "--reason";
    QTest::newRow("a reason without a correction") << QStringList{"sales", "T1", "--litres", "1", "--reason", "salah"}
                                                   << Kind::Refuse << "--reason hanya berlaku bersama --replaces";
    QTest::newRow("a reading's time without its hour") << QStringList{"read", "T1", "--dip", "141.5", "--at", "2026-06-10"}
                                                       << Kind::Refuse << "YYYY-MM-DD HH:MM";
    QTest::newRow("a site's negative tolerance") << QStringList{"site", "utama", "--delivery-tolerance", "-1"}
                                                 << Kind::Refuse << "Tulis 0 atau lebih, dalam persen";
    // The option is given but its value is empty, which must be told apart from leaving --csv out.
    QTest::newRow("a tank list into a file of no name") << QStringList{"tank", "list", "--csv", ""} << Kind::Refuse
                                                        << "--csv memerlukan nama berkas";
}

void TestCommandLine::whatRunsWhere()
{
    QFETCH(QStringList, arguments);
    QFETCH(Command::Kind, kind);
    QFETCH(QString, words);
    const Command command = parse(arguments);
    QCOMPARE(command.kind(), kind);
    QVERIFY2(command.text().contains(words), qPrintable(command.text()));
    // A refusal starts with the program's name, whatever verb it comes from.
    if (kind == Command::Kind::Refuse)
        QVERIFY(command.text().startsWith(QLatin1String("vorla: ")));
    // Picks out the two window rows of the table, no arguments and --table alone. Both must say
    // that no tank was given, so the window can start with its own values.
    if (kind == Command::Kind::Gui && arguments.size() <= 1) {
        const GuiRequest &request = command.guiRequest();
        QCOMPARE(request.task, arguments.isEmpty() ? GuiRequest::Task::Calculator : GuiRequest::Task::TableWindow);
        QVERIFY(!request.tankGiven);
    }
}

// These spellings need no further measurement on the command line. Conical ends, by contrast, are
// refused without --head-depth in tankOptionsOverATank_data(), so they have no place in this
// table.
void TestCommandLine::endsAreTheirPresets_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<EndStyle>("style");
    QTest::newRow("half spheres") << "half-sphere" << EndStyle::HalfSphere;
    QTest::newRow("2:1") << "2:1" << EndStyle::Elliptical21;
    QTest::newRow("ASME F&D") << "asme-fd" << EndStyle::AsmeFD;
    QTest::newRow("ASME 80/10") << "asme-80-10" << EndStyle::Asme80_10;
    QTest::newRow("ASME 80/6") << "asme-80-6" << EndStyle::Asme80_6;
    QTest::newRow("DIN 28011") << "din-28011" << EndStyle::Din28011;
    QTest::newRow("DIN 28013") << "din-28013" << EndStyle::Din28013;
    QTest::newRow("flat") << "flat" << EndStyle::Flat;
}

void TestCommandLine::endsAreTheirPresets()
{
    QFETCH(QString, option);
    QFETCH(EndStyle, style);
    const Command command = parse({"--table", "--ends", option});
    QCOMPARE(command.kind(), Command::Kind::Gui);
    QCOMPARE(command.guiRequest().inputs.ends, style);
}

// Writing a PDF makes book and deliver a Gui command even though no window opens; writesFileOnly()
// is what tells the two apart. The test follows the options into the request, where texts such as
// 2026-06 have become numbers.
void TestCommandLine::bookPdfsRunInTheModule()
{
    const Command book = parse({"book", "T1", "--month", "2026-06", "--pdf", "b.pdf", "--site", "depo", "--database", "r.db"});
    QCOMPARE(book.kind(), Command::Kind::Gui);
    const GuiRequest &bookRequest = book.guiRequest();
    QCOMPARE(bookRequest.task, GuiRequest::Task::BookPdf);
    QVERIFY(bookRequest.writesFileOnly()); // no desktop needed
    // Checked first because the comparisons below reach through it; a request for another task
    // need not carry a book.
    QVERIFY(bookRequest.book);
    QCOMPARE(bookRequest.book->code, QString("T1"));
    QCOMPARE(bookRequest.book->site, QString("depo"));
    QCOMPARE(bookRequest.book->database, QString("r.db"));
    QCOMPARE(bookRequest.book->year, 2026);
    QCOMPARE(bookRequest.book->month, 6);
    QCOMPARE(bookRequest.book->pdf, QString("b.pdf"));

    const Command deliver = parse({"deliver", "T1", "--before", "dip=31.2", "--after", "distance=40", "--note-litres",
                                   "8000", "--note-litres-15", "7930", "--sold-during", "45", "--temperature-after",
                                   "27.5", "--at", "2026-06-05 09:30", "--pdf", "r.pdf", "--by", "sari"});
    QCOMPARE(deliver.kind(), Command::Kind::Gui);
    const GuiRequest &request = deliver.guiRequest();
    QCOMPARE(request.task, GuiRequest::Task::DeliveryReceipt);
    QVERIFY(request.writesFileOnly());
    QVERIFY(request.delivery);
    const DeliveryRequest &drop = request.delivery->request;
    QCOMPARE(drop.before.kind, ReadingKind::Dip);
    QCOMPARE(drop.before.value, 31.2);
    // Only --temperature-after was given. The reading before must stay without a temperature
    // instead of getting 0 or the other reading's 27.5.
    QVERIFY(!drop.before.temperature);
    QCOMPARE(drop.after.kind, ReadingKind::Distance);
    QCOMPARE(*drop.after.temperature, 27.5);
    QCOMPARE(*drop.noteLitres, 8000.0);
    QCOMPARE(*drop.noteLitres15, 7930.0);
    QCOMPARE(drop.soldDuring, 45.0);
    QCOMPARE(drop.by, QString("sari"));
    // The time is still a bare date and clock time with no zone. It becomes a moment only with the
    // site's zone, as siteTime() does in siteTimes().
    QCOMPARE(request.delivery->at->date, QDate(2026, 6, 5));
    QCOMPARE(request.delivery->at->time, QTime(9, 30));
    QVERIFY(!GuiRequest().writesFileOnly()); // the calculator needs a desktop
}

// Walks the program's own list of verbs, so a new verb or option is covered as soon as it is in
// that list, and its absence from the help fails here.
void TestCommandLine::helpNamesEveryOption()
{
    const QString help = parse({"--help"}).text();
    // A usage broken over lines reads as one once the breaks are spaces again.
    const QString unbroken = help.simplified();
    for (const Verb &verb : cli::verbs()) {
        // Searched in the unbroken text because a long usage may run over a line end. Option names
        // cannot be split by a blank, so the help as printed will do for them.
        QVERIFY2(unbroken.contains(QStringLiteral("vorla ") + verb.usage), qPrintable(verb.name()));
        for (const Option &option : verb.options)
            QVERIFY2(help.contains(QStringLiteral("--") + option.name), qPrintable(option.name));
    }
    QVERIFY(help.contains("1  berkas atau register yang tidak dapat dipakai"));
}

// Checks the general help and the help of each verb that is called by words. A line may have 80
// characters at most, counted as UTF-16 units by size().
void TestCommandLine::helpFitsATerminal()
{
    QStringList helps{parse({"--help"}).text()};
    for (const Verb &verb : cli::verbs()) {
        // A verb without words is called by an option, as --table is, so there is nothing to put
        // before --help here.
        if (!verb.words.isEmpty())
            helps << parse(verb.words + QStringList{"--help"}).text();
    }
    for (const QString &help : helps) {
        // The first line of the help, which tells in the failure message whose help has the long
        // line.
        const QString head = help.section(QLatin1Char('\n'), 0, 0);
        for (const QString &line : help.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 80, qPrintable(head + QStringLiteral(": ") + line));
    }
}

// A seen list is either empty, for nothing to compare, or holds exactly four texts in the order
// code, site, database, length. verbOfWords() reads them by position.
void TestCommandLine::verbOfWords_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Command::Kind>("kind");
    QTest::addColumn<QString>("words"); // of the text or the line
    QTest::addColumn<QStringList>("seen"); // positionals, site, database, length
    using Kind = Command::Kind;
    QTest::newRow("its words, a code and shared options")
        << QStringList{"tank", "add", "T1", "--site", "gudang", "--database", "stok.db", "--length", "300", "--radius", "100"}
        << Kind::Run << "" << QStringList{"T1", "gudang", "stok.db", "300"};
    // Without options the site is utama and the database text is empty: the verb is told that no
    // register was named and gets no path made up for it.
    QTest::newRow("the default site") << QStringList{"tank", "add", "T2", "--length", "250", "--radius", "50"} << Kind::Run
                                      << "" << QStringList{"T2", "utama", "", "250"};
    // The refusal lists the second words in the order of the verb list, so adding or moving a tank
    // verb changes this text.
    QTest::newRow("the first word alone")
        << QStringList{"tank"} << Kind::Refuse << "vorla tank memerlukan salah satu dari: add, change, retire, list, official"
        << QStringList{};
    QTest::newRow("no code") << QStringList{"tank", "add"} << Kind::Refuse << "vorla tank add memerlukan CODE"
                             << QStringList{};
    QTest::newRow("a word too many") << QStringList{"tank", "add", "T1", "T2"} << Kind::Refuse << "\"T2\""
                                     << QStringList{};
    // --csv belongs to tank list. Options are known per verb, so sharing the first word does not
    // make it valid for tank add.
    QTest::newRow("another verb's option") << QStringList{"tank", "add", "T1", "--csv", "x"} << Kind::Refuse
                                           << "opsi tidak dikenal: --csv" << QStringList{};
    // The shape of the line is right, so this refusal comes from the verb's own interpret(),
    // passed on by the watching one. It still gets the vorla: prefix.
    QTest::newRow("a refusal of its own") << QStringList{"tank", "add", "T1", "--length", "300", "--radius", "100", "--density", "0"}
                                          << Kind::Refuse << "vorla: --density harus lebih dari 0" << QStringList{};
    QTest::newRow("its help") << QStringList{"tank", "add", "--help"} << Kind::ShowText << "vorla tank add CODE"
                              << QStringList{};
    QTest::newRow("two verbs given as options") << QStringList{"--table", "--tanks"} << Kind::Refuse
                                                << "pilih satu: --table atau --tanks" << QStringList{};
    QTest::newRow("a shared option for a verb that has none") << QStringList{"--table", "--site", "x"} << Kind::Refuse
                                                              << "opsi tidak dikenal: --site" << QStringList{};
}

void TestCommandLine::verbOfWords()
{
    QFETCH(QStringList, arguments);
    QFETCH(Command::Kind, kind);
    QFETCH(QString, words);
    QFETCH(QStringList, seen);
    // Declared before the parsing because the watching verb writes into it through a reference.
    Seen given;
    const Command command = parse(arguments, watchingTankAdd(given));
    QCOMPARE(command.kind(), kind);
    QVERIFY2(command.text().contains(words), qPrintable(command.text()));
    if (!seen.isEmpty()) {
        // Compares the whole list of positionals with a list of one, so an extra word handed to
        // the verb would fail as well.
        QCOMPARE(given.positionals, seen.mid(0, 1));
        QCOMPARE(given.site, seen.at(1));
        QCOMPARE(given.database, seen.at(2));
        QCOMPARE(given.length, seen.at(3));
    }
}

void TestCommandLine::tankOptionsOverATank_data()
{
    QTest::addColumn<QStringList>("arguments"); // option and value pairs
    QTest::addColumn<TankInputs>("expected");
    QTest::addColumn<QString>("refusal");
    // The tank that the options are read over. It repeats the values of base in
    // tankOptionsOverATank(), and the two have to be changed together.
    const auto dished = [](TankInputs &s) {
        s.length = 300; s.radius = 100; s.ends = EndStyle::Dished; s.endDepth = 30; s.tilt = 2; s.dipAt = 40;
        s.wall = 1; s.name = "Solar"; s.safeFill = 90; };
    QTest::newRow("what is not given stays")
        << QStringList{"safe-fill", "80"} << windowTank([&](TankInputs &s) { dished(s); s.safeFill = 80; }) << "";
    QTest::newRow("a depth changes the depth of ends that take one")
        << QStringList{"head-depth", "40"} << windowTank([&](TankInputs &s) { dished(s); s.endDepth = 40; }) << "";
    // The old depth of 30 belongs to dished ends and must not be carried over to conical ones. The
    // expected tank is a filler, since a row with a refusal does not get as far as comparing.
    QTest::newRow("ends of another kind need their own depth")
        << QStringList{"ends", "conical"} << TankInputs() << "--head-depth";
    QTest::newRow("ends of another kind with their depth")
        << QStringList{"ends", "conical", "head-depth", "50"}
        << windowTank([&](TankInputs &s) { dished(s); s.ends = EndStyle::Conical; s.endDepth = 50; }) << "";
    // Flat ends have no depth, so the 30 of the old ends has to become 0 and not linger in the
    // stored tank.
    QTest::newRow("ends that take no depth drop it")
        << QStringList{"ends", "flat"} << windowTank([&](TankInputs &s) { dished(s); s.ends = EndStyle::Flat; s.endDepth = 0; })
        << "";
    // Replaces the fall of 2 altogether: both the kind and the number change, so the old 2 is not
    // taken for an angle.
    QTest::newRow("an angle for the fall")
        << QStringList{"angle", "0.5"}
        << windowTank([&](TankInputs &s) { dished(s); s.tiltKind = TankInputs::Tilt::Angle; s.tilt = 0.5; }) << "";
    // An empty name that is given clears the old one, while a name that is not given leaves Solar
    // in place. The reader has to go by whether the option is present, not by its value.
    QTest::newRow("a name given empty") << QStringList{"name", ""} << windowTank([&](TankInputs &s) { dished(s); s.name = ""; })
                                        << "";
}

// Builds a Given by hand and calls readTankOptions() directly, so neither the parser nor a
// register is involved.
void TestCommandLine::tankOptionsOverATank()
{
    QFETCH(QStringList, arguments);
    QFETCH(TankInputs, expected);
    QFETCH(QString, refusal);
    TankInputs base;
    base.length = 300; base.radius = 100; base.ends = EndStyle::Dished; base.endDepth = 30; base.tilt = 2;
    base.dipAt = 40; base.wall = 1; base.name = "Solar"; base.safeFill = 90;
    QStringList names;
    QMap<QString, QString> values;
    // Takes the cells in pairs, option then value: head-depth and 40 make one option. An odd text
    // at the end would be ignored.
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        names << arguments[i];
        values.insert(arguments[i], arguments[i + 1]);
    }
    const Given given(names, values, {QStringLiteral("T1")});
    try {
        const TankInputs inputs = readTankOptions(given, base);
        // Arriving here means that nothing was refused, which is wrong for a row that names a
        // refusal.
        QVERIFY2(refusal.isEmpty(), "refused nothing");
        compareInputs(inputs, expected);
    } catch (const Refusal &refused) {
        // The first condition is needed because any line contains the empty text; without it an
        // unexpected refusal would pass.
        QVERIFY2(!refusal.isEmpty() && refused.line.contains(refusal), qPrintable(refused.line));
    }
}

void TestCommandLine::tanksWindowRequest_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("refusal"); // empty: the window
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("site");
    QTest::newRow("the default register and site") << QStringList{"--tanks"} << "" << "" << "utama";
    // The options stand on both sides of --tanks, so the verb has to be found wherever it is on
    // the line.
    QTest::newRow("a register and a site") << QStringList{"--site", "gudang", "--tanks", "--database", "stok.db"} << ""
                                           << "stok.db" << "gudang";
    QTest::newRow("a register of no name") << QStringList{"--tanks", "--database", ""}
                                           << "vorla: --database memerlukan nama berkas register." << "" << "";
    // A blank counts as no name, just as the empty text does for --database in the row before.
    QTest::newRow("a site of no name") << QStringList{"--tanks", "--site", " "} << "vorla: --site memerlukan kode lokasi"
                                       << "" << "";
    QTest::newRow("an option of the table") << QStringList{"--tanks", "--length", "300"}
                                            << "vorla: opsi tidak dikenal: --length" << "" << "";
}

void TestCommandLine::tanksWindowRequest()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, refusal);
    QFETCH(QString, database);
    QFETCH(QString, site);
    const Command command = parse(arguments);
    // A refused command has no window request to look at, so the row ends here. Only the start of
    // the text is compared, which lets the refusal go on with advice.
    if (!refusal.isEmpty()) {
        QCOMPARE(command.kind(), Command::Kind::Refuse);
        QVERIFY2(command.text().startsWith(refusal), qPrintable(command.text()));
        return;
    }
    QCOMPARE(command.kind(), Command::Kind::Gui);
    const GuiRequest &request = command.guiRequest();
    QCOMPARE(request.task, GuiRequest::Task::TanksWindow);
    QCOMPARE(request.database, database);
    QCOMPARE(request.site, site);
}

void TestCommandLine::siteTimes_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("at"); // as --at gives it
    QTest::addColumn<QDateTime>("utc"); // invalid: refused
    // Jakarta is seven hours ahead of UTC all year, so 07:30 there is 00:30 UTC on the same day.
    QTest::newRow("a time of a site without summer time")
        << QByteArray("Asia/Jakarta") << "2026-06-10 07:30" << QDateTime(QDate(2026, 6, 10), QTime(0, 30), QTimeZone::utc());
    // Berlin is two hours ahead in summer, so 12:00 is 10:00 UTC; using the winter offset would
    // give 11:00.
    QTest::newRow("a time in summer time")
        << QByteArray("Europe/Berlin") << "2026-07-01 12:00" << QDateTime(QDate(2026, 7, 1), QTime(10, 0), QTimeZone::utc());
    // On this night the clocks in Berlin go from 02:00 straight to 03:00, so 02:30 does not exist.
    // It has to be refused and not moved silently to a neighbouring hour.
    QTest::newRow("an hour that the change to summer time skips")
        << QByteArray("Europe/Berlin") << "2026-03-29 02:30" << QDateTime();
}

void TestCommandLine::siteTimes()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, at);
    QFETCH(QDateTime, utc);
    const QTimeZone site(zone);
    // Fails at once where the system has no data for the zone, instead of letting the conversions
    // below go wrong in a way that is hard to read.
    QVERIFY(site.isValid());
    const Given given({QStringLiteral("at")}, {{QStringLiteral("at"), at}}, {});
    try {
        const QDateTime time = siteTime(optionWallClock(given, QStringLiteral("at")), site);
        // A time came back, so the row must have expected one; for the skipped hour this check
        // fails and shows the time that was made up.
        QVERIFY2(utc.isValid(), qPrintable(time.toString(Qt::ISODate)));
        QCOMPARE(time.toUTC(), utc);
        // The way back: written in the site's zone, the moment has to give the very text the user
        // typed.
        QCOMPARE(siteTimeText(time, site), at);
    } catch (const Refusal &refused) {
        QVERIFY2(!utc.isValid(), qPrintable(refused.line));
        // The refusal must quote the time that was given and say that it is skipped, so the user
        // can see which value to change.
        QVERIFY2(refused.line.contains(at) && refused.line.contains("dilewati"), qPrintable(refused.line));
    }
}

// A QCoreApplication is enough although many rows lead to a window or a PDF, because the requests
// are only read and not carried out.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
