/*
 * Records one fuel delivery from the command line and reports how the litres received compare with
 * the delivery note. deliverVerb() describes the verb to the parser, and interpretDeliver() turns
 * the parsed options into DeliverArguments, refusing bad input before a register is touched. The
 * arguments then go to runDelivery(), either directly under a Qt Core application or, when a PDF
 * is wanted, inside a GuiRequest. runDelivery() records first, then prints the check, then writes
 * the files, so a file that fails leaves the delivery recorded.
 */
#include "delivercommand.h"

#include "bookcsv.h"
#include "bookreport.h"
#include "command.h"
#include "localenumbers.h"
#include "optionvalues.h"
#include "readingerror.h"
#include "recordcsv.h"
#include "register.h"
#include "registertask.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace vorla::cli {

namespace {

// The words accepted before the equals sign. They are compared exactly and by case, so "Dip" is
// refused. A kind added here must also be named in the refusals below, which spell the words out.
const struct
{
    const char *word;
    ReadingKind kind;
} ReadingKinds[] = {{"dip", ReadingKind::Dip}, {"ullage", ReadingKind::Ullage}, {"distance", ReadingKind::Distance}};

// KIND=CM, as --before and --after take a reading of any kind that read takes.
Reading readingOption(const Given &given, const QString &name, const QString &temperatureOption)
{
    // Both readings are mandatory, yet the option list has no mark for that, so the absence is
    // refused here with the option's own name.
    if (!given.isSet(name))
        throw Refusal{QStringLiteral("vorla deliver memerlukan --%1 JENIS=CM (dip, ullage atau distance).").arg(name)};
    const QString text = given.value(name).trimmed();
    // The first equals sign splits the text: "dip=141.5" gives position 3, the word "dip" and the
    // number text "141.5". Spaces around either part are trimmed, so "dip = 141.5" reads the same.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const QString word = text.left(equals).trimmed();
    const auto found = std::find_if(std::begin(ReadingKinds), std::end(ReadingKinds),
                                    [&](const auto &kind) { return word == QLatin1String(kind.word); });
    // Without an equals sign the position is -1 and left() returns the whole text, so a bare "dip"
    // would match a kind; the test for a negative position is what refuses it. It also has to come
    // before found is dereferenced.
    if (equals < 0 || found == std::end(ReadingKinds))
        throw Refusal{QStringLiteral("--%1 \"%2\": tulis JENIS=CM, dengan JENIS dip, ullage atau distance "
                                     "(mis. --%1 dip=141.5).")
                          .arg(name, given.value(name))};
    // The value is read as an option of its own, so that it is refused in the same words.
    const Given value({name}, {{name, text.mid(equals + 1).trimmed()}}, {});
    Reading reading;
    reading.kind = found->kind;
    // The example passed along is the full form, such as "ullage=141.5", because the user must
    // type the kind as well as the number.
    reading.value = optionQuantity(value, name, QStringLiteral("cm"), QLatin1String(found->word) + QStringLiteral("=141.5"));
    // The temperature is an option of its own, so it is looked up in the real arguments and not in
    // the one-option set built above.
    reading.temperature = optionalNumber(given, temperatureOption, QStringLiteral("°C"), QStringLiteral("29.5"));
    return reading;
}

// Builds everything that can be known without the register. What depends on the tank or its site,
// such as the time zone, is left to runDelivery().
Command interpretDeliver(const Given &given)
{
    requireCorrectionPair(given);
    DeliverArguments arguments;
    arguments.database = given.database();
    arguments.site = given.site();
    arguments.code = given.positionals().first();
    DeliveryRequest &request = arguments.request;
    request.before = readingOption(given, QStringLiteral("before"), QStringLiteral("temperature-before"));
    request.after = readingOption(given, QStringLiteral("after"), QStringLiteral("temperature-after"));
    const QString litres = QStringLiteral("liter");
    const QString density = QStringLiteral("kg/m³");
    request.noteLitres = optionalQuantity(given, QStringLiteral("note-litres"), litres, QStringLiteral("8000"));
    request.noteLitres15 = optionalQuantity(given, QStringLiteral("note-litres-15"), litres, QStringLiteral("7930"));
    // Either figure is enough and both may be given. With neither there would be nothing to
    // compare the received litres with.
    if (!request.noteLitres && !request.noteLitres15)
        throw Refusal{QStringLiteral("vorla deliver memerlukan --note-litres L (atau --note-litres-15 L): liter pada "
                                     "surat jalan.")};
    request.noteDensity = optionalQuantity(given, QStringLiteral("note-density"), density, QStringLiteral("835"));
    request.stockDensity15 = optionalQuantity(given, QStringLiteral("density"), density, QStringLiteral("835"));
    request.noteNumber = given.value(QStringLiteral("note-number"));
    request.supplier = given.value(QStringLiteral("supplier"));
    // An absent option means that nothing was sold while unloading, so the request holds a plain 0
    // and not an unset value.
    request.soldDuring = optionalQuantity(given, QStringLiteral("sold-during"), litres, QStringLiteral("45")).value_or(0);
    request.by = recordedBy(given);
    request.replaces = given.value(QStringLiteral("replaces"));
    request.reason = given.value(QStringLiteral("reason"));
    // This is a clock time without a zone. The zone belongs to the site, which is known once the
    // register is open, so runDelivery() makes the conversion.
    arguments.at = optionalWallClock(given, QStringLiteral("at"));
    arguments.csv = optionPath(given, QStringLiteral("csv"));
    arguments.pdf = optionPath(given, QStringLiteral("pdf"));
    // A receipt needs Qt's GUI libraries, so the whole verb, including any CSV, is handed to the
    // module of windows. Recording here and printing there would split one delivery over two runs.
    if (!arguments.pdf.isEmpty()) {
        GuiRequest gui;
        gui.task = GuiRequest::Task::DeliveryReceipt;
        gui.delivery = arguments;
        return Command::gui(gui);
    }
    // The arguments are captured by value because the function runs after this one has returned.
    // The empty receipt writer is never called: this branch is reached with an empty PDF path.
    return Command::run([arguments](int &argc, char **argv) {
        QCoreApplication app(argc, argv);
        return runDelivery(arguments, {});
    });
}

// Lines on standard output take a decimal point, as the options do.
QString litres(double value)
{
    return optionNumbers().writeFixed(value, 1) + QStringLiteral(" L");
}

// The words name the basis on which both figures were compared; a value other than Litres15 reads
// as observed litres.
QString basisWords(LitresBasis basis)
{
    return basis == LitresBasis::Litres15 ? QStringLiteral("liter pada 15 °C") : QStringLiteral("liter teramati");
}

// Formats the figures as the check holds them and recomputes none. A difference of -0.1875 percent
// prints with two decimals, while the tolerance is written without a fixed count. The texts go
// through a single arg() call, so a percent sign in a note number inside the head is not taken for
// a placeholder.
QString checkLine(const QString &head, LitresBasis compared, const DeliveryCheckRecord &check)
{
    return QStringLiteral("%1 %2, nota %3 (%4): selisih %5 (%6 %), %7 toleransi %8 % (%9).")
        .arg(head, litres(check.received), litres(check.note), basisWords(compared), litres(check.difference),
             optionNumbers().writeFixed(check.differencePercent, 2), withinText(check.within),
             optionNumbers().write(check.tolerancePercent), litres(check.toleranceLitres));
}

// The status is Failed although the delivery stands in the register. The message says so and gives
// the ID, so that the user does not take the delivery for lost and enter it again.
int fileNotWritten(const QString &path, const QString &reason, const QString &id)
{
    printError(QStringLiteral("berkas \"%1\" tidak dapat ditulis: %2; penerimaan sudah dicatat dengan ID %3.")
                   .arg(QDir::toNativeSeparators(path), reason, id));
    return Failed;
}

} // namespace

