/*
 * Turns the program's arguments into one CommandLine value that says what to do next. parse()
 * hands them to QCommandLineParser, answers help and version at once, and then checks the table
 * options from the general to the particular: repeated ones, pairs that exclude each other,
 * numbers that the chosen ends need, and last the numbers themselves. A request without a file
 * ends as the table window with at most two numbers; one with a file leaves with its table already
 * computed. The first check that fails ends the parsing through refuse().
 */
#include "commandline.h"

#include "tankreport.h"
#include "localenumbers.h"

#include <QCommandLineParser>
#include <QSet>

#include <algorithm>

using namespace vorla;

namespace {

// The options of the table, in the order --help lists them.
struct TableOption
{
    // Without dashes. parse() asks for options by these same strings, and isSet() is false for a
    // name that was never added, so a renaming has to be made in both places.
    const char *name;
    const char *valueName; // nullptr: a switch
    QString description;
};

QString endKinds()
{
    QStringList names;
    for (const EndStyleInfo &style : endStyles())
        names << QString::fromLatin1(style.option);
    return names.join(QStringLiteral(", "));
}

// parse() adds every entry to the parser and uses the list again to word an error. An entry with a
// valueName takes a value; one with nullptr, here only "table", is a switch.
QList<TableOption> tableOptions()
{
    return {
        {"table", nullptr, QStringLiteral("Tabel volume tangki. Tanpa --csv atau --pdf: buka jendelanya, diisi "
                                          "--length dan --radius bila diberikan.")},
        {"length", "CM", QStringLiteral("Panjang silinder L di antara kedua sambungan ujung, dalam cm.")},
        {"radius", "CM", QStringLiteral("Jari jari R, dalam cm (ukuran luar bila --wall diberikan).")},
        {"ends", "KIND", QStringLiteral("Bentuk ujung: %1. Bawaan: half-sphere, atau ellipsoidal bila "
                                        "--head-depth diberikan.").arg(endKinds())},
        {"head-depth", "CM", QStringLiteral("Kedalaman ujung a untuk ellipsoidal, dished dan conical, dalam cm.")},
        {"crown-radius", "CM", QStringLiteral("Jari jari mahkota ujung torispherical, dalam cm.")},
        {"knuckle-radius", "CM", QStringLiteral("Jari jari lekukan ujung torispherical, dalam cm.")},
        {"fall", "CM", QStringLiteral("Kemiringan: ujung kanan lebih rendah CM cm dari ujung kiri (negatif: lebih "
                                      "tinggi), paling banyak 10 % dari L.")},
        {"angle", "DEG", QStringLiteral("Kemiringan sebagai sudut dalam derajat, sebagai ganti --fall.")},
        {"dip-at", "CM", QStringLiteral("Titik ukur, dari ujung kiri silinder, dalam cm. Bawaan: tengah.")},
        {"wall", "CM", QStringLiteral("Tebal dinding: --radius dan kedalaman ujung adalah ukuran luar.")},
        {"step", "CM", QStringLiteral("Satu baris setiap CM cm tinggi, angka positif apa saja. Bawaan: 1.")},
        {"every-litres", "L", QStringLiteral("Tanda tongkat ukur setiap L liter, sebagai ganti --step.")},
        {"csv", "FILE", QStringLiteral("Tulis tabel sebagai CSV ke FILE, tanpa jendela.")},
        {"pdf", "FILE", QStringLiteral("Tulis tabel sebagai PDF A4 ke FILE, tanpa jendela.")},
    };
}

const QString NumbersNote = QStringLiteral(
    "Angka pada opsi ditulis dengan titik desimal (12.5), di locale mana pun.\n"
    "Angka di dalam berkas mengikuti locale pengguna (LC_ALL, LC_NUMERIC, LANG),\n"
    "seperti jendela: dengan koma desimal, CSV memakai ';' di antara kolom.\n"
    "LC_ALL=C memberi titik desimal dan ','.\n"
    "Status keluar: 0 berhasil; 1 berkas tidak dapat ditulis, atau tidak ada desktop;\n"
    "2 opsi atau angka yang salah.\n");

// Puts back the dashes that the parser strips from names: "x" becomes "-x" and "length" becomes
// "--length".
QString dashed(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The option a report about a field names.
QString optionFor(TankField field, TankInputs::Tilt tilt)
{
    // One field covers both ways to give a slope, so the tilt decides between --angle and --fall;
    // for the other fields it has no effect. Reverse and DipHeight give an empty string.
    switch (field) {
    case TankField::Length: return QStringLiteral("--length");
    case TankField::Radius: return QStringLiteral("--radius");
    case TankField::EndDepth: return QStringLiteral("--head-depth");
    case TankField::CrownRadius: return QStringLiteral("--crown-radius");
    case TankField::KnuckleRadius: return QStringLiteral("--knuckle-radius");
    case TankField::Tilt: return tilt == TankInputs::Tilt::Angle ? QStringLiteral("--angle") : QStringLiteral("--fall");
    case TankField::DipPoint: return QStringLiteral("--dip-at");
    case TankField::Wall: return QStringLiteral("--wall");
    case TankField::Step: return QStringLiteral("--step");
    case TankField::EveryLitres: return QStringLiteral("--every-litres");
    case TankField::SafeFill: return QStringLiteral("--safe-fill");
    case TankField::Reverse:
    case TankField::DipHeight: break;
    }
    return QString();
}

} // namespace

// Starts from a new object, so nothing that parse() had already filled in, such as the path or the
// inputs, goes along with a refusal.
CommandLine CommandLine::refuse(const QString &line)
{
    CommandLine command;
    command.m_action = Action::Refuse;
    command.m_text = QStringLiteral("vorla: ") + line;
    return command;
}

// Decodes the arguments from the local 8-bit encoding and passes them on, argv[0] included,
// because the parser skips the first entry as the program's name.
CommandLine CommandLine::parse(int argc, char *argv[])
{
    if (argc <= 1)
        return CommandLine(); // the calculator, with nothing to read
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return parse(arguments);
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine command;
    if (arguments.size() <= 1)
        return command; // the calculator, with nothing to read

    QCommandLineParser parser;
    // With this mode "-length 200" means the same as "--length 200"; by default Qt would read it
    // as the separate letters l, e, n and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Tampilkan bantuan ini."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Tampilkan versi program."));
    parser.addOption(help);
    parser.addOption(version);
    const QList<TableOption> tables = tableOptions();
    for (const TableOption &option : tables) {
        const QString name = QString::fromLatin1(option.name);
        parser.addOption(option.valueName
                             ? QCommandLineOption(name, option.description, QString::fromLatin1(option.valueName))
                             : QCommandLineOption(name, option.description));
    }

    // A parse error comes before everything else, so "--help --foo" is refused and shows no help.
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return refuse(QStringLiteral("opsi tidak dikenal: %1. Lihat vorla --help.")
                              .arg(dashed(parser.unknownOptionNames().first())));
        // Qt's other two errors, a value missing or one given to a switch, name the option in quotes.
        const QString errorText = parser.errorText();
        const qsizetype open = errorText.indexOf(QLatin1Char('\''));
        const qsizetype close = errorText.indexOf(QLatin1Char('\''), open + 1);
        if (open >= 0 && close > open) {
            const QString option = errorText.mid(open + 1, close - open - 1);
            const bool takesValue = std::any_of(tables.begin(), tables.end(), [&](const TableOption &each) {
                return each.valueName && option == QStringLiteral("--") + QLatin1String(each.name);
            });
            return refuse((takesValue ? QStringLiteral("%1 memerlukan nilai. Lihat vorla --help.")
                                      : QStringLiteral("%1 tidak menerima nilai. Lihat vorla --help."))
                              .arg(option));
        }
        return refuse(errorText);
    }
    // Asked before the checks on stray and repeated arguments, so "--help --length 5 --length 6"
    // still prints the help. It also wins over --version.
    if (parser.isSet(help)) {
        command.m_action = Action::ShowText;
        // section() from field 3 on drops Qt's usage line, the blank line and its "Options:"
        // heading, which the Indonesian ones replace.
        command.m_text = QStringLiteral("Pemakaian: vorla [--table [OPSI...] [--csv FILE | --pdf FILE]]\n"
                                        "Tanpa opsi: buka kalkulator volume tangki.\n\n")
            + QStringLiteral("Opsi:\n") + parser.helpText().section(QLatin1Char('\n'), 3) + QLatin1Char('\n')
            + NumbersNote;
        return command;
    }
    if (parser.isSet(version)) {
        command.m_action = Action::ShowText;
        command.m_text = QStringLiteral("vorla " VORLA_VERSION "\n");
        return command;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("argumen tidak dikenal: \"%1\". Lihat vorla --help.")
                          .arg(parser.positionalArguments().first()));
    // optionNames() has one entry for each time an option was typed. value() would silently take
    // the last, so "--length 200 --length 300" is refused instead of becoming 300.
    QSet<QString> seen;
    for (const QString &name : parser.optionNames()) {
        if (seen.contains(name))
            return refuse(QStringLiteral("%1 diberikan lebih dari sekali.").arg(dashed(name)));
        seen.insert(name);
    }
    const auto given = [&](const char *name) { return parser.isSet(QString::fromLatin1(name)); };
    const auto value = [&](const char *name) { return parser.value(QString::fromLatin1(name)); };
    if (!given("table"))
        return refuse(QStringLiteral("%1 hanya berlaku bersama --table. Lihat vorla --help.")
                          .arg(dashed(parser.optionNames().first())));

