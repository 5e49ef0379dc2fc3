/*
 * Writes one tank's stock book of a month as CSV or PDF. interpretBook() checks the arguments
 * without opening a register and picks the path: a CSV becomes a task run under a
 * QCoreApplication, a PDF becomes a GUI request carrying the same arguments. runBook() does the
 * work: it opens the register for reading, builds the book, writes the file and reports the
 * outcome.
 */
#include "bookcommand.h"

#include "bookcsv.h"
#include "command.h"
#include "localenumbers.h"
#include "optionvalues.h"
#include "recordcsv.h"
#include "register.h"
#include "registertask.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace vorla::cli {

namespace {

Command interpretBook(const Given &given)
{
    BookArguments arguments;
    arguments.database = given.database();
    arguments.site = given.site();
    arguments.code = given.positionals().first();
    if (!given.isSet(QStringLiteral("month")))
        throw Refusal{QStringLiteral("vorla book memerlukan --month YYYY-MM.")};
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(given.value(QStringLiteral("month")).trimmed());
    // Zero stands for no match, so one range test refuses both 2026-6, which the pattern rejects,
    // and 2026-13. The year is captured only after that test, when there is a match.
    const int month = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (month < 1 || month > 12)
        throw Refusal{QStringLiteral("--month \"%1\" bukan bulan. Tulis YYYY-MM, misalnya --month 2026-06.")
                          .arg(given.value(QStringLiteral("month")).trimmed())};
    arguments.year = match.captured(1).toInt();
    arguments.month = month;
    // Equal answers mean that both or neither were given; either way there is no single file to
    // write.
    if (given.isSet(QStringLiteral("csv")) == given.isSet(QStringLiteral("pdf")))
        throw Refusal{QStringLiteral("vorla book memerlukan satu dari --csv FILE atau --pdf FILE.")};
    arguments.csv = optionPath(given, QStringLiteral("csv"));
    arguments.pdf = optionPath(given, QStringLiteral("pdf"));
    if (!arguments.pdf.isEmpty()) {
        GuiRequest gui;
        gui.task = GuiRequest::Task::BookPdf;
        gui.book = arguments;
        return Command::gui(gui);
    }
    // The arguments are captured by value, because the task runs after this function has returned.
    return Command::run([arguments](int &argc, char **argv) {
        QCoreApplication app(argc, argv);
        // No PDF writer is passed, because a request with a PDF path has already returned above.
        return runBook(arguments, {});
    });
}

} // namespace

int runBook(const BookArguments &arguments, const BookPdfWriter &writePdf)
{
    return runOnRegister(arguments.database, RegisterUse::Read, [&](Register &reg) {
        const MonthBook book = monthBook(reg, reg.tank(arguments.site, arguments.code), arguments.year, arguments.month);
        // The CSV path decides the format: writePdf is called only when that path is empty, and
        // the caller must then have given a writer.
        const bool csv = !arguments.csv.isEmpty();
        // The file's numbers are the user's, as the other files are.
        const QString reason = csv ? saveRecordsCsv(arguments.csv, monthBookCsv(book, LocaleNumbers(QLocale())))
                                   : writePdf(arguments.pdf, book);
        if (const int status = reportFileWritten(csv ? arguments.csv : arguments.pdf, reason))
            return status;
        // Said only once the file is written, so a failed write prints just its own error.
        if (book.isEmpty())
            printLine(StockBook::emptyText());
        return 0;
    });
}

Verb bookVerb()
{
    Verb verb;
    verb.words = {QStringLiteral("book")};
    verb.usage = QStringLiteral("book CODE --month YYYY-MM (--csv FILE | --pdf FILE)");
    verb.summary = QStringLiteral("Buku stok harian tangki untuk satu bulan, sebagai CSV atau PDF (A4 melintang).");
    verb.options = {
        {QStringLiteral("month"), QStringLiteral("YYYY-MM"), QStringLiteral("Bulan buku stok.")},
        {QStringLiteral("csv"), QStringLiteral("FILE"), QStringLiteral("Tulis buku stok sebagai CSV ke FILE.")},
        {QStringLiteral("pdf"), QStringLiteral("FILE"), QStringLiteral("Tulis buku stok sebagai PDF ke FILE.")},
    };
    verb.takesDatabase = true;
    verb.takesSite = true;
    verb.positionals = {QStringLiteral("CODE")};
    verb.interpret = interpretBook;
    return verb;
}

} // namespace vorla::cli