// The writer must be callable whenever the arguments carry a PDF path; it is not touched
// otherwise.
int runDelivery(const DeliverArguments &arguments, const ReceiptWriter &writeReceipt)
{
    return runOnRegister(arguments.database, RegisterUse::Existing, [&](Register &reg) {
        const Tank tank = reg.tank(arguments.site, arguments.code);
        const TankGauge gauge(reg, tank);
        const Site site = reg.siteOf(tank);
        // A copy, since the arguments are const and the time still has to be filled in.
        DeliveryRequest request = arguments.request;
        // The same clock time is a different instant in another zone, so the site has to be read
        // first. Without --at the request's time stays as it was built.
        if (arguments.at)
            request.at = siteTime(*arguments.at, site.zone());
        RecordedDelivery recorded;
        try {
            recorded = recordDelivery(reg, gauge, request);
        } catch (const DeliveryReadingError &error) {
            // The error knows which of the two readings failed, and the refusal names that option,
            // so the user sees which one to correct.
            const bool before = error.which() == DeliveryReadingError::Which::Before;
            throw Refusal{QStringLiteral("--%1: %2").arg(before ? QLatin1String("before") : QLatin1String("after"),
                                                         readingErrorText(error, optionNumbers()))};
        }
        const DeliveryRecord &delivery = recorded.record;
        // The ID comes first on a line of its own, which lets a script pick it up without parsing
        // the sentences after it.
        printLine(delivery.id);
        printLine(checkLine(QStringLiteral("Diterima"), delivery.check.compared, delivery.check));
        // Set when there is a check of the note as a whole, beside that of this tank. Its figures
        // are copied into a DeliveryCheckRecord so that checkLine() can word both alike.
        if (const std::optional<NoteCheck> &note = recorded.wholeNote) {
            QStringList tanks;
            for (const NotePart &part : note->parts)
                tanks << part.tankCode;
            DeliveryCheckRecord whole;
            whole.received = note->check.received;
            whole.note = note->check.note;
            whole.difference = note->check.difference;
            whole.differencePercent = note->check.differencePercent;
            whole.tolerancePercent = note->check.tolerancePercent;
            whole.toleranceLitres = note->check.toleranceLitres;
            whole.within = note->check.within;
            // The two checks name their basis with different enumerations, hence the translation;
            // a kind other than At15C becomes Observed.
            const LitresBasis compared
                = note->check.compared == BookBasis::Kind::At15C ? LitresBasis::Litres15 : LitresBasis::Observed;
            printLine(checkLine(QStringLiteral("Nota %1 seluruhnya (%2): diterima")
                                    .arg(note->noteNumber, tanks.join(QStringLiteral(", "))),
                                compared, whole));
        }
        // A warning and no refusal: the delivery is already recorded, and the exit status stays 0.
        if (recorded.after.aboveSafeFill)
            printWarning(QStringLiteral("sesudah pembongkaran tangki terisi di atas batas isi aman (%1 %).")
                             .arg(optionNumbers().write(tank.settings.inputs.safeFill)));
        // The CSV takes its numbers in the user's locale, unlike the printed lines. If it fails
        // the function returns at once, so a PDF asked for in the same command is not attempted.
        if (!arguments.csv.isEmpty()) {
            const QString reason = saveRecordsCsv(
                arguments.csv, deliveryCsv(delivery, tank.code, site.zone(), LocaleNumbers(QLocale())));
            if (!reason.isEmpty())
                return fileNotWritten(arguments.csv, reason, delivery.id);
        }
        if (!arguments.pdf.isEmpty()) {
            const QString reason = writeReceipt(arguments.pdf, {tank, site, delivery, recorded.wholeNote});
            if (!reason.isEmpty())
                return fileNotWritten(arguments.pdf, reason, delivery.id);
        }
        return 0;
    });
}