    // Reads the numbers and also goes to tankInputReport(), so a refusal follows the same C locale
    // as the arguments.
    const LocaleNumbers scriptNumbers(QLocale::c());
    const bool csv = given("csv");
    const bool pdf = given("pdf");
    // Without a file the request is for the window. Options it could not use are refused here,
    // such as --wall, since dropping them would show a table for another tank than the one
    // described.
    if (!csv && !pdf) {
        for (const QString &name : parser.optionNames()) {
            if (name != QLatin1String("table") && name != QLatin1String("length") && name != QLatin1String("radius"))
                return refuse(QStringLiteral("%1 hanya berlaku bersama --csv atau --pdf; jendela tabel mengambil "
                                             "--length dan --radius saja.").arg(dashed(name)));
        }
        if (given("length") != given("radius"))
            return refuse(QStringLiteral("jendela tabel mengambil --length dan --radius bersama, atau tidak sama "
                                         "sekali."));
        // The window reads its boxes in the user's locale.
        const LocaleNumbers userNumbers{QLocale()};
        // The numbers are read here, not just passed on, so a bad one is refused before a window
        // opens. 12.5 is then written as 12,5 where the user's decimal mark is a comma.
        try {
            if (given("length"))
                command.m_lengthText = userNumbers.write(readField(value("length"), TankField::Length, scriptNumbers));
            if (given("radius"))
                command.m_radiusText = userNumbers.write(readField(value("radius"), TankField::Radius, scriptNumbers));
        } catch (const TankInputError &error) {
            return refuse(optionFor(error.field(), TankInputs::Tilt::Fall) + QStringLiteral(": ")
                          + tankInputReport(error, scriptNumbers));
        }
        command.m_action = Action::TableWindow;
        return command;
    }

