/*
 * Turns the program's arguments into one Command without running it. parseCommandLine() finds the
 * verb with findVerb(), parses the rest with just that verb's options, checks help, version,
 * positionals and repeated options in that order, and hands what is left to the verb's interpret
 * function. Arguments without a verb go to withoutVerb(), which answers help and version, refuses
 * stray options or opens the calculator. The help is made from the same verb table as the parsing,
 * so an entry added there shows up in both.
 */
#include "commandline.h"

#include "backupcommand.h"
#include "bookcommand.h"
#include "checkcommand.h"
#include "closecommand.h"
#include "delivercommand.h"
#include "officialcommand.h"
#include "readcommand.h"
#include "readingscommand.h"
#include "salescommand.h"
#include "sitecommand.h"
#include "tablecommand.h"
#include "tankcommand.h"
#include "tanklistcommand.h"
#include "tankscommand.h"

#include <QCommandLineParser>
#include <QSet>

#include <algorithm>

namespace vorla::cli {

// Built on the first call and kept for the rest of the run, which matters because findVerb()
// returns pointers into the list it is given. The help lists the verbs in this order.
const QList<Verb> &verbs()
{
    static const QList<Verb> all = {
        tableVerb(),
        siteVerb(),
        tankAddVerb(),
        tankChangeVerb(),
        tankRetireVerb(),
        tankListVerb(),
        tankOfficialVerb(),
        readVerb(),
        readingsVerb(),
        checkVerb(),
        backupVerb(),
        salesVerb(),
        deliverVerb(),
        closeVerb(),
        bookVerb(),
        tanksVerb(),
    };
    return all;
}

namespace {

const QCommandLineOption HelpOption({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Tampilkan bantuan ini; vorla PERINTAH --help: bantuan "
                                                   "perintah itu."));
const QCommandLineOption VersionOption({QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("Tampilkan versi program."));

const Option DatabaseOption{QStringLiteral("database"), QStringLiteral("FILE"),
                            QStringLiteral("Berkas daftar tangki. Bawaan: yang diatur untuk sistem ini, atau di "
                                           "folder data pengguna.")};
const Option SiteOption{QStringLiteral("site"), QStringLiteral("SITE"),
                        QStringLiteral("Lokasi tangki. Bawaan: %1.").arg(Given::DefaultSite)};

const QString NumbersNote = QStringLiteral(
    "Angka pada opsi ditulis dengan titik desimal (12.5), di locale mana pun.\n"
    "Angka di dalam berkas mengikuti locale pengguna (LC_ALL, LC_NUMERIC, LANG),\n"
    "seperti jendela: dengan koma desimal, CSV memakai ';' di antara kolom.\n"
    "LC_ALL=C memberi titik desimal dan ','.\n"
    "\n"
    "Status keluar:\n"
    "  0  berhasil.\n"
    "  1  berkas atau register yang tidak dapat dipakai: register yang belum ada\n"
    "     untuk perintah yang membacanya atau mencatat di tangkinya, bukan register,\n"
    "     dari Vorla yang lebih baru, rusak, tanpa izin tulis, disk penuh; atau\n"
    "     tidak ada desktop untuk jendela.\n"
    "  2  perintah, opsi atau angka yang salah, atau yang ditolak menurut isi\n"
    "     register: tangki yang tidak ada, kode yang sudah dipakai, bacaan di luar\n"
    "     tabel tera, hari yang sudah ditutup.\n");

// The widest line of the help that this file words, as a terminal of 80 columns shows it.
constexpr qsizetype HelpWidth = 79;

// `text` broken at spaces into lines of at most HelpWidth characters, the first after
// `first`, the others after `indent`. A usage keeps its groups ([...], (...), "...") and
// an option with its value whole.
QString wrapped(const QString &text, const QString &first, const QString &indent, bool keepGroups)
{
    // First the text is cut into units that must not be broken, then the units are laid out into
    // lines.
    QStringList units;
    QString unit;
    int depth = 0;
    bool quoted = false;
    for (const QChar c : text) {
        // With keepGroups a space splits only outside brackets and quotes, so (--csv FILE | --pdf
        // FILE) stays one unit. Without it every space splits.
        if (c == QLatin1Char(' ') && (!keepGroups || (depth == 0 && !quoted))) {
            units << unit;
            unit.clear();
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('[') || c == QLatin1Char('('))
            ++depth;
        else if ((c == QLatin1Char(']') || c == QLatin1Char(')')) && depth > 0)
            --depth;
        unit += c;
    }
    units << unit;
    // An option stays beside its value: "--litres L".
    for (qsizetype i = 0; keepGroups && i + 1 < units.size(); ++i) {
        const QString &next = units.at(i + 1);
        // Only a plain word counts as a value: in --month YYYY-MM (--csv FILE | --pdf FILE) the
        // month takes YYYY-MM, while a bracket or another option after it stays a unit of its own.
        if (units.at(i).startsWith(QLatin1String("--")) && !next.isEmpty() && !next.startsWith(QLatin1Char('-'))
            && !next.startsWith(QLatin1Char('[')) && !next.startsWith(QLatin1Char('('))) {
            units[i] += QLatin1Char(' ') + next;
            units.removeAt(i + 1);
        }
    }
    QString lines = first;
    qsizetype width = first.size();
    bool lineEmpty = true;
    for (const QString &each : units) {
        // The 1 is the space before the unit. At width 70 a unit of 8 characters still fits,
        // giving 79, and one of 9 starts a new line. A unit too long for any line runs over the
        // limit, since an empty line is never broken.
        if (!lineEmpty && width + 1 + each.size() > HelpWidth) {
            lines += QLatin1Char('\n') + indent;
            width = indent.size();
            lineEmpty = true;
        }
        if (!lineEmpty) {
            lines += QLatin1Char(' ');
            ++width;
        }
        lines += each;
        width += each.size();
        lineEmpty = false;
    }
    return lines + QLatin1Char('\n');
}

QString dashed(const QString &name)
{
    // h becomes -h and csv becomes --csv.
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The options of a verb as a parser takes them: its own, the shared ones it
// declares, its option when it is given as one, and --help and --version.
QList<Option> optionsOf(const Verb &verb)
{
    QList<Option> options;
    // A verb that is called by an option needs that option known to the parser, or its own name
    // would be refused as unknown. The empty value name makes it a switch.
    if (!verb.option.isEmpty())
        options << Option{verb.option, QString(), verb.summary};
    options << verb.options;
    if (verb.takesDatabase)
        options << DatabaseOption;
    if (verb.takesSite)
        options << SiteOption;
    return options;
}

void addOptions(QCommandLineParser &parser, const QList<Option> &options)
{
    // A single dash before a long name counts as a long option, -csv as --csv, which matches what
    // namesOption() accepts. By Qt's default the letters would be read as separate short options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(HelpOption);
    parser.addOption(VersionOption);
    for (const Option &option : options) {
        // An empty value name makes a switch; parseError() and parseCommandLine() tell switches by
        // the same test.
        parser.addOption(option.valueName.isEmpty() ? QCommandLineOption(option.name, option.description)
                                                    : QCommandLineOption(option.name, option.description,
                                                                         option.valueName));
    }
}

// The options as --help lists them, aligned as Qt's parser aligns them.
QString optionLines(const QList<Option> &options, bool withHelp)
{
    // This parser never parses anything; it serves only for the layout of its help text. When
    // withHelp is false the help and version options stay out, as generalHelp() lists them once
    // under a heading of their own.
    QCommandLineParser parser;
    if (withHelp) {
        addOptions(parser, options);
    } else {
        for (const Option &option : options)
            parser.addOption(option.valueName.isEmpty() ? QCommandLineOption(option.name, option.description)
                                                        : QCommandLineOption(option.name, option.description,
                                                                             option.valueName));
    }
    // Skips the usage line, the blank line and the heading. A description set on this parser would
    // add lines before the heading and shift the count.
    return parser.helpText().section(QLatin1Char('\n'), 3); // after "Usage:" and "Options:"
}

QString generalHelp(const QList<Verb> &verbs)
{
    QString text = QStringLiteral("Pemakaian: vorla [PERINTAH] [OPSI...]\n"
                                  "Tanpa argumen: buka kalkulator volume tangki.\n\nPerintah:\n");
    for (const Verb &verb : verbs) {
        text += wrapped(QStringLiteral("vorla ") + verb.usage, QStringLiteral("  "), QStringLiteral("          "), true)
            + wrapped(verb.summary, QStringLiteral("      "), QStringLiteral("      "), false);
    }
    if (std::any_of(verbs.begin(), verbs.end(), [](const Verb &verb) { return verb.takesDatabase; }))
        text += QLatin1Char('\n')
            + wrapped(QStringLiteral("Perintah register dan buku stok menerima --database FILE (bawaan: yang diatur "
                                     "untuk sistem ini, atau register.db di folder data pengguna); yang menyebut "
                                     "tangki juga --site SITE (bawaan: %1).")
                          .arg(Given::DefaultSite),
                      QString(), QString(), false);
    // The options of a verb given as an option are listed here too: the table is the verb that most use.
    for (const Verb &verb : verbs) {
        // Verbs called by words show their options in their own help instead.
        if (verb.option.isEmpty())
            continue;
        QList<Option> options = verb.options;
        if (verb.takesDatabase)
            options << DatabaseOption;
        if (verb.takesSite)
            options << SiteOption;
        if (!options.isEmpty())
            text += QStringLiteral("\nOpsi %1:\n").arg(verb.name()) + optionLines(options, false);
    }
    // An empty list together with withHelp gives just the help and version options.
    text += QStringLiteral("\nOpsi umum:\n") + optionLines({}, true) + QLatin1Char('\n') + NumbersNote;
    return text;
}

QString verbHelp(const Verb &verb)
{
    QList<Option> options = verb.options;
    if (verb.takesDatabase)
        options << DatabaseOption;
    if (verb.takesSite)
        options << SiteOption;
    return wrapped(QStringLiteral("Pemakaian: vorla ") + verb.usage, QString(), QStringLiteral("        "), true)
        + wrapped(verb.summary, QString(), QString(), false) + QStringLiteral("\nOpsi:\n") + optionLines(options, true)
        + QLatin1Char('\n') + NumbersNote;
}

// Qt's parser's errors: an unknown option, a value missing, a value given to a switch.
Command parseError(const QCommandLineParser &parser, const QList<Option> &options)
{
    // Tested first, because an unknown name gets a message of its own, with the dashes put back.
    if (!parser.unknownOptionNames().isEmpty())
        return Command::refuse(QStringLiteral("opsi tidak dikenal: %1. Lihat vorla --help.")
                                   .arg(dashed(parser.unknownOptionNames().first())));
    // The other two name the option in quotes.
    const QString errorText = parser.errorText();
    // Takes the name between the first two quotes, dashes included, which is why it is compared
    // with the dashes put before each name. Without a pair of quotes Qt's own text is passed on.
    const qsizetype open = errorText.indexOf(QLatin1Char('\''));
    const qsizetype close = errorText.indexOf(QLatin1Char('\''), open + 1);
    if (open >= 0 && close > open) {
        const QString option = errorText.mid(open + 1, close - open - 1);
        // The two errors are told apart by the option, not by the wording: one that takes a value
        // can only lack it, and a switch can only have been given one.
        const bool takesValue = std::any_of(options.begin(), options.end(), [&](const Option &each) {
            return !each.valueName.isEmpty() && option == QStringLiteral("--") + each.name;
        });
        return Command::refuse((takesValue ? QStringLiteral("%1 memerlukan nilai. Lihat vorla --help.")
                                           : QStringLiteral("%1 tidak menerima nilai. Lihat vorla --help."))
                                   .arg(option));
    }
    return Command::refuse(errorText);
}

// Compares whole arguments, so an option written with =value does not match.
bool namesOption(const QString &argument, const QString &option)
{
    return argument == QStringLiteral("--") + option || argument == QStringLiteral("-") + option;
}

// The verb that the arguments name, by its words at their head or by its option
// among them; nullptr for none. Sets `refusal` when they name one wrongly.
const Verb *findVerb(const QList<Verb> &all, const QStringList &arguments, qsizetype &wordsUsed, QString &refusal)
{
    // wordsUsed tells the caller how many arguments to drop before parsing, and nullptr with an
    // empty refusal means that no verb was named. The list of arguments must not be empty, since
    // its first element is read at once.
    wordsUsed = 0;
    if (!arguments.first().startsWith(QLatin1Char('-'))) {
        const Verb *found = nullptr;
        QStringList following; // the words that may come after the first one
        for (const Verb &verb : all) {
            if (verb.words.isEmpty() || verb.words.first() != arguments.first())
                continue;
            if (verb.words.size() > 1)
                following << verb.words.at(1);
            // The longest match wins whatever the order of the table: a verb of two matching words
            // replaces one of a single word.
            if (verb.words.size() <= arguments.size() && arguments.mid(0, verb.words.size()) == verb.words
                && verb.words.size() > wordsUsed) {
                found = &verb;
                wordsUsed = verb.words.size();
            }
        }
        // The first word is known but the second is missing or wrong, so the possible second words
        // are listed.
        if (!found && !following.isEmpty())
            refusal = QStringLiteral("vorla %1 memerlukan salah satu dari: %2. Lihat vorla --help.")
                          .arg(arguments.first(), following.join(QStringLiteral(", ")));
        else if (!found)
            refusal = QStringLiteral("argumen tidak dikenal: \"%1\". Lihat vorla --help.").arg(arguments.first());
        return found;
    }
    // Reached only when the first argument starts with a dash; the verb's option itself may come
    // later.
    const Verb *found = nullptr;
    for (const Verb &verb : all) {
        if (verb.option.isEmpty()
            || std::none_of(arguments.begin(), arguments.end(),
                            [&](const QString &argument) { return namesOption(argument, verb.option); }))
            continue;
        // One command line runs one verb, so a second one is refused rather than ignored in favour
        // of the first.
        if (found) {
            refusal = QStringLiteral("pilih satu: %1 atau %2.").arg(found->name(), verb.name());
            return nullptr;
        }
        found = &verb;
    }
    return found;
}

// No verb: --help, --version, or options that belong to a verb not named.
Command withoutVerb(const QList<Verb> &verbs, const QStringList &arguments)
{
    // Verbs share options (--csv, --by, the tank's): each is known once.
    QList<Option> known;
    QSet<QString> names;
    for (const Verb &verb : verbs) {
        // The parser learns the options of all verbs, so that one given without its verb can be
        // answered with the verbs it belongs to rather than as unknown.
        for (const Option &option : verb.options + QList<Option>{DatabaseOption, SiteOption}) {
            if (!names.contains(option.name)) {
                names.insert(option.name);
                known << option;
            }
        }
    }
    QCommandLineParser parser;
    addOptions(parser, known);
    if (!parser.parse(arguments))
        return parseError(parser, known);
    // Help and version come before the refusals below, so they answer even beside a stray option.
    if (parser.isSet(HelpOption))
        return Command::showText(generalHelp(verbs));
    if (parser.isSet(VersionOption))
        return Command::showText(QStringLiteral("vorla " VORLA_VERSION "\n"));
    if (!parser.positionalArguments().isEmpty())
        return Command::refuse(QStringLiteral("argumen tidak dikenal: \"%1\". Lihat vorla --help.")
                                   .arg(parser.positionalArguments().first()));
    if (!parser.optionNames().isEmpty()) {
        // Only the first stray option is reported. A shared one such as --database comes from
        // takesDatabase rather than from verb.options, so it finds no owner there and gets the
        // general wording.
        const QString first = parser.optionNames().first();
        QStringList owners;
        for (const Verb &verb : verbs) {
            const bool owns = std::any_of(verb.options.begin(), verb.options.end(),
                                          [&](const Option &option) { return option.name == first; });
            if (owns)
                owners << verb.name();
        }
        return Command::refuse(QStringLiteral("%1 hanya berlaku bersama %2. Lihat vorla --help.")
                                   .arg(dashed(first), owners.isEmpty() ? QStringLiteral("sebuah perintah")
                                                                        : owners.join(QStringLiteral(" atau "))));
    }
    return Command::gui(GuiRequest()); // the calculator
}

} // namespace

Command parseCommandLine(const QStringList &arguments, const QList<Verb> &verbs)
{
    // Element 0 is the program's name, so a list of one holds no arguments. Returning here also
    // keeps findVerb() from getting an empty list.
    if (arguments.size() <= 1)
        return Command::gui(GuiRequest()); // the calculator, with nothing to read
    const QStringList given = arguments.mid(1);
    qsizetype wordsUsed = 0;
    QString refusal;
    const Verb *verb = findVerb(verbs, given, wordsUsed, refusal);
    if (!refusal.isEmpty()) {
        // --help answers even beside arguments that name no verb.
        if (given.contains(QStringLiteral("--help")) || given.contains(QStringLiteral("-h")))
            return Command::showText(generalHelp(verbs));
        return Command::refuse(refusal);
    }
    // The whole list is passed on, because parse() skips its first element as the program's name.
    if (!verb)
        return withoutVerb(verbs, arguments);

    const QList<Option> options = optionsOf(*verb);
    QCommandLineParser parser;
    addOptions(parser, options);
    // The parser takes the program's name first; the verb's words are no arguments.
    if (!parser.parse(QStringList{arguments.first()} + given.mid(wordsUsed)))
        return parseError(parser, options);
    // Answered before the positionals are counted, so that vorla book --help works without a CODE.
    if (parser.isSet(HelpOption))
        return Command::showText(verb->words.isEmpty() ? generalHelp(verbs) : verbHelp(*verb));
    if (parser.isSet(VersionOption))
        return Command::showText(QStringLiteral("vorla " VORLA_VERSION "\n"));
    const QStringList positionals = parser.positionalArguments();
    // The first surplus positional stands at the index of the expected count: with one expected
    // and two given, it is at(1).
    if (positionals.size() > verb->positionals.size())
        return Command::refuse(QStringLiteral("argumen tidak dikenal: \"%1\". Lihat vorla --help.")
                                   .arg(positionals.at(verb->positionals.size())));
    // mid() keeps the names still to come, so the message lists each missing one.
    if (positionals.size() < verb->positionals.size())
        return Command::refuse(QStringLiteral("vorla %1 memerlukan %2. Lihat vorla %1 --help.")
                                   .arg(verb->name(), verb->positionals.mid(positionals.size()).join(QLatin1Char(' '))));
    QSet<QString> seen;
    QMap<QString, QString> values;
    for (const QString &name : parser.optionNames()) {
        // optionNames() lists an option once for each time it was given, so a name met again is a
        // repeat. Without this check value() would quietly return the last one.
        if (seen.contains(name))
            return Command::refuse(QStringLiteral("%1 diberikan lebih dari sekali.").arg(dashed(name)));
        seen.insert(name);
        // A switch has no value to ask for: Qt 6.8 warns of the question.
        const bool takesValue = std::any_of(options.begin(), options.end(), [&](const Option &option) {
            return option.name == name && !option.valueName.isEmpty();
        });
        values.insert(name, takesValue ? parser.value(name) : QString());
    }
    // Catches what interpret throws about the arguments. Command::run() only stores a task, so
    // whatever that task throws later does not pass through here.
    try {
        return verb->interpret(Given(parser.optionNames(), values, positionals));
    } catch (const Refusal &refused) {
        return Command::refuse(refused.line);
    }
}

} // namespace vorla::cli