// The option names here must match the strings that interpretDeliver() looks up, since nothing but
// the spelling ties them together.
Verb deliverVerb()
{
    Verb verb;
    verb.words = {QStringLiteral("deliver")};
    verb.usage = QStringLiteral(
        "deliver CODE --before JENIS=CM --after JENIS=CM --note-litres L [--note-litres-15 L] "
        "[--note-density KG/M3] [--note-number TEXT] [--supplier TEXT] [--sold-during L] [--temperature-before C] "
        "[--temperature-after C] [--density KG/M3] [--at \"YYYY-MM-DD HH:MM\"] [--csv FILE] [--pdf FILE] "
        "[--replaces ID --reason TEXT] [--by NAME]");
    verb.summary = QStringLiteral("Catat penerimaan BBM ke tangki dengan bacaan sebelum dan sesudah pembongkaran, "
                                  "dan periksa terhadap surat jalan.");
    const auto option = [](const char *name, const char *value, const QString &text) {
        return Option{QLatin1String(name), QLatin1String(value), text};
    };
    verb.options = {
        option("before", "JENIS=CM",
               QStringLiteral("Bacaan sebelum pembongkaran: dip (celup), ullage atau distance (sensor), dalam cm.")),
        option("after", "JENIS=CM", QStringLiteral("Bacaan sesudah pembongkaran, seperti --before.")),
        option("note-litres", "L", QStringLiteral("Liter teramati pada surat jalan.")),
        option("note-litres-15", "L", QStringLiteral("Liter pada 15 °C pada surat jalan.")),
        option("note-density", "KG/M3", QStringLiteral("Densitas produk yang dikirim pada 15 °C.")),
        option("note-number", "TEXT",
               QStringLiteral("Nomor surat jalan; nomor yang sama pada beberapa tangki adalah satu nota yang dibagi.")),
        option("supplier", "TEXT", QStringLiteral("Pemasok.")),
        option("sold-during", "L", QStringLiteral("Liter terjual selama pembongkaran. Bawaan: 0.")),
        option("temperature-before", "C", QStringLiteral("Suhu cairan pada bacaan sebelum, dalam °C.")),
        option("temperature-after", "C", QStringLiteral("Suhu cairan pada bacaan sesudah, dalam °C.")),
        option("density", "KG/M3",
               QStringLiteral("Densitas stok pada 15 °C sebelum pembongkaran. Bawaan: densitas tangki.")),
        option("at", "\"YYYY-MM-DD HH:MM\"", QStringLiteral("Waktu pembongkaran, jam lokasi. Bawaan: sekarang.")),
        option("csv", "FILE", QStringLiteral("Tulis pemeriksaannya sebagai CSV ke FILE.")),
        option("pdf", "FILE", QStringLiteral("Tulis berita acara penerimaan sebagai PDF ke FILE.")),
    };
    // Adds the shared options for correcting an earlier record, which the usage text names but the
    // list above leaves out.
    verb.options << correctionOptions();
    verb.takesDatabase = true;
    verb.takesSite = true;
    // interpretDeliver() takes the first positional without checking that there is one, so CODE
    // has to stay declared here.
    verb.positionals = {QStringLiteral("CODE")};
    verb.interpret = interpretDeliver;
    return verb;
}

} // namespace vorla::cli
