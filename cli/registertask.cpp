#include "registertask.h"

#include "bookerror.h"
#include "bookreport.h"
#include "command.h"
#include "localenumbers.h"
#include "readingerror.h"
#include "register.h"
#include "registerpath.h"
#include "tankreport.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>

namespace vorla::cli {

namespace {

const LocaleNumbers &scriptNumbers()
{
    static const LocaleNumbers numbers{QLocale::c()};
    return numbers;
}

QString dashed(const QString &name)
{
    return QStringLiteral("--") + name;
}

double numberOption(const Given &given, const QString &name)
{
    const QString text = given.value(name);
    const QString comma = decimalCommaReport(dashed(name), text);
    if (!comma.isEmpty())
        throw Refusal{comma};
    double value = 0;
    try {
        value = scriptNumbers().read(text);
    } catch (const CalculationError &) {
        throw Refusal{QStringLiteral("%1 \"%2\" bukan angka.").arg(dashed(name), text)};
    }
    if (!std::isfinite(value))
        throw Refusal{QStringLiteral("%1 \"%2\" bukan angka.").arg(dashed(name), text)};
    return value;
}

} // namespace

double quantityOption(const Given &given, const QString &name)
{
    const double value = numberOption(given, name);
    if (value < 0)
        throw Refusal{QStringLiteral("%1 tidak boleh negatif (%2).").arg(dashed(name), given.value(name))};
    return value;
}

std::optional<double> optionalQuantity(const Given &given, const QString &name)
{
    if (!given.isSet(name))
        return std::nullopt;
    return quantityOption(given, name);
}

std::optional<double> optionalNumber(const Given &given, const QString &name)
{
    if (!given.isSet(name))
        return std::nullopt;
    return numberOption(given, name);
}

std::optional<QDate> optionalDate(const Given &given, const QString &name)
{
    if (!given.isSet(name))
        return std::nullopt;
    const QString text = given.value(name).trimmed();
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!pattern.match(text).hasMatch() || !date.isValid())
        throw Refusal{QStringLiteral("%1 \"%2\": tulis tanggal sebagai YYYY-MM-DD, mis. 2026-06-10.")
                          .arg(dashed(name), given.value(name))};
    return date;
}

QDateTime LocalTime::in(const QTimeZone &zone) const
{
    const QDateTime instant(date, time, zone);
    if (!instant.isValid() || instant.time() != time)
        throw RecordRefused(RecordRefused::Reason::InvalidValue,
                            QStringLiteral("Waktu %1 %2 tidak ada di zona %3 (jam berganti).")
                                .arg(date.toString(Qt::ISODate), time.toString(QStringLiteral("HH:mm")),
                                     QString::fromUtf8(zone.id())));
    return instant;
}

std::optional<LocalTime> optionalLocalTime(const Given &given, const QString &name)
{
    if (!given.isSet(name))
        return std::nullopt;
    const QString text = given.value(name).trimmed();
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})[ T](\\d{2}:\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    const QDate date = match.hasMatch() ? QDate::fromString(match.captured(1), Qt::ISODate) : QDate();
    const QTime time = match.hasMatch() ? QTime::fromString(match.captured(2), QStringLiteral("HH:mm")) : QTime();
    if (!date.isValid() || !time.isValid())
        throw Refusal{QStringLiteral("%1 \"%2\": tulis waktu sebagai \"YYYY-MM-DD HH:MM\", mis. \"2026-06-10 07:30\".")
                          .arg(dashed(name), given.value(name))};
    return LocalTime{date, time};
}

QString byOption(const Given &given)
{
    return given.isSet(QStringLiteral("by")) ? given.value(QStringLiteral("by")) : systemUserName();
}

void requireCorrectionPair(const Given &given)
{
    const bool replaces = given.isSet(QStringLiteral("replaces"));
    const bool reason = given.isSet(QStringLiteral("reason"));
    if (replaces && (!reason || given.value(QStringLiteral("reason")).trimmed().isEmpty()))
        throw Refusal{QStringLiteral("--replaces memerlukan --reason: sebutkan alasan koreksi.")};
    if (reason && !replaces)
        throw Refusal{QStringLiteral("--reason hanya berlaku bersama --replaces ID.")};
}

QList<Option> correctionOptions()
{
    return {
        {QStringLiteral("replaces"), QStringLiteral("ID"),
         QStringLiteral("Koreksi: catatan ini menggantikan catatan ID, pada hari catatan itu.")},
        {QStringLiteral("reason"), QStringLiteral("TEXT"), QStringLiteral("Alasan koreksi; wajib bersama --replaces.")},
        {QStringLiteral("by"), QStringLiteral("NAME"),
         QStringLiteral("Siapa yang mencatat. Bawaan: nama login pengguna.")},
    };
}

int onRegister(const QString &database, Access access, const std::function<int(Register &reg)> &work)
{
    try {
        Register reg(resolveRegisterPath(database), access);
        return work(reg);
    } catch (const RegisterError &error) {
        printRefusal(error.message());
        return Failed;
    } catch (const RecordRefused &refused) {
        printRefusal(refused.message());
    } catch (const ReadingError &error) {
        printRefusal(readingErrorText(error, scriptNumbers()));
    } catch (const TankInputError &error) {
        printRefusal(tankInputReport(error, scriptNumbers()));
    } catch (const BookError &error) {
        printRefusal(bookErrorReport(error, scriptNumbers()));
    } catch (const Refusal &refused) {
        printRefusal(refused.line);
    }
    return Refused;
}

void printLine(const QString &line)
{
    std::fprintf(stdout, "%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

void printRefusal(const QString &line)
{
    std::fprintf(stderr, "vorla: %s\n", qUtf8Printable(line));
}

} // namespace vorla::cli
