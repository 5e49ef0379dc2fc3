/*
 * Imports a tank's official calibration table from a CSV file into the register and reports how it
 * compares with the tank's geometry. tankOfficialVerb() declares the verb, and interpretOfficial()
 * checks the certificate's dates at once, then returns a task that runs on the open register. The
 * task finds the tank, reads and parses the file, and imports the rows after all of that has
 * succeeded, so an unreadable or malformed file changes nothing. The comparison and the expiry
 * warnings come after the import and do not undo it.
 */
#include "officialcommand.h"

#include "command.h"
#include "localenumbers.h"
#include "officialtable.h"
#include "optionvalues.h"
#include "register.h"
#include "registerpath.h"
#include "registertask.h"
#include "tankmodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorla::cli {

namespace {

// A certificate's table has a row a centimetre or so: a file far larger is not one.
constexpr qint64 LargestFile = 16 * 1024 * 1024;

// The file's bytes, or why it cannot be read, in words that fit after "tidak dapat dibaca: ".
QString readTableFile(const QString &path, QByteArray &bytes)
{
    // A missing path and a folder are told apart before opening, so that each gets plain words of
    // its own in place of the system's error text.
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("berkas itu tidak ada");
    if (info.isDir())
        return QStringLiteral("itu sebuah folder, bukan berkas");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.error() == QFileDevice::PermissionsError ? QStringLiteral("tidak ada izin membaca")
                                                             : file.errorString();
    // Asks for one byte more than the limit: a file of exactly 16777216 bytes passes, and a larger
    // one shows itself by the extra byte without being read whole. Counting the bytes read also
    // bounds a source that reports no size.
    bytes = file.read(LargestFile + 1);
    if (bytes.size() > LargestFile)
        return QStringLiteral("lebih dari 16 MiB, terlalu besar untuk tabel tera");
    // A failed read can return few bytes or none, just as a short file does, so the error state is
    // what tells them apart.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QString();
}

// Carries the stick readings and litres over in the table's order, into the row type that the
// register stores.
QList<OfficialRow> rowsOf(const OfficialTable &table)
{
    QList<OfficialRow> rows;
    rows.reserve(table.rows().size());
    for (const OfficialTable::Row &row : table.rows())
        rows.append({row.stick, row.litres});
    return rows;
}

Command interpretOfficial(const Given &given)
{
    const QString code = given.positionals().at(0);
    const QString path = given.positionals().at(1);
    OfficialTableInfo info;
    info.certificate = given.value(QStringLiteral("certificate")).trimmed();
    info.office = given.value(QStringLiteral("office")).trimmed();
    if (given.isSet(QStringLiteral("issued")))
        info.issued = optionDate(given, QStringLiteral("issued"));
    if (given.isSet(QStringLiteral("valid-until")))
        info.validUntil = optionDate(given, QStringLiteral("valid-until"));
    // Both dates are optional, and an unset QDate sorts before every valid one. Without the
    // validity tests, --issued alone would be refused. Equal dates pass, as for a table valid on a
    // single day.
    if (info.issued.isValid() && info.validUntil.isValid() && info.validUntil < info.issued)
        throw Refusal{QStringLiteral("--valid-until %1 sebelum --issued %2.")
                          .arg(info.validUntil.toString(Qt::ISODate), info.issued.toString(Qt::ISODate))};
    const QString site = given.site();
    // The task runs after this function has returned, so it captures its values by copy.
    return Command::run(registerTask(given, RegisterUse::Existing, [code, path, info, site](Register &reg) {
        const Tank tank = reg.tank(site, code);
        QByteArray bytes;
        const QString unreadable = readTableFile(path, bytes);
        if (!unreadable.isEmpty()) {
            printError(QStringLiteral("berkas \"%1\" tidak dapat dibaca: %2.")
                           .arg(QDir::toNativeSeparators(path), unreadable));
            return Failed;
        }
        // The table is built inside a lambda called on the spot, so that it can be initialised
        // from within a try block. A parsing error becomes a refusal that names the file, before
        // anything is stored.
        OfficialTable table = [&] {
            try {
                return OfficialTable::fromCsv(bytes);
            } catch (const OfficialTableError &error) {
                throw Refusal{QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), officialTableErrorText(error))};
            }
        }();
        const OfficialTableRecord record = reg.importOfficialTable(tank, info, rowsOf(table), systemUserName());
        // The expiry tests further down ask the table itself, so it is given the certificate's
        // details that came from the options.
        table.setCertificate({info.certificate, info.office, info.issued, info.validUntil});

        const LocaleNumbers numbers{QLocale()};
        // The first and last rows supply the litres for the lowest and highest stick readings,
        // which relies on rows that are in ascending order and not empty.
        printLine(QStringLiteral("Tabel tera tangki %1 diimpor: %2 baris, bacaan tongkat %3 sampai %4 cm, %5 sampai %6 L.")
                      .arg(tank.code)
                      .arg(record.rows.size())
                      .arg(numbers.write(table.lowestStick()), numbers.write(table.highestStick()),
                           numbers.writeFixed(table.rows().constFirst().litres, 1),
                           numbers.writeFixed(table.rows().constLast().litres, 1)));
        printLine(QStringLiteral("ID tabel tera: %1").arg(record.id));
        // What the geometry gives against it: a check on the tank's dimensions, or on the table.
        const TankModel model = buildTank(tank.settings.inputs);
        // No line is printed when there is no difference to report. A large one is shown and not
        // judged, since either side may be the wrong one.
        if (const auto largest = table.largestDifference(model, tank.settings.dipPlate))
            printLine(QStringLiteral("Selisih terbesar geometri − tabel tera: %1 L (%2 % kapasitas) pada bacaan %3 cm.")
                          .arg(numbers.writeFixed(largest->litres, 1), numbers.writeFixed(largest->percentOfCapacity, 2),
                               numbers.write(largest->stick)));
        // Validity is counted in the site's own days. At 18:00 UTC on 30 June, a site at UTC+7 is
        // already at 01:00 on 1 July, so today is 1 July.
        const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(reg.siteOf(tank).zone()).date();
        // Expiry is tested first so that one warning at most appears. For a table still valid, the
        // days left run from today: from 1 June to 11 June is 10. Neither case changes the exit
        // status.
        if (table.isExpired(today))
            printWarning(QStringLiteral("tabel tera ini kedaluwarsa sejak %1; tetap dipakai sampai tabel baru diimpor.")
                             .arg(info.validUntil.toString(Qt::ISODate)));
        else if (table.expiresWithin(today))
            printWarning(QStringLiteral("tabel tera ini berlaku sampai %1, %2 hari lagi.")
                             .arg(info.validUntil.toString(Qt::ISODate))
                             .arg(today.daysTo(info.validUntil)));
        return 0;
    }));
}

} // namespace

