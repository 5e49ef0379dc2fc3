#include "registertask.h"

#include "bookerror.h"
#include "bookreport.h"
#include "localenumbers.h"
#include "optionvalues.h"
#include "readingerror.h"
#include "register.h"
#include "registerpath.h"
#include "tankreport.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace vorla::cli {

int runOnRegister(const QString &database, RegisterUse use, const RegisterWork &work)
{
    // The user's data folder is named after the program, as the windows name it, whatever
    // the executable or the module of windows calls itself.
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    try {
        const QString path = resolveRegisterPath(database);
        // What records in a register's tanks needs a register that holds them: none is made for it.
        const QFileInfo file(path);
        if (use == RegisterUse::Existing && (!file.exists() || (file.isFile() && file.size() == 0)))
            throw RegisterError(RegisterError::Kind::Missing, path);
        Register reg(path, use == RegisterUse::Read ? Access::ReadOnly : Access::ReadWrite);
        return work(reg);
    } catch (const RegisterError &error) {
        printError(error.message());
        return Failed;
    } catch (const RecordRefused &refused) {
        printError(refused.message());
    } catch (const ReadingError &error) {
        printError(readingErrorText(error, optionNumbers()));
    } catch (const TankInputError &error) {
        printError(tankInputReport(error, optionNumbers()));
    } catch (const BookError &error) {
        printError(bookErrorReport(error, optionNumbers()));
    } catch (const Refusal &refusal) {
        printError(refusal.line);
    } catch (const std::exception &error) {
        // Nothing else is expected; it still ends in one line rather than an abort.
        printError(QStringLiteral("perintah gagal: %1").arg(QString::fromLocal8Bit(error.what())));
        return Failed;
    }
    return Refused;
}

Command::Task registerTask(const Given &given, RegisterUse use, RegisterWork work)
{
    return [database = given.database(), use, work = std::move(work)](int &argc, char **argv) {
        // The SQLite driver is a plugin, found through the application's paths.
        QCoreApplication app(argc, argv);
        return runOnRegister(database, use, work);
    };
}

namespace {

// The marks that turn the order of what follows them around, as a name could use to
// show one text and hold another.
bool isBidiControl(char16_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString terminalText(const QString &text)
{
    QString shown = text;
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || isBidiControl(c.unicode()))
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

void printLine(const QString &line)
{
    std::fputs(qUtf8Printable(terminalText(line) + QLatin1Char('\n')), stdout);
    // Each line is out once it is said, before a warning of Qt's or a PDF that takes long.
    std::fflush(stdout);
}

void printError(const QString &line)
{
    // What was said on standard output comes first where both go to one terminal.
    std::fflush(stdout);
    std::fputs(qUtf8Printable(QStringLiteral("vorla: ") + terminalText(line) + QLatin1Char('\n')), stderr);
}

void printWarning(const QString &line)
{
    printError(QStringLiteral("peringatan: ") + line);
}

QString siteTimeText(const QDateTime &time, const QTimeZone &zone)
{
    const QDateTime local = time.toTimeZone(zone);
    const QDate date = local.date();
    const QTime clock = local.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", date.year(), date.month(), date.day(), clock.hour(),
                             clock.minute());
}

} // namespace vorla::cli