    if (csv && pdf)
        return refuse(QStringLiteral("pilih satu: --csv atau --pdf."));
    if (given("step") && given("every-litres"))
        return refuse(QStringLiteral("pilih satu: --step atau --every-litres."));
    if (given("fall") && given("angle"))
        return refuse(QStringLiteral("pilih satu: --fall atau --angle."));
    command.m_format = csv ? Format::Csv : Format::Pdf;
    command.m_path = value(csv ? "csv" : "pdf");
    // An option can be given and still be empty, as in "--csv=", which isSet() counts as given.
    if (command.m_path.isEmpty())
        return refuse(QStringLiteral("--%1 memerlukan nama berkas.").arg(csv ? QLatin1String("csv")
                                                                             : QLatin1String("pdf")));
    for (const char *required : {"length", "radius"}) {
        if (!given(required))
            return refuse(QStringLiteral("--%1 diperlukan bersama --csv atau --pdf: %2 dalam cm.")
                              .arg(QString::fromLatin1(required),
                                   tankFieldCaption(qstrcmp(required, "length") == 0 ? TankField::Length
                                                                                     : TankField::Radius)));
    }

    // A depth without --ends means ellipsoidal ends, and with neither they are half spheres. A
    // kind in --ends replaces this choice, and the check after it decides whether the depth
    // belongs to that kind.
    EndStyle ends = given("head-depth") ? EndStyle::Ellipsoidal : EndStyle::HalfSphere;
    if (given("ends")) {
        const QString kind = value("ends");
        const QList<EndStyleInfo> &styles = endStyles();
        const auto found = std::find_if(styles.begin(), styles.end(), [&](const EndStyleInfo &style) {
            return kind == QLatin1String(style.option);
        });
        if (found == styles.end())
            return refuse(QStringLiteral("--ends: bentuk ujung \"%1\" tidak dikenal; pilih salah satu: %2.")
                              .arg(kind, endKinds()));
        ends = found->style;
    }
    const EndStyleInfo &style = endStyleInfo(ends);
    const QString kindName = QString::fromLatin1(style.option);
    const struct { const char *name; bool needed; } numbersOfEnds[] = {
        {"head-depth", style.needsDepth}, {"crown-radius", style.needsRadii}, {"knuckle-radius", style.needsRadii}};
    // Checked both ways: a number the kind needs must be there, and one it does not use must not,
    // so that no number is ignored without a word.
    for (const auto &number : numbersOfEnds) {
        if (number.needed && !given(number.name))
            return refuse(QStringLiteral("--ends %1 memerlukan --%2 dalam cm.").arg(kindName, QLatin1String(number.name)));
        if (!number.needed && given(number.name))
            return refuse(QStringLiteral("--%1 tidak dipakai oleh --ends %2.").arg(QLatin1String(number.name), kindName));
    }