Verb tankOfficialVerb()
{
    Verb verb;
    verb.words = {QStringLiteral("tank"), QStringLiteral("official")};
    verb.usage = QStringLiteral("tank official CODE FILE [--certificate TEXT] [--office TEXT] [--issued YYYY-MM-DD] "
                                "[--valid-until YYYY-MM-DD]");
    verb.summary = QStringLiteral("Impor tabel tera tangki dari CSV bacaan tongkat (cm dari meja ukur) dan liter; tabel "
                                  "terbaru yang berlaku.");
    verb.options = {
        {QStringLiteral("certificate"), QStringLiteral("TEXT"), QStringLiteral("Nomor sertifikat tera.")},
        {QStringLiteral("office"), QStringLiteral("TEXT"), QStringLiteral("Kantor metrologi yang menerbitkannya.")},
        {QStringLiteral("issued"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Tanggal terbit.")},
        {QStringLiteral("valid-until"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Hari terakhir berlakunya.")},
    };
    verb.takesDatabase = true;
    verb.takesSite = true;
    // The order matters: interpretOfficial() reads the code at position 0 and the file at position
    // 1, and relies on both being present.
    verb.positionals = {QStringLiteral("CODE"), QStringLiteral("FILE")};
    verb.interpret = interpretOfficial;
    return verb;
}

} // namespace vorla::cli
