/*
 * Computes a tank's volume table from command-line options and sends it to a CSV file, a PDF or a
 * window. interpretTable() settles the outlet, reads the tank with readTankOptions(), builds it
 * and fills the table, so a tank that cannot be built is refused before a file is written or a
 * window opens. CSV is written by a task here; PDF and window go out as a GuiRequest. Errors in
 * the tank arrive as TankInputError with a field, which refusalFor() turns into a Refusal. The
 * option list, the reader and the check also serve other verbs.
 */
#include "tablecommand.h"

#include "command.h"
#include "localenumbers.h"
#include "optionvalues.h"
#include "tablecsv.h"
#include "tankreport.h"

#include <QLocale>

#include <algorithm>

namespace vorla::cli {

namespace {

// Built from endStyles(), the list that readTankOptions() searches, so the help and the refusal
// offer the kinds that are accepted.
QString endKinds()
{
    QStringList names;
    for (const EndStyleInfo &style : endStyles())
        names << QString::fromLatin1(style.option);
    return names.join(QStringLiteral(", "));
}

// Serves both the lookup of --paper and the list in its refusal, so a size added here is accepted
// and offered at once; the help text in tableVerb() spells the names out separately.
const struct
{
    const char *option;
    PaperSize paper;
} Papers[] = {{"a4", PaperSize::A4}, {"f4", PaperSize::F4}, {"letter", PaperSize::Letter}};

QString paperNames()
{
    QStringList names;
    for (const auto &paper : Papers)
        names << QString::fromLatin1(paper.option);
    return names.join(QStringLiteral(", "));
}

QString dashed(const QString &name)
{
    return QStringLiteral("--") + name;
}

// The option that a report about a field names.
QString optionFor(TankField field, TankInputs::Tilt tilt)
{
    switch (field) {
    case TankField::Length: return QStringLiteral("length");
    case TankField::Radius: return QStringLiteral("radius");
    case TankField::EndDepth: return QStringLiteral("head-depth");
    case TankField::CrownRadius: return QStringLiteral("crown-radius");
    case TankField::KnuckleRadius: return QStringLiteral("knuckle-radius");
    case TankField::Tilt: return tilt == TankInputs::Tilt::Angle ? QStringLiteral("angle") : QStringLiteral("fall");
    case TankField::DipPoint: return QStringLiteral("dip-at");
    case TankField::Wall: return QStringLiteral("wall");
    case TankField::Step: return QStringLiteral("step");
    case TankField::EveryLitres: return QStringLiteral("every-litres");
    case TankField::SafeFill: return QStringLiteral("safe-fill");
    // No option here sets these two, so the name comes back empty. Listing them rather than using
    // a default label lets a compiler warn when a new field is left out.
    case TankField::Reverse:
    case TankField::DipHeight: break;
    }
    return QString();
}

// Maps the field back to its option, then passes the report both the option's name and the text
// the user typed for it.
Refusal refusalFor(const TankInputError &error, const Given &given, TankInputs::Tilt tilt)
{
    const QString option = optionFor(error.field(), tilt);
    return {tankOptionReport(error, dashed(option), given.value(option), optionNumbers())};
}

// One number of an option; a decimal comma is refused with a line of its own.
double readNumber(const Given &given, const QString &name, TankField field)
{
    // The comma is looked for before parsing, so "12,5" gets the line about decimal commas and not
    // a general complaint about a number.
    const QString text = given.value(name);
    const QString comma = decimalCommaReport(dashed(name), text);
    if (!comma.isEmpty())
        throw Refusal{comma};
    try {
        return readField(text, field, optionNumbers());
    } catch (const TankInputError &error) {
        throw refusalFor(error, given, TankInputs::Tilt::Fall);
    }
}

void refuseBoth(const Given &given, const char *first, const char *second)
{
    if (given.isSet(QLatin1String(first)) && given.isSet(QLatin1String(second)))
        throw Refusal{QStringLiteral("pilih satu: --%1 atau --%2.").arg(QLatin1String(first), QLatin1String(second))};
}

// The options that name no part of the tank or its rows.
const QStringList FileOptions = {QStringLiteral("table"), QStringLiteral("csv"), QStringLiteral("pdf"),
                                 QStringLiteral("paper")};

Command interpretTable(const Given &given)
{
    const bool csv = given.isSet(QStringLiteral("csv"));
    const bool pdf = given.isSet(QStringLiteral("pdf"));
    refuseBoth(given, "csv", "pdf");
    refuseBoth(given, "step", "every-litres");
    refuseBoth(given, "fall", "angle");
    if (given.isSet(QStringLiteral("paper")) && !pdf)
        throw Refusal{QStringLiteral("--paper hanya berlaku bersama --pdf.")};
    const QString path = given.value(csv ? QStringLiteral("csv") : QStringLiteral("pdf"));
    // For the window neither option is set, so the check for a missing name applies just when a
    // file is asked for.
    if ((csv || pdf) && path.isEmpty())
        throw Refusal{QStringLiteral("--%1 memerlukan nama berkas.").arg(csv ? QLatin1String("csv") : QLatin1String("pdf"))};
    // Without this check readTankOptions() would fill a missing length or radius with the window's
    // defaults, and the file would describe a tank nobody entered.
    if (csv || pdf) {
        // A file states its tank in full; only the window has boxes to start from.
        const struct { const char *name; const char *meaning; } required[] = {
            {"length", "panjang silinder di antara kedua sambungan ujung"}, {"radius", "jari jari silinder"}};
        for (const auto &option : required) {
            if (!given.isSet(QLatin1String(option.name)))
                throw Refusal{QStringLiteral("--%1 diperlukan bersama --csv atau --pdf: %2, dalam cm.")
                                  .arg(QLatin1String(option.name), QLatin1String(option.meaning))};
        }
    }
    PaperSize paper = PaperSize::A4;
    if (given.isSet(QStringLiteral("paper"))) {
        const QString name = given.value(QStringLiteral("paper")).toLower();
        const auto found = std::find_if(std::begin(Papers), std::end(Papers),
                                        [&](const auto &each) { return name == QLatin1String(each.option); });
        if (found == std::end(Papers))
            throw Refusal{QStringLiteral("--paper: kertas \"%1\" tidak dikenal; pilih salah satu: %2.")
                              .arg(given.value(QStringLiteral("paper")), paperNames())};
        paper = found->paper;
    }

    const TankInputs inputs = readTankOptions(given);
    const bool marks = given.isSet(QStringLiteral("every-litres"));
    // The unit of the amount depends on marks: litres between dipstick marks, or centimetres
    // between rows. --every-litres 500 leads to dipstickMarks(tank, 500), --step 0.5 to
    // everyHeight(tank, 0.5), and neither option to steps of 1 cm.
    const double amount = marks ? readNumber(given, QStringLiteral("every-litres"), TankField::EveryLitres)
        : given.isSet(QStringLiteral("step")) ? readNumber(given, QStringLiteral("step"), TankField::Step)
                                              : 1.0;
    // An optional, so that it can be declared outside the try and filled inside it. Past the catch
    // it holds a table, since the handler throws.
    std::optional<VolumeTable> table;
    try {
        const TankModel tank = buildTank(inputs);
        table = marks ? VolumeTable::dipstickMarks(tank, amount) : VolumeTable::everyHeight(tank, amount);
    } catch (const TankInputError &error) {
        throw refusalFor(error, given, inputs.tiltKind);
    }

    if (csv) {
        return Command::run([table = *table, path](int &, char **) {
            // The file's numbers are the user's, as the window writes them.
            return reportFileWritten(path, saveTableCsv(path, table, LocaleNumbers(QLocale())));
        });
    }
    GuiRequest request;
    request.task = pdf ? GuiRequest::Task::TablePdf : GuiRequest::Task::TableWindow;
    // True when an option beyond the file options was given, and row options count too: --table
    // alone gives false, --table --step 2 gives true.
    request.tankGiven = std::any_of(given.names().begin(), given.names().end(),
                                    [](const QString &name) { return !FileOptions.contains(name); });
    request.inputs = inputs;
    request.table = table;
    request.path = path;
    request.paper = paper;
    return Command::gui(request);
}

} // namespace

// The defaults for length, radius and safe fill come from the TankInputs constants and the kinds
// of ends from endKinds(), so those parts of the help follow the code.
QList<Option> tankOptions()
{
    return {
        {QStringLiteral("length"), QStringLiteral("CM"),
         QStringLiteral("Panjang silinder L di antara kedua sambungan ujung, dalam cm. Bawaan jendela: %1.")
             .arg(TankInputs::DefaultLength)},
        {QStringLiteral("radius"), QStringLiteral("CM"),
         QStringLiteral("Jari jari R, dalam cm (ukuran luar bila --wall diberikan). Bawaan jendela: %1.")
             .arg(TankInputs::DefaultRadius)},
        {QStringLiteral("ends"), QStringLiteral("KIND"),
         QStringLiteral("Bentuk ujung: %1. Bawaan: half-sphere, atau ellipsoidal bila --head-depth diberikan.")
             .arg(endKinds())},
        {QStringLiteral("head-depth"), QStringLiteral("CM"),
         QStringLiteral("Kedalaman ujung a untuk ellipsoidal, dished dan conical, dalam cm.")},
        {QStringLiteral("crown-radius"), QStringLiteral("CM"), QStringLiteral("Jari jari mahkota ujung torispherical, dalam cm.")},
        {QStringLiteral("knuckle-radius"), QStringLiteral("CM"), QStringLiteral("Jari jari lekukan ujung torispherical, dalam cm.")},
        {QStringLiteral("fall"), QStringLiteral("CM"),
         QStringLiteral("Kemiringan: ujung kanan lebih rendah CM cm dari ujung kiri (negatif: lebih tinggi), paling "
                        "banyak 10 % dari L.")},
        {QStringLiteral("angle"), QStringLiteral("DEG"), QStringLiteral("Kemiringan sebagai sudut dalam derajat, sebagai ganti --fall.")},
        {QStringLiteral("dip-at"), QStringLiteral("CM"), QStringLiteral("Titik ukur, dari ujung kiri silinder, dalam cm. Bawaan: tengah.")},
        {QStringLiteral("wall"), QStringLiteral("CM"), QStringLiteral("Tebal dinding: --radius dan kedalaman ujung adalah ukuran luar.")},
        {QStringLiteral("name"), QStringLiteral("TEXT"), QStringLiteral("Nama tangki, judul tabel yang dicetak.")},
        {QStringLiteral("safe-fill"), QStringLiteral("PCT"),
         QStringLiteral("Batas isi aman, dalam persen isi tangki, lebih dari 0 sampai 100. Bawaan: %1.")
             .arg(TankInputs::DefaultSafeFill)},
    };
}

TankInputs readTankOptions(const Given &given)
{
    TankInputs defaults;
    defaults.length = TankInputs::DefaultLength;
    defaults.radius = TankInputs::DefaultRadius;
    return readTankOptions(given, defaults);
}

// Settles the kind of ends first, because that decides which numbers are needed, checks the
// options against it, and then overwrites a copy of the base. The tank is not built here: whether
// the dimensions fit together is left to checkTankOptions() or buildTank().
TankInputs readTankOptions(const Given &given, const TankInputs &base)
{
    const auto isSet = [&](const char *name) { return given.isSet(QLatin1String(name)); };
    const auto number = [&](const char *name, TankField field) {
        return readNumber(given, QLatin1String(name), field);
    };
    refuseBoth(given, "fall", "angle");
    // A depth alone gives ellipsoidal ends, unless the ends already take a depth.
    EndStyle ends = isSet("head-depth") && !endStyleInfo(base.ends).needsDepth ? EndStyle::Ellipsoidal : base.ends;
    if (isSet("ends")) {
        const QString kind = given.value(QStringLiteral("ends"));
        const QList<EndStyleInfo> &styles = endStyles();
        const auto found = std::find_if(styles.begin(), styles.end(),
                                        [&](const EndStyleInfo &style) { return kind == QLatin1String(style.option); });
        if (found == styles.end())
            throw Refusal{QStringLiteral("--ends: bentuk ujung \"%1\" tidak dikenal; pilih salah satu: %2.")
                              .arg(kind, endKinds())};
        ends = found->style;
    }
    const EndStyleInfo &style = endStyleInfo(ends);
    const QString kindName = QString::fromLatin1(style.option);
    const struct { const char *name; bool needed; } numbersOfEnds[] = {
        {"head-depth", style.needsDepth}, {"crown-radius", style.needsRadii}, {"knuckle-radius", style.needsRadii}};
    // The base's numbers serve ends of its own kind.
    const bool sameEnds = ends == base.ends;
    // A number the ends need may be missing just when the kind stays the same. A dished tank given
    // --ends conical must get --head-depth again, though both use a depth, while --ends dished
    // keeps the stored one. A number the kind does not use is refused rather than ignored.
    for (const auto &each : numbersOfEnds) {
        if (each.needed && !isSet(each.name) && !sameEnds)
            throw Refusal{QStringLiteral("--ends %1 memerlukan --%2 dalam cm.").arg(kindName, QLatin1String(each.name))};
        if (!each.needed && isSet(each.name))
            throw Refusal{QStringLiteral("--%1 tidak dipakai oleh --ends %2.").arg(QLatin1String(each.name), kindName)};
    }

    TankInputs inputs = base;
    if (isSet("length"))
        inputs.length = number("length", TankField::Length);
    if (isSet("radius"))
        inputs.radius = number("radius", TankField::Radius);
    inputs.ends = ends;
    // Ends that take no depth get 0, so a depth from an earlier kind does not linger in the tank.
    inputs.endDepth = style.needsDepth ? (isSet("head-depth") ? number("head-depth", TankField::EndDepth) : base.endDepth)
                                       : 0;
    // A radius not given stays as in the base; the check above has made sure that the base then
    // has ends of the same kind. Kinds without radii get both cleared.
    if (style.needsRadii) {
        if (isSet("crown-radius"))
            inputs.crownRadius = number("crown-radius", TankField::CrownRadius);
        if (isSet("knuckle-radius"))
            inputs.knuckleRadius = number("knuckle-radius", TankField::KnuckleRadius);
    } else {
        inputs.crownRadius = 0;
        inputs.knuckleRadius = 0;
    }
    // Kind and value change together, since the same number means centimetres for a fall and
    // degrees for an angle. With neither option the base keeps its pair.
    if (isSet("fall") || isSet("angle")) {
        inputs.tiltKind = isSet("angle") ? TankInputs::Tilt::Angle : TankInputs::Tilt::Fall;
        inputs.tilt = number(isSet("angle") ? "angle" : "fall", TankField::Tilt);
    }
    if (isSet("dip-at"))
        inputs.dipAt = number("dip-at", TankField::DipPoint);
    if (isSet("wall"))
        inputs.wall = number("wall", TankField::Wall);
    if (isSet("name"))
        inputs.name = given.value(QStringLiteral("name"));
    // The range is checked at once, so that the refusal can name --safe-fill; a value kept from
    // the base is not checked again here.
    if (isSet("safe-fill")) {
        inputs.safeFill = number("safe-fill", TankField::SafeFill);
        try {
            checkSafeFill(inputs.safeFill);
        } catch (const TankInputError &error) {
            throw refusalFor(error, given, inputs.tiltKind);
        }
    }
    return inputs;
}

// The built tank is thrown away: what counts is whether buildTank() throws. The whole tank is
// built because one new dimension can clash with those kept from the base.
void checkTankOptions(const Given &given, const TankInputs &inputs)
{
    try {
        buildTank(inputs);
    } catch (const TankInputError &error) {
        throw refusalFor(error, given, inputs.tiltKind);
    }
}

Verb tableVerb()
{
    Verb verb;
    verb.option = QStringLiteral("table");
    verb.usage = QStringLiteral("--table [OPSI...] [--csv FILE | --pdf FILE [--paper KERTAS]]");
    verb.summary = QStringLiteral("Tabel volume tangki. Tanpa --csv atau --pdf: buka jendelanya, diisi opsi yang "
                                  "diberikan.");
    // The shared tank options come first; those appended set the rows and the file, and do not
    // reach other verbs that call tankOptions().
    verb.options = tankOptions();
    verb.options << Option{QStringLiteral("step"), QStringLiteral("CM"),
                           QStringLiteral("Satu baris setiap CM cm tinggi, angka positif apa saja. Bawaan: 1.")}
                 << Option{QStringLiteral("every-litres"), QStringLiteral("L"),
                           QStringLiteral("Tanda tongkat ukur setiap L liter, sebagai ganti --step.")}
                 << Option{QStringLiteral("csv"), QStringLiteral("FILE"), QStringLiteral("Tulis tabel sebagai CSV ke FILE, tanpa jendela.")}
                 << Option{QStringLiteral("pdf"), QStringLiteral("FILE"), QStringLiteral("Tulis tabel sebagai PDF ke FILE, tanpa jendela.")}
                 << Option{QStringLiteral("paper"), QStringLiteral("KERTAS"),
                           QStringLiteral("Kertas PDF: %1 (215 x 330 mm) atau %2. Bawaan: a4.")
                               .arg(QStringLiteral("a4, f4"), QStringLiteral("letter"))};
    verb.interpret = interpretTable;
    return verb;
}

} // namespace vorla::cli