    // The two options were found above to exclude each other. With neither, Fall is taken and its
    // text is empty.
    const TankInputs::Tilt tilt = given("angle") ? TankInputs::Tilt::Angle : TankInputs::Tilt::Fall;
    TankTexts texts;
    // value() gives an empty string for an option that was not typed, so an absent number reaches
    // readTankInputs() as empty text.
    texts.length = value("length");
    texts.radius = value("radius");
    texts.endDepth = value("head-depth");
    texts.crownRadius = value("crown-radius");
    texts.knuckleRadius = value("knuckle-radius");
    texts.tilt = value(tilt == TankInputs::Tilt::Angle ? "angle" : "fall");
    texts.dipAt = value("dip-at");
    texts.wall = value("wall");
    // Given but empty is not the same as not given.
    for (const char *name : {"fall", "angle", "dip-at", "wall"}) {
        // In texts the two cases would look alike, so they are told apart here; blanks count as
        // empty. --step and --every-litres are not in the list because they are read below only
        // when given.
        if (given(name) && value(name).trimmed().isEmpty())
            return refuse(QStringLiteral("--%1 memerlukan angka.").arg(QLatin1String(name)));
    }
    // A TankInputError from the reading, the tank or the table ends in the same refusal. The order
    // is fixed: the table is made from the tank, and the tank from the inputs.
    try {
        command.m_inputs = readTankInputs(texts, ends, tilt, given("wall"), scriptNumbers);
        const TankModel tank = buildTank(command.m_inputs);
        if (given("every-litres"))
            command.m_table = VolumeTable::dipstickMarks(
                tank, readField(value("every-litres"), TankField::EveryLitres, scriptNumbers));
        else
            command.m_table = VolumeTable::everyHeight(
                tank, given("step") ? readField(value("step"), TankField::Step, scriptNumbers) : 1.0);
    } catch (const TankInputError &error) {
        return refuse(optionFor(error.field(), tilt) + QStringLiteral(": ") + tankInputReport(error, scriptNumbers));
    }
    // Set last, because table() dereferences m_table without a check and this is the action that
    // promises one.
    command.m_action = Action::WriteTable;
    return command;
}
