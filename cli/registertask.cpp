#include "registertask.h"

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

Command::Task registerTask(const Given &given, RegisterUse use, RegisterWork work)
{
    return [database = given.database(), use, work = std::move(work)](int &argc, char **argv) {
        // The SQLite driver is a plugin, found through the application's paths; and the
        // user's data folder is named after the program, as the windows name it.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("vorla"));
        try {
            const QString path = resolveRegisterPath(database);
            // A tank's record needs a register that holds the tank: none is made for it.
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
            return Refused;
        } catch (const ReadingError &error) {
            printError(readingErrorText(error, optionNumbers()));
            return Refused;
        } catch (const TankInputError &error) {
            printError(tankInputReport(error, optionNumbers()));
            return Refused;
        } catch (const Refusal &refusal) {
            printError(refusal.line);
            return Refused;
        } catch (const std::exception &error) {
            // Nothing else is expected; it still ends in one line rather than an abort.
            printError(QStringLiteral("perintah gagal: %1").arg(QString::fromLocal8Bit(error.what())));
            return Failed;
        }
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

QDateTime siteTime(const WallClock &clock, const QTimeZone &zone)
{
    const QDateTime time(clock.date, clock.time, zone);
    // A clock that the zone skips (a change to summer time) is moved by Qt; say so instead.
    if (!time.isValid() || time.date() != clock.date || time.time() != clock.time)
        throw Refusal{QStringLiteral("waktu %1 %2 tidak ada di zona waktu lokasi (%3): jamnya dilewati.")
                          .arg(clock.date.toString(Qt::ISODate), clock.time.toString(QStringLiteral("HH:mm")),
                               QString::fromUtf8(zone.id()))};
    return time;
}

QString siteTimeText(const QDateTime &time, const QTimeZone &zone)
{
    const QDateTime local = time.toTimeZone(zone);
    const QDate date = local.date();
    const QTime clock = local.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", date.year(), date.month(), date.day(), clock.hour(),
                             clock.minute());
}

QString recordedBy(const Given &given)
{
    return given.isSet(QStringLiteral("by")) ? given.value(QStringLiteral("by")) : systemUserName();
}

} // namespace vorla::cli
