/*
 * Keeps tanks, official tables, readings, sales, deliveries and closed days in a SQLite file to
 * which rows are added, each linked by hash to the one before it in its site. Opening inspects the
 * file and creates or upgrades its schema. A recording method checks its input, then, inside
 * write(), checks it against the file and passes the fields to insertRecord(), which numbers and
 * hashes the row. Reading methods go through the select helpers, and read() gives several queries
 * one snapshot. Refusals are thrown as RecordRefused, failures of the file as RegisterError, and
 * either one rolls back a running write.
 */
#include "register.h"

#include "registerpath.h"
#include "sqlscript.h"
#include "tankreport.h"
#include "localenumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace vorla {

namespace {

using Reason = RecordRefused::Reason;

// SQLite's primary result codes, which Qt's driver gives as the native error code
// (extended codes carry the primary one in their low byte).
enum SqliteCode {
    SqlitePerm = 3,
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteReadOnly = 8,
    SqliteIoErr = 10,
    SqliteCorrupt = 11,
    SqliteFull = 13,
    SqliteCantOpen = 14,
    SqliteAuth = 23,
    SqliteNotADb = 26,
};

int primaryCode(const QSqlError &error)
{
    // An extended code such as 266 becomes 10, the primary I/O error. An error without a numeric
    // code gives -1, which matches no case in fail() and so ends there as Failed with the driver's
    // own text.
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// ISO 8601 in UTC, always of one width, so that the text sorts as the time does.
QString utcText(const QDateTime &time)
{
    // Gives, for example, 2024-03-05T07:08:09.040Z, 24 characters. The queries compare stands_at
    // as text, and parseUtc() reads each part at a fixed offset, so the two functions must change
    // together, and rows already stored would need the same form.
    const QDateTime utc = time.toUTC();
    const QDate date = utc.date();
    const QTime clock = utc.time();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", date.year(), date.month(), date.day(),
                             clock.hour(), clock.minute(), clock.second(), clock.msec());
}

QDateTime parseUtc(const QVariant &value)
{
    const QString text = value.toString();
    if (text.size() < 24)
        return QDateTime();
    const auto number = [&text](int from, int length) { return QStringView(text).mid(from, length).toInt(); };
    return QDateTime(QDate(number(0, 4), number(5, 2), number(8, 2)),
                     QTime(number(11, 2), number(14, 2), number(17, 2), number(20, 3)), QTimeZone::utc());
}

QString dateText(QDate date)
{
    // Zero padding makes the text sort as the dates do, 2024-09-30 before 2024-10-01, which the
    // day ranges in the queries for sales and day closes depend on.
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QDate parseDate(const QVariant &value)
{
    return value.isNull() ? QDate() : QDate::fromString(value.toString(), Qt::ISODate);
}

QDateTime nowUtc()
{
    return QDateTime::currentDateTimeUtc();
}

QVariant real(double value)
{
    return QVariant(value);
}

QVariant realOrNull(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant integer(qint64 value)
{
    return QVariant(qlonglong(value));
}

QVariant integerOrNull(const std::optional<int> &value)
{
    return value ? QVariant(qlonglong(*value)) : QVariant();
}

// A text column that must hold a value: an empty text stays text, not NULL.
QVariant text(const QString &value)
{
    // insertRecord() leaves out a column whose value is a null QString, so a null name is turned
    // into an empty one to keep the column in the statement.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant textOrNull(const QString &value)
{
    // Here an empty text does become NULL, so it is left out of both the INSERT and the hashed
    // content; on reading it comes back as an empty text again.
    return value.isEmpty() ? QVariant() : QVariant(value);
}

QVariant dateOrNull(QDate date)
{
    return date.isValid() ? QVariant(dateText(date)) : QVariant();
}

std::optional<double> optionalReal(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

std::optional<int> optionalInt(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toInt();
}

// Callers go on to dereference what they have just tested, as in site() and tank(), so it has to
// leave by throwing; write() then rolls back what the refused record had already inserted.
[[noreturn]] void refuse(Reason reason, const QString &message)
{
    throw RecordRefused(reason, message);
}

// A correction replaces an entry of its own tank, and only the newest of its line.
template <typename Record>
void requireCorrectable(const Record &old, const vorla::Tank &now, const QString &noun)
{
    // replacedBy is the id of the entry whose `replaces` names this one, found by the self join in
    // the select strings. Allowing a single successor keeps corrections in one line, A replaced by
    // B and B by C; a second correction of A would make that join return A twice.
    if (old.tankId != now.id)
        refuse(Reason::CorrectionOfOtherTank, QStringLiteral("%1 %2 milik tangki lain, bukan %3.").arg(noun, old.id, now.code));
    if (!old.replacedBy.isEmpty())
        refuse(Reason::AlreadyReplaced,
               QStringLiteral("%1 %2 sudah diganti oleh %3; koreksi yang terbaru.").arg(noun, old.id, old.replacedBy));
}

QString litres(double value)
{
    return QString::number(value, 'f', 1);
}

void requireText(const QString &value, const QString &what)
{
    // Half a surrogate pair has no UTF-8 form, and the row's hash is taken over UTF-8, so the text
    // hashed could differ from the text stored. A zero character is refused as well.
    if (!QStringView(value).isValidUtf16() || value.contains(QChar(0)))
        refuse(Reason::InvalidValue, QStringLiteral("%1 memuat karakter yang tidak sah.").arg(what));
}

QString requireName(const QString &by)
{
    requireText(by, QStringLiteral("Nama pencatat"));
    const QString name = by.trimmed();
    if (name.isEmpty())
        refuse(Reason::NameMissing, QStringLiteral("Nama pencatat kosong; sebutkan siapa yang mencatat."));
    return name;
}

QString requireCode(const QString &code, const QString &what)
{
    requireText(code, what);
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        refuse(Reason::InvalidValue, QStringLiteral("%1 kosong.").arg(what));
    return trimmed;
}

void requireFinite(double value, const QString &what)
{
    // SQLite stores NaN as NULL, so a row hashed with it would read back without the column and
    // fail its check. Infinity is refused too.
    if (!std::isfinite(value))
        refuse(Reason::InvalidValue, QStringLiteral("%1 bukan angka.").arg(what));
}

void requireFinite(const std::optional<double> &value, const QString &what)
{
    if (value)
        requireFinite(*value, what);
}

void requireNotNegative(double value, const QString &what)
{
    // Finiteness comes first: NaN < 0 is false, so NaN would pass the comparison below.
    requireFinite(value, what);
    if (value < 0)
        refuse(Reason::InvalidValue, QStringLiteral("%1 tidak boleh negatif.").arg(what));
}

void requirePositive(const std::optional<double> &value, const QString &what)
{
    if (!value)
        return;
    requireFinite(*value, what);
    if (*value <= 0)
        refuse(Reason::InvalidValue, QStringLiteral("%1 harus lebih dari 0.").arg(what));
}

void requireCorrectionPair(const QString &replaces, const QString &reason)
{
    // Either both are given or neither. A reason of blanks counts as none, so "  " without an
    // entry to replace passes, and insertReading() and recordSale() then store no reason.
    requireText(reason, QStringLiteral("Alasan koreksi"));
    if (!replaces.isEmpty() && reason.trimmed().isEmpty())
        refuse(Reason::ReasonMissing, QStringLiteral("Koreksi perlu alasan; sebutkan mengapa catatan %1 diganti.")
                                          .arg(replaces));
    if (replaces.isEmpty() && !reason.trimmed().isEmpty())
        refuse(Reason::InvalidValue, QStringLiteral("Alasan hanya untuk koreksi, bersama catatan yang diganti."));
}

QString readingRoleName(ReadingRole role)
{
    // Standalone falls through to a null QString. insertReading() adds no role for it, so its
    // column stays out of the row, and readingRoleFrom() turns the empty text it reads back into
    // Standalone.
    switch (role) {
    case ReadingRole::Standalone: break;
    case ReadingRole::DeliveryBefore: return QStringLiteral("delivery-before");
    case ReadingRole::DeliveryAfter: return QStringLiteral("delivery-after");
    }
    return QString();
}

ReadingRole readingRoleFrom(const QString &name)
{
    if (name == QLatin1String("delivery-before"))
        return ReadingRole::DeliveryBefore;
    if (name == QLatin1String("delivery-after"))
        return ReadingRole::DeliveryAfter;
    return ReadingRole::Standalone;
}

LitresBasis litresBasisFrom(const QString &name)
{
    return name == QLatin1String("liter15") ? LitresBasis::Litres15 : LitresBasis::Observed;
}

void validateReading(const ReadingInput &input, const RecordedResults &result)
{
    // Checks the form of the results and recomputes none of them, so the caller must pass results
    // that belong to this very input. Optional results may be absent, but those present must be
    // finite.
    if (!isReadingKind(input.kind))
        refuse(Reason::InvalidValue,
               QStringLiteral("Jenis bacaan %1 tidak dikenal; celup, ullage atau sensor.").arg(input.kind));
    requireFinite(input.reading, QStringLiteral("Bacaan"));
    requireFinite(input.waterCut, QStringLiteral("Potongan air"));
    requireFinite(input.temperature, QStringLiteral("Suhu"));
    requirePositive(input.density, QStringLiteral("Densitas"));
    requireFinite(input.densityAt, QStringLiteral("Suhu densitas"));
    requireText(result.method, QStringLiteral("Versi metode"));
    if (result.method.trimmed().isEmpty())
        refuse(Reason::InvalidValue, QStringLiteral("Versi metode hitungan kosong."));
    if (result.edition && *result.edition != 1980 && *result.edition != 2004)
        refuse(Reason::InvalidValue, QStringLiteral("Edisi koreksi %1 tidak dikenal; 1980 atau 2004.")
                                         .arg(*result.edition));
    for (const double value : {result.height, result.gross, result.water, result.net, result.percentFull,
                               result.spaceLeft})
        requireFinite(value, QStringLiteral("Hasil bacaan"));
    for (const auto &value : {result.density15, result.vcf, result.net15, result.massVacuum, result.massAir})
        requireFinite(value, QStringLiteral("Hasil bacaan"));
}

void validateTank(const TankSettings &settings)
{
    // The tank built here is thrown away; the call is made for the exception with which
    // buildTank() rejects a geometry. The C locale fixes how numbers are written in the message,
    // whatever the user's settings.
    try {
        buildTank(settings.inputs);
    } catch (const TankInputError &error) {
        refuse(Reason::InvalidValue, tankInputReport(error, LocaleNumbers(QLocale::c())));
    }
    requireText(settings.inputs.name, QStringLiteral("Nama tangki"));
    requireText(settings.product, QStringLiteral("Produk"));
    requireNotNegative(settings.dipPlate, QStringLiteral("Tinggi meja ukur"));
    requirePositive(settings.referenceHeight, QStringLiteral("Tinggi acuan"));
    requirePositive(settings.sensorZero, QStringLiteral("Titik nol sensor"));
    requireNotNegative(settings.deadZone, QStringLiteral("Zona mati sensor"));
    requirePositive(settings.density15, QStringLiteral("Densitas 15 °C"));
    // The finite check has to precede the range: NaN is neither <= 0 nor > 100 and would slip
    // through. 100 itself is allowed, 0 is not.
    const double safeFill = settings.inputs.safeFill;
    requireFinite(safeFill, QStringLiteral("Batas isi aman"));
    if (safeFill <= 0 || safeFill > 100)
        refuse(Reason::InvalidValue, QStringLiteral("Batas isi aman harus lebih dari 0 dan paling banyak 100 %."));
}

QString officialRowsText(const QList<OfficialRow> &rows)
{
    // Writes rows such as [[0,0],[10.5,1234]]. canonicalNumber() gives digits that read back as
    // the same double, so nothing is lost between this and parseOfficialRows(). Keeping the whole
    // table in one column puts it under the hash of a single row.
    QByteArray text = "[";
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0)
            text += ',';
        text += '[' + canonicalNumber(rows[i].stick) + ',' + canonicalNumber(rows[i].litres) + ']';
    }
    text += ']';
    return QString::fromLatin1(text);
}

QList<OfficialRow> parseOfficialRows(const QString &text)
{
    QList<OfficialRow> rows;
    // Text that is not a JSON array gives an empty list rather than an error, a case tankList()
    // handles by showing a capacity of 0.
    const QJsonArray array = QJsonDocument::fromJson(text.toUtf8()).array();
    rows.reserve(array.size());
    for (const QJsonValue &pair : array) {
        const QJsonArray values = pair.toArray();
        rows.append({values.at(0).toDouble(), values.at(1).toDouble()});
    }
    return rows;
}

EndStyle endStyleFrom(const QString &option)
{
    // The option texts are the stored form of the style, written by insertTankVersion(). A text
    // that no style has reads as HalfSphere, so renaming an option would make older rows read as
    // that shape.
    for (const EndStyleInfo &info : endStyles()) {
        if (option == QLatin1String(info.option))
            return info.style;
    }
    return EndStyle::HalfSphere;
}

QString systemTimeZone()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    return id.isEmpty() || !QTimeZone(id).isValid() ? QStringLiteral("UTC") : QString::fromUtf8(id);
}

// The recorded tables of each schema version, in the order the steps made them.
const QStringList &tablesOfVersion1()
{
    // chainHead() and check() look only in the tables listed here and in the next function. A
    // recorded table missing from both would have its rows overlooked: a later row could be given
    // a number already used, and the check would meet a gap.
    static const QStringList tables = {
        QStringLiteral("sites"),         QStringLiteral("site_versions"),   QStringLiteral("tanks"),
        QStringLiteral("tank_versions"), QStringLiteral("official_tables"), QStringLiteral("readings"),
    };
    return tables;
}

const QStringList &tablesOfVersion2()
{
    static const QStringList tables = {QStringLiteral("sales"), QStringLiteral("deliveries"),
                                       QStringLiteral("day_closes")};
    return tables;
}

QString schemaStep(int version)
{
    // A version without a script gives a null name; applySteps() then cannot open it and throws,
    // so raising the schema version needs a case here and a script that sets user_version.
    switch (version) {
    case 1: return QStringLiteral(":/register/schema/0001-register.sql");
    case 2: return QStringLiteral(":/register/schema/0002-stock-book.sql");
    }
    return QString();
}

// siteFromRow() reads these by position: 0 to 7 from this text, 8 to 11 from the second, which is
// added just for a schema that has those columns. A new column belongs at the end, with its number
// there.
const QString siteColumnsV1 = QStringLiteral(
    "s.id, s.code, v.id, v.version, v.correction, v.time_zone, v.recorded_at, v.recorded_by");
const QString siteColumnsV2 = QStringLiteral(
    ", v.month_limit_percent, v.month_limit_litres, v.delivery_tolerance, v.day_start");

// The text ends in WHERE, so a caller has to append at least one condition. Joined with the
// versions, a tank gives one row per version; to get the current one a caller adds an order with
// LIMIT 1 or compares with MAX(version).
const QString tankSelect = QStringLiteral(
    "SELECT t.id, t.site_id, t.code, v.id, v.version, v.name, v.product, v.length, v.radius, v.ends, "
    "v.end_depth, v.crown_radius, v.knuckle_radius, v.tilt_kind, v.tilt, v.dip_at, v.wall, v.dip_plate, "
    "v.reference_height, v.sensor_zero, v.dead_zone, v.safe_fill, v.density15, v.retired, v.recorded_at, "
    "v.recorded_by FROM tanks t JOIN tank_versions v ON v.tank_id = t.id WHERE ");

// The left join finds the correction that names this reading, giving its id or NULL in column 30,
// and keeps readings that have none. %1 takes the role as column 31 where the schema has it, and
// must be filled with an empty text where it has not.
const QString readingSelect = QStringLiteral(
    "SELECT r.id, r.site_id, r.tank_id, t.code, r.tank_version_id, r.official_table_id, r.stands_at, "
    "r.entered_at, r.taken_by, r.kind, r.reading, r.water_cut, r.temperature, r.density, r.density_at, "
    "r.method, r.edition, r.height, r.gross, r.water, r.net, r.density15, r.vcf, r.net15, r.mass_vacuum, "
    "r.mass_air, r.percent_full, r.space_to_safe_fill, r.replaces, r.reason, c.id%1 "
    "FROM readings r JOIN tanks t ON t.id = r.tank_id LEFT JOIN readings c ON c.replaces = r.id WHERE ");

const QString saleSelect = QStringLiteral(
    "SELECT s.id, s.site_id, s.tank_id, s.day, s.metered, s.pump_test, s.entered_at, s.entered_by, "
    "s.replaces, s.reason, c.id FROM sales s LEFT JOIN sales c ON c.replaces = s.id WHERE ");

// compared_note and tolerance_litres stand after the correction's id, as columns 25 and 26, so
// selectDeliveries() does not meet the columns in the order of the fields. Inserting one in the
// middle would shift the numbers after it there.
const QString deliverySelect = QStringLiteral(
    "SELECT d.id, d.site_id, d.tank_id, d.stands_at, d.entered_at, d.entered_by, d.note_number, d.supplier, "
    "d.note_litres, d.note_litres15, d.note_density, d.before_reading_id, d.after_reading_id, d.sold_during, "
    "d.stock_density15, d.received, d.compared, d.difference, d.difference_percent, d.tolerance_percent, "
    "d.within_tolerance, d.density_after, d.replaces, d.reason, c.id, d.compared_note, d.tolerance_litres "
    "FROM deliveries d LEFT JOIN deliveries c ON c.replaces = d.id WHERE ");

} // namespace

// A query's rows, read one at a time; the statement is reset when they go out of scope,
// so that no read stays open and holds the file's old snapshot.
class Register::Rows
{
public:
    // Keeps references alone: the statement belongs to the cache in prepared(). Two live Rows must
    // not come from the same SQL text, since running it again binds and restarts the very
    // statement the first is still reading.
    Rows(const Register &owner, QSqlQuery &query) : m_owner(owner), m_query(query) {}
    ~Rows() { m_query.finish(); }
    // A copy's destructor would finish the statement under the other one. select() can still
    // return a Rows by value, as C++17 builds it directly in the caller.
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;

    bool next()
    {
        if (m_query.next())
            return true;
        // QSqlQuery::next() returns false both at the end and on an error, so the error is asked
        // for; otherwise a damaged file would look like a shorter list.
        if (m_query.lastError().isValid())
            m_owner.fail(m_query.lastError());
        return false;
    }
    QVariant operator[](int column) const { return m_query.value(column); }

private:
    const Register &m_owner;
    QSqlQuery &m_query;
};

Register::Register(const QString &path, Access access, const RegisterOptions &options)
    : m_path(QFileInfo(path).absoluteFilePath()), m_access(access), m_options(options)
{
    // When a constructor throws, the destructor does not run, so the connection is removed here,
    // or it would stay registered with Qt under its name.
    try {
        open();
    } catch (...) {
        disconnect();
        throw;
    }
}

void Register::open()
{
    const Access access = m_access;
    const RegisterOptions &options = m_options;
    // 0 or less asks for the newest schema, and a value above what this program knows is cut down
    // to it. 1 keeps a register without the stock book's tables, and makes a file of version 2
    // count as too new.
    const int target = options.schemaVersion > 0 ? std::min(options.schemaVersion, SchemaVersion) : SchemaVersion;
    const QFileInfo info(m_path);
    if (info.isDir())
        throw RegisterError(RegisterError::Kind::CannotOpen, m_path, QStringLiteral("itu sebuah folder"));

    FileState state;
    // The first look goes through a read-only connection, so that a file of another program, or
    // one of a newer version, is refused before the switch to WAL writes to it. A missing or
    // zero-byte file is not opened and leaves `state` as it was made.
    if (info.exists() && info.size() > 0) {
        m_db = connect(true);
        state = inspect();
        if (state.version > target)
            throw RegisterError(RegisterError::Kind::NewerVersion, m_path, QString::number(state.version));
    }
    if (access == Access::ReadOnly) {
        if (state.empty)
            throw RegisterError(RegisterError::Kind::Missing, m_path);
        if (state.version < target) {
            // An older file is upgraded once, through a connection that may write.
            disconnect();
            // fail() and write() look at m_access, so it has to match the connection while the
            // upgrade runs, and it is set back before the read-only one is opened. If a step
            // throws, the constructor fails and the value no longer matters.
            m_access = Access::ReadWrite;
            m_db = connect(false);
            configureForWriting();
            createOrUpgrade(target);
            disconnect();
            m_access = Access::ReadOnly;
            m_db = connect(true);
        }
        m_schemaVersion = inspect().version;
        return;
    }
    disconnect();
    if (state.empty) {
        // The program's own data folder is made on first use; any other folder must exist.
        const QString folder = info.absolutePath();
        if (folder == QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            QDir().mkpath(folder);
    }
    m_db = connect(false);
    configureForWriting();
    createOrUpgrade(target);
}

Register::~Register()
{
    disconnect();
}

QSqlDatabase Register::connect(bool readOnly)
{
    // Qt keeps connections in one table by name for the whole process, so a fresh id lets several
    // registers, or the same one reopened, be open side by side.
    m_connectionName = QStringLiteral("vorla-register-") + newId();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!db.isValid()) {
        // The handle is emptied before removeDatabase(), which expects no QSqlDatabase to refer to
        // the connection any more; the same order is kept in the failure below and in
        // disconnect().
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
        throw RegisterError(RegisterError::Kind::CannotOpen, m_path,
                            QStringLiteral("pemacu SQLite Qt (QSQLITE) tidak terpasang"));
    }
    db.setDatabaseName(m_path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_options.busyTimeoutMs);
    if (readOnly)
        options += QLatin1String(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
        fail(error);
    }
    return db;
}

void Register::disconnect()
{
    // The cached statements hold on to the connection, so they go first, then the handle, then the
    // name. An empty name means there is nothing open; that lets open(), the constructor's catch
    // and the destructor call this without asking.
    m_statements.clear();
    if (m_connectionName.isEmpty())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

Register::FileState Register::inspect() const
{
    // The header's marks and the schema's size; a file that is not SQLite fails here.
    QSqlQuery query(m_db);
    // Runs a statement that gives one number. SQLite does not read the file when it is opened, so
    // a file of another kind shows itself here; it is then called not a register, whereas the same
    // code in fail(), once the file has been accepted, means damage.
    const auto value = [&](const QString &sql) {
        if (!query.exec(sql) || !query.next()) {
            const QSqlError error = query.lastError();
            if (primaryCode(error) == SqliteNotADb)
                throw RegisterError(RegisterError::Kind::NotARegister, m_path);
            fail(error);
        }
        const qint64 result = query.value(0).toLongLong();
        query.finish();
        return result;
    };
    const qint64 applicationId = value(QStringLiteral("PRAGMA application_id"));
    const qint64 version = value(QStringLiteral("PRAGMA user_version"));
    const qint64 objects = value(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // Zero marks and an empty schema are what a database has before anything is made in it, so it
    // may be filled. With objects but no mark it belongs to something else and is refused below.
    if (applicationId == 0 && version == 0 && objects == 0)
        return FileState{true, 0};
    if (applicationId != ApplicationId || version < 1)
        throw RegisterError(RegisterError::Kind::NotARegister, m_path);
    return FileState{false, int(version)};
}

void Register::configureForWriting()
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !query.next())
        fail(query.lastError());
    const QString mode = query.value(0).toString();
    query.finish();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw RegisterError(RegisterError::Kind::CannotOpen, m_path,
                            QStringLiteral("jurnal WAL tidak dapat dipakai; simpan register di disk lokal"));
    // A commit is on the disk before it is reported: a power cut loses no reading.
    execute(QStringLiteral("PRAGMA synchronous = FULL"));
    // SQLite has this off by default, for each connection anew, and ignores a change inside a
    // transaction, so it is set before createOrUpgrade() begins one.
    execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

void Register::createOrUpgrade(int target)
{
    FileState state = inspect();
    // A file already up to date ends here, without the write lock and without a copy. This look is
    // made outside a transaction, so it is repeated below once the lock is held.
    if (!state.empty && state.version >= target) {
        m_schemaVersion = state.version;
        return;
    }
    // The copy is taken before BEGIN because SQLite refuses VACUUM inside a transaction. If the
    // upgrade then fails, the copy stays beside the register.
    if (!state.empty)
        m_upgradeCopy = keepUpgradeCopy(state.version);
    execute(QStringLiteral("BEGIN IMMEDIATE"));
    // Set by hand, as write() is not used here: it lets a read() started meanwhile join this
    // transaction instead of beginning its own. Cached chain heads are dropped because another
    // process may have added rows since.
    m_inTransaction = true;
    m_heads.clear();
    try {
        // Another process may have made or upgraded the file since it was looked at.
        state = inspect();
        if (state.version > target)
            throw RegisterError(RegisterError::Kind::NewerVersion, m_path, QString::number(state.version));
        // When another process has already brought the file to the target, no step runs;
        // state.empty is false then too, so no second default site is made.
        applySteps(state.version, target);
        // Set before the first site is written: insertSiteVersion() and recordedTables() choose
        // their columns and tables by it.
        m_schemaVersion = target;
        // A new register starts with one site, made in the same transaction as the tables, so that
        // no other process sees a register without one. The site's row carries its own id as
        // site_id and so opens its own chain with number 1; its first version gets number 2.
        if (state.empty) {
            SiteSettings settings;
            settings.timeZone = systemTimeZone();
            const QString siteId = newId();
            const QDateTime now = nowUtc();
            const QString by = systemUserName();
            insertRecord(QStringLiteral("sites"), {{QStringLiteral("id"), siteId},
                                                   {QStringLiteral("site_id"), siteId},
                                                   {QStringLiteral("code"), defaultSiteCode()},
                                                   {QStringLiteral("recorded_at"), utcText(now)},
                                                   {QStringLiteral("recorded_by"), text(by)}});
            insertSiteVersion(siteId, defaultSiteCode(), 1, settings, by);
        }
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        // The flags go back before the rollback, and the ROLLBACK is run directly, ignoring its
        // result: through execute() its own failure could replace the error being reported.
        m_inTransaction = false;
        m_heads.clear();
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        m_schemaVersion = 0;
        throw;
    }
    m_inTransaction = false;
    m_heads.clear();
    m_statements.clear();
}

void Register::applySteps(int from, int to)
{
    // From 0 to 2 runs steps 1 and 2; from 1 to 2 just the second. They run within the caller's
    // transaction, so a failure in the second undoes the first as well.
    for (int version = from + 1; version <= to; ++version) {
        QFile file(schemaStep(version));
        if (!file.open(QIODevice::ReadOnly))
            throw RegisterError(RegisterError::Kind::Failed, m_path,
                                QStringLiteral("langkah skema %1 tidak ada").arg(version));
        for (const QString &statement : splitSqlStatements(QString::fromUtf8(file.readAll())))
            execute(statement);
        QSqlQuery query(m_db);
        // Each script has to set user_version itself. Reading it back catches a script that does
        // not, which would otherwise be applied a second time at the next opening.
        if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
            fail(query.lastError());
        if (query.value(0).toInt() != version)
            throw RegisterError(RegisterError::Kind::Failed, m_path,
                                QStringLiteral("langkah skema %1 tidak menandai versinya").arg(version));
    }
}

QString Register::keepUpgradeCopy(int oldVersion)
{
    // For a register.db of version 1 the copy is register.db.v1.bak, and if that exists
    // register.db.v1-2.bak, then -3. An earlier copy is kept, and VACUUM INTO would refuse to
    // write over it.
    QString copy = QStringLiteral("%1.v%2.bak").arg(m_path).arg(oldVersion);
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = QStringLiteral("%1.v%2-%3.bak").arg(m_path).arg(oldVersion).arg(n);
    // VACUUM INTO writes what a reader of the database sees, including commits still in the WAL
    // file, which a plain copy of the file would miss.
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(copy);
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        QFile::remove(copy);
        // Without its copy the file is not upgraded.
        if (primaryCode(error) == SqliteCantOpen || primaryCode(error) == SqliteReadOnly)
            throw RegisterError(RegisterError::Kind::NoRightToWrite, m_path,
                                QStringLiteral("untuk salinan %1").arg(QDir::toNativeSeparators(copy)));
        fail(error);
    }
    return copy;
}

void Register::fail(const QSqlError &error) const
{
    using Kind = RegisterError::Kind;
    // Every branch throws, so fail() does not return, and callers use it as the end of a path. The
    // kinds are chosen by the primary code; a code without a case keeps SQLite's own text.
    switch (primaryCode(error)) {
    case SqliteCorrupt:
    case SqliteNotADb:
        throw RegisterError(Kind::Damaged, m_path);
    case SqliteFull:
        throw RegisterError(Kind::DiskFull, m_path);
    case SqliteIoErr: {
        // SQLITE_IOERR_READ and SQLITE_IOERR_SHORT_READ; the other I/O errors write.
        const int extended = error.nativeErrorCode().toInt();
        // The extended codes are 266 (10 + 256) and 522 (10 + 512).
        if (extended == (SqliteIoErr | (1 << 8)) || extended == (SqliteIoErr | (2 << 8)))
            throw RegisterError(Kind::ReadFailed, m_path);
        throw RegisterError(Kind::WriteFailed, m_path);
    }
    case SqliteReadOnly:
    case SqlitePerm:
    case SqliteAuth:
        throw RegisterError(Kind::NoRightToWrite, m_path);
    case SqliteCantOpen: {
        // SQLite gives one code for several causes here. In a folder that exists but cannot be
        // written to, it cannot make its journal files, so that case is named apart for a register
        // opened for writing.
        const QFileInfo folder(QFileInfo(m_path).absolutePath());
        if (m_access == Access::ReadWrite && folder.isDir() && !folder.isWritable())
            throw RegisterError(Kind::NoRightToWrite, m_path, QStringLiteral("di foldernya"));
        throw RegisterError(Kind::CannotOpen, m_path);
    }
    case SqliteBusy:
    case SqliteLocked:
        throw RegisterError(Kind::Busy, m_path);
    default:
        throw RegisterError(Kind::Failed, m_path, error.text());
    }
}

QSqlQuery &Register::prepared(const QString &sql) const
{
    // Statements are cached by their exact text, so one whose columns vary, as in insertRecord(),
    // takes an entry per variant. The reference returned points into the cache and lasts until
    // m_statements is cleared.
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            fail(query.lastError());
        found = m_statements.emplace(sql, query).first;
    }
    return found->second;
}

QSqlQuery &Register::run(const QString &sql, const QVariantList &values) const
{
    QSqlQuery &query = prepared(sql);
    // The marks are filled by position, so `values` must match them in number and order; a mark
    // left out would keep the value of the statement's last run.
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        // The error is copied first, as finish() clears it. Finishing resets the statement, which
        // stays in the cache and is used again.
        query.finish();
        fail(error);
    }
    return query;
}

Register::Rows Register::select(const QString &sql, const QVariantList &values) const
{
    return Rows(*this, run(sql, values));
}

void Register::execute(const QString &sql) const
{
    QSqlQuery query(m_db);
    if (!query.exec(sql))
        fail(query.lastError());
}

void Register::write(const std::function<void()> &work)
{
    if (m_access == Access::ReadOnly)
        throw RegisterError(RegisterError::Kind::NoRightToWrite, m_path, QStringLiteral("(dibuka hanya untuk dibaca)"));
    // With a reading and a sale recorded inside recordTogether(), a refused sale that the caller
    // catches leaves the reading in place; uncaught, it goes on to the outer catch and undoes
    // both.
    if (m_writing) {
        // Inside recordTogether(): a savepoint keeps each record whole.
        execute(QStringLiteral("SAVEPOINT record"));
        try {
            work();
            execute(QStringLiteral("RELEASE record"));
        } catch (...) {
            // ROLLBACK TO undoes the rows but leaves the savepoint open, so RELEASE follows to
            // close it.
            QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK TO record"));
            QSqlQuery(m_db).exec(QStringLiteral("RELEASE record"));
            // The cache may hold heads of the rows just undone, and the next record would then be
            // linked to a row that is not there. The next chainHead() reads them again, with the
            // rows of the outer transaction that remain.
            m_heads.clear();
            throw;
        }
        return;
    }
    // IMMEDIATE takes the write lock first: a transaction that reads and then writes
    // could otherwise fail at once when another process writes.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
    // m_inTransaction lets read() join in, m_writing turns a nested write() into a savepoint. Work
    // running under readTogether() must not write: SQLite allows no second BEGIN there.
    m_inTransaction = true;
    m_writing = true;
    // A head read earlier may be out of date; from here until the commit the write lock keeps
    // other processes from adding rows, so it can be cached.
    m_heads.clear();
    try {
        work();
        // The COMMIT stands inside the try, so that a commit that fails, on a full disk for
        // instance, is rolled back and reported like a failure of the work.
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        m_inTransaction = false;
        m_writing = false;
        m_heads.clear();
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    m_inTransaction = false;
    m_writing = false;
    m_heads.clear();
}

void Register::recordTogether(const std::function<void()> &work)
{
    write(work);
}

void Register::readTogether(const std::function<void()> &work) const
{
    read(work);
}

void Register::read(const std::function<void()> &work) const
{
    // Within a running transaction the work simply runs in it, and inside a write() it sees the
    // rows not yet committed. This is what lets tankHistory() call tank(), which calls read()
    // itself.
    if (m_inTransaction) {
        work();
        return;
    }
    // One snapshot for all the queries of an answer.
    execute(QStringLiteral("BEGIN"));
    m_inTransaction = true;
    try {
        work();
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        m_inTransaction = false;
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    m_inTransaction = false;
}

void Register::requireSchema(int version) const
{
    if (m_schemaVersion < version)
        throw RegisterError(RegisterError::Kind::Failed, m_path,
                            QStringLiteral("skema %1 belum memuat catatan ini").arg(m_schemaVersion));
}

QStringList Register::recordedTables() const
{
    QStringList tables = tablesOfVersion1();
    if (m_schemaVersion >= 2)
        tables += tablesOfVersion2();
    return tables;
}

Register::ChainLink Register::chainHead(const QString &siteId)
{
    // The cache is emptied when a write begins and ends, so a head found here was read or set
    // under the write lock of the running one.
    const auto cached = m_heads.constFind(siteId);
    if (cached != m_heads.constEnd())
        return *cached;
    ChainLink link{0, chainStartHash()};
    // A site has a single chain that runs through the rows of its recorded tables, so the head is
    // the greatest seq among the last row of each. With sites at 1, site_versions at 2, tanks at 3
    // and tank_versions at 4, it is the row in tank_versions. A site without rows keeps 0 and the
    // start hash, and its first row gets 1.
    for (const QString &table : recordedTables()) {
        Rows rows = select(QStringLiteral("SELECT seq, hash FROM %1 WHERE site_id = ? ORDER BY seq DESC LIMIT 1")
                               .arg(table),
                           {siteId});
        if (rows.next() && rows[0].toLongLong() > link.seq)
            link = ChainLink{rows[0].toLongLong(), rows[1].toString()};
    }
    m_heads.insert(siteId, link);
    return link;
}

void Register::insertRecord(const QString &table, RecordFields fields)
{
    QString siteId;
    // The chain is chosen by the row's own site_id, so each recorded row has to carry one, the row
    // in `sites` included.
    for (const RecordField &field : std::as_const(fields)) {
        if (field.column == QLatin1String("site_id"))
            siteId = field.value.toString();
    }
    // Right only under the write lock: otherwise two processes could read the same head and both
    // insert the next number.
    const ChainLink head = chainHead(siteId);
    // seq and prev_hash join the fields before the hash is taken, so the hash covers the row's
    // place in the chain as well as its content. The hash is appended after, as it cannot cover
    // itself. With the head at 41, the row gets 42 and carries the hash of 41.
    fields.append({QStringLiteral("seq"), integer(head.seq + 1)});
    fields.append({QStringLiteral("prev_hash"), head.hash});
    const QString hash = recordHash(table, fields);
    fields.append({QStringLiteral("hash"), hash});

    QStringList columns;
    QVariantList values;
    for (const RecordField &field : std::as_const(fields)) {
        // recordContent() leaves out the same values, so what is hashed here and what is read back
        // by check() agree. The column list, and so the statement's text, varies with which values
        // are present.
        if (isStoredNull(field.value))
            continue;
        columns.append(field.column);
        values.append(field.value);
    }
    QStringList marks(columns.size(), QStringLiteral("?"));
    run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QLatin1String(", ")),
                                                             marks.join(QLatin1String(", "))),
        values)
        .finish();
    // Set once the INSERT has succeeded, so the next row of the site in this transaction follows
    // this one without querying the tables again.
    m_heads.insert(siteId, ChainLink{head.seq + 1, hash});
}

// Sites

namespace {

Site siteFromRow(const std::function<QVariant(int)> &column, bool withBook)
{
    Site site;
    site.id = column(0).toString();
    site.code = column(1).toString();
    site.versionId = column(2).toString();
    site.version = column(3).toInt();
    site.settings.correction = column(4).toInt();
    site.settings.timeZone = column(5).toString();
    site.recordedAt = parseUtc(column(6));
    site.recordedBy = column(7).toString();
    if (withBook) {
        // NULL in these columns, as in a version recorded before the upgrade, gives the defaults
        // of SiteSettings. Without the book's columns the query has none of these positions, and
        // the defaults the Site was made with stand.
        const SiteSettings defaults;
        site.settings.monthLimitPercent = optionalReal(column(8)).value_or(defaults.monthLimitPercent);
        site.settings.monthLimitLitres = optionalReal(column(9)).value_or(defaults.monthLimitLitres);
        site.settings.deliveryTolerance = optionalReal(column(10)).value_or(defaults.deliveryTolerance);
        site.settings.dayStart = optionalInt(column(11)).value_or(defaults.dayStart);
    }
    return site;
}

} // namespace

QList<Site> Register::sites() const
{
    // Naming the book's columns in a file of schema 1 would make the statement fail to prepare, so
    // they are added by version. The subquery keeps the highest version of each site.
    const bool withBook = m_schemaVersion >= 2;
    QList<Site> sites;
    Rows rows = select(QStringLiteral("SELECT %1%2 FROM sites s JOIN site_versions v ON v.site_id = s.id "
                                      "WHERE v.version = (SELECT MAX(version) FROM site_versions "
                                      "WHERE site_id = s.id) ORDER BY s.code")
                           .arg(siteColumnsV1, withBook ? siteColumnsV2 : QString()));
    while (rows.next())
        sites.append(siteFromRow([&rows](int i) { return rows[i]; }, withBook));
    return sites;
}

std::optional<Site> Register::findSite(const QString &code) const
{
    const bool withBook = m_schemaVersion >= 2;
    Rows rows = select(QStringLiteral("SELECT %1%2 FROM sites s JOIN site_versions v ON v.site_id = s.id "
                                      "WHERE s.code = ? ORDER BY v.version DESC LIMIT 1")
                           .arg(siteColumnsV1, withBook ? siteColumnsV2 : QString()),
                       {code.trimmed()});
    if (!rows.next())
        return std::nullopt;
    return siteFromRow([&rows](int i) { return rows[i]; }, withBook);
}

Site Register::siteById(const QString &siteId) const
{
    const bool withBook = m_schemaVersion >= 2;
    Rows rows = select(QStringLiteral("SELECT %1%2 FROM sites s JOIN site_versions v ON v.site_id = s.id "
                                      "WHERE s.id = ? ORDER BY v.version DESC LIMIT 1")
                           .arg(siteColumnsV1, withBook ? siteColumnsV2 : QString()),
                       {siteId});
    if (!rows.next())
        refuse(Reason::UnknownSite, QStringLiteral("Lokasi %1 tidak ada.").arg(siteId));
    return siteFromRow([&rows](int i) { return rows[i]; }, withBook);
}

Site Register::site(const QString &code) const
{
    const std::optional<Site> found = findSite(code);
    if (!found)
        refuse(Reason::UnknownSite, QStringLiteral("Lokasi %1 tidak ada.").arg(code.trimmed()));
    return *found;
}

Site Register::siteOf(const Tank &tank) const
{
    return siteById(tank.siteId);
}

Site Register::insertSiteVersion(const QString &siteId, const QString &code, int version,
                                 const SiteSettings &settings, const QString &by)
{
    Site site;
    site.id = siteId;
    site.versionId = newId();
    site.version = version;
    site.code = code;
    site.settings = settings;
    site.recordedAt = nowUtc();
    site.recordedBy = by;
    RecordFields fields = {
        {QStringLiteral("id"), site.versionId},
        {QStringLiteral("site_id"), siteId},
        {QStringLiteral("version"), integer(version)},
        {QStringLiteral("correction"), integer(settings.correction)},
        {QStringLiteral("time_zone"), text(settings.timeZone)},
        {QStringLiteral("recorded_at"), utcText(site.recordedAt)},
        {QStringLiteral("recorded_by"), text(by)},
    };
    if (m_schemaVersion >= 2) {
        fields += {
            {QStringLiteral("month_limit_percent"), real(settings.monthLimitPercent)},
            {QStringLiteral("month_limit_litres"), real(settings.monthLimitLitres)},
            {QStringLiteral("delivery_tolerance"), real(settings.deliveryTolerance)},
            {QStringLiteral("day_start"), integer(settings.dayStart)},
        };
    }
    insertRecord(QStringLiteral("site_versions"), fields);
    return site;
}

Site Register::recordSite(const QString &code, const SiteSettings &given, const QString &by)
{
    const QString siteCode = requireCode(code, QStringLiteral("Kode lokasi"));
    const QString name = requireName(by);
    // The copy lets an empty time zone be filled in before the comparison in write(), so that
    // leaving it out twice on one machine gives equal settings and no second version.
    SiteSettings settings = given;
    if (settings.correction != 1980 && settings.correction != 2004)
        refuse(Reason::InvalidValue,
               QStringLiteral("Koreksi %1 tidak dikenal; 1980 atau 2004.").arg(settings.correction));
    requireText(settings.timeZone, QStringLiteral("Zona waktu"));
    if (settings.timeZone.isEmpty())
        settings.timeZone = systemTimeZone();
    if (!QTimeZone(settings.timeZone.toUtf8()).isValid())
        refuse(Reason::InvalidValue, QStringLiteral("Zona waktu %1 tidak dikenal.").arg(settings.timeZone));
    requireNotNegative(settings.monthLimitPercent, QStringLiteral("Batas bulanan (%)"));
    requireNotNegative(settings.monthLimitLitres, QStringLiteral("Batas bulanan (L)"));
    requireNotNegative(settings.deliveryTolerance, QStringLiteral("Toleransi penerimaan"));
    if (settings.dayStart < 0 || settings.dayStart >= 24 * 60)
        refuse(Reason::InvalidValue, QStringLiteral("Jam tutup hari harus antara 00:00 dan 23:59."));

    Site result;
    write([&] {
        // Looked up under the write lock, so two processes recording the same new code cannot both
        // find it free. Equal settings return the version that stands, with its own recorder, and
        // add no row.
        const std::optional<Site> existing = findSite(siteCode);
        if (existing && existing->settings == settings) {
            result = *existing;
            return;
        }
        if (existing) {
            result = insertSiteVersion(existing->id, siteCode, existing->version + 1, settings, name);
            return;
        }
        const QString siteId = newId();
        insertRecord(QStringLiteral("sites"), {{QStringLiteral("id"), siteId},
                                               {QStringLiteral("site_id"), siteId},
                                               {QStringLiteral("code"), siteCode},
                                               {QStringLiteral("recorded_at"), utcText(nowUtc())},
                                               {QStringLiteral("recorded_by"), name}});
        result = insertSiteVersion(siteId, siteCode, 1, settings, name);
    });
    return result;
}

// Tanks

namespace {

Tank tankFromRow(const std::function<QVariant(int)> &column)
{
    Tank tank;
    tank.id = column(0).toString();
    tank.siteId = column(1).toString();
    tank.code = column(2).toString();
    tank.versionId = column(3).toString();
    tank.version = column(4).toInt();
    TankSettings &settings = tank.settings;
    settings.inputs.name = column(5).toString();
    settings.product = column(6).toString();
    settings.inputs.length = column(7).toDouble();
    settings.inputs.radius = column(8).toDouble();
    settings.inputs.ends = endStyleFrom(column(9).toString());
    settings.inputs.endDepth = column(10).toDouble();
    settings.inputs.crownRadius = column(11).toDouble();
    settings.inputs.knuckleRadius = column(12).toDouble();
    settings.inputs.tiltKind = column(13).toString() == QLatin1String("angle") ? TankInputs::Tilt::Angle
                                                                               : TankInputs::Tilt::Fall;
    settings.inputs.tilt = column(14).toDouble();
    settings.inputs.dipAt = optionalReal(column(15));
    settings.inputs.wall = column(16).toDouble();
    settings.dipPlate = column(17).toDouble();
    settings.referenceHeight = optionalReal(column(18));
    settings.sensorZero = optionalReal(column(19));
    settings.deadZone = column(20).toDouble();
    settings.inputs.safeFill = column(21).toDouble();
    settings.density15 = optionalReal(column(22));
    tank.retired = column(23).toInt() != 0;
    tank.recordedAt = parseUtc(column(24));
    tank.recordedBy = column(25).toString();
    return tank;
}

} // namespace

std::optional<Tank> Register::findTank(const QString &siteId, const QString &code) const
{
    Rows rows = select(tankSelect + QStringLiteral("t.site_id = ? AND t.code = ? ORDER BY v.version DESC LIMIT 1"),
                       {siteId, code.trimmed()});
    if (!rows.next())
        return std::nullopt;
    return tankFromRow([&rows](int i) { return rows[i]; });
}

QList<Tank> Register::tankVersions(const QString &tankId) const
{
    QList<Tank> versions;
    Rows rows = select(tankSelect + QStringLiteral("t.id = ? ORDER BY v.version"), {tankId});
    while (rows.next())
        versions.append(tankFromRow([&rows](int i) { return rows[i]; }));
    return versions;
}

Tank Register::tank(const QString &siteCode, const QString &code) const
{
    std::optional<Tank> found;
    read([&] { found = findTank(site(siteCode).id, code); });
    if (!found)
        refuse(Reason::UnknownTank,
               QStringLiteral("Tangki %1 tidak ada di lokasi %2.").arg(code.trimmed(), siteCode.trimmed()));
    return *found;
}

QList<Tank> Register::tankHistory(const QString &siteCode, const QString &code) const
{
    QList<Tank> versions;
    read([&] { versions = tankVersions(tank(siteCode, code).id); });
    return versions;
}

Tank Register::insertTankVersion(const Tank &identity, int version, const TankSettings &settings, bool retired,
                                 const QString &by)
{
    // `identity` gives the id, the site and the code; the rest is set anew. The row holds the full
    // settings and not just what changed, so a reading's tank_version_id leads to the complete
    // geometry it was computed with.
    Tank tank = identity;
    tank.versionId = newId();
    tank.version = version;
    tank.settings = settings;
    tank.retired = retired;
    tank.recordedAt = nowUtc();
    tank.recordedBy = by;
    const TankInputs &inputs = settings.inputs;
    insertRecord(QStringLiteral("tank_versions"),
                 {
                     {QStringLiteral("id"), tank.versionId},
                     {QStringLiteral("site_id"), tank.siteId},
                     {QStringLiteral("tank_id"), tank.id},
                     {QStringLiteral("version"), integer(version)},
                     {QStringLiteral("name"), text(inputs.name)},
                     {QStringLiteral("product"), text(settings.product)},
                     {QStringLiteral("length"), real(inputs.length)},
                     {QStringLiteral("radius"), real(inputs.radius)},
                     {QStringLiteral("ends"), QString::fromLatin1(endStyleInfo(inputs.ends).option)},
                     {QStringLiteral("end_depth"), real(inputs.endDepth)},
                     {QStringLiteral("crown_radius"), real(inputs.crownRadius)},
                     {QStringLiteral("knuckle_radius"), real(inputs.knuckleRadius)},
                     {QStringLiteral("tilt_kind"), inputs.tiltKind == TankInputs::Tilt::Angle
                                                       ? QStringLiteral("angle")
                                                       : QStringLiteral("fall")},
                     {QStringLiteral("tilt"), real(inputs.tilt)},
                     {QStringLiteral("dip_at"), realOrNull(inputs.dipAt)},
                     {QStringLiteral("wall"), real(inputs.wall)},
                     {QStringLiteral("dip_plate"), real(settings.dipPlate)},
                     {QStringLiteral("reference_height"), realOrNull(settings.referenceHeight)},
                     {QStringLiteral("sensor_zero"), realOrNull(settings.sensorZero)},
                     {QStringLiteral("dead_zone"), real(settings.deadZone)},
                     {QStringLiteral("safe_fill"), real(inputs.safeFill)},
                     {QStringLiteral("density15"), realOrNull(settings.density15)},
                     {QStringLiteral("retired"), integer(retired ? 1 : 0)},
                     {QStringLiteral("recorded_at"), utcText(tank.recordedAt)},
                     {QStringLiteral("recorded_by"), text(by)},
                 });
    return tank;
}

Tank Register::requireCurrent(const Tank &tank, bool sameVersion) const
{
    Rows rows = select(tankSelect + QStringLiteral("t.id = ? ORDER BY v.version DESC LIMIT 1"), {tank.id});
    if (!rows.next())
        refuse(Reason::UnknownTank, QStringLiteral("Tangki %1 tidak ada.").arg(tank.code));
    const Tank current = tankFromRow([&rows](int i) { return rows[i]; });
    // A retired tank refuses corrections as well as new entries, since the methods that record
    // against an existing tank come through here.
    if (current.retired)
        refuse(Reason::TankRetired,
               QStringLiteral("Tangki %1 sudah dipensiunkan; catatannya tetap dapat dibaca, tetapi tidak ada "
                              "catatan baru.")
                   .arg(current.code));
    // A caller that computed with version 3 while another process recorded version 4 is refused,
    // since its litres may come from an outdated geometry. Sales, official tables and day closes
    // pass false: what they record does not depend on the geometry.
    if (sameVersion && current.versionId != tank.versionId)
        refuse(Reason::TankChanged, QStringLiteral("Tangki %1 diubah oleh proses lain sejak dibaca (kini versi %2); "
                                                   "ulangi perintahnya.")
                                        .arg(current.code)
                                        .arg(current.version));
    return current;
}

Tank Register::addTank(const QString &siteCode, const QString &code, const TankSettings &settings,
                       const QString &by)
{
    const QString tankCode = requireCode(code, QStringLiteral("Kode tangki"));
    const QString name = requireName(by);
    validateTank(settings);
    Tank result;
    write([&] {
        const Site owner = site(siteCode);
        // findTank() also finds retired tanks, so a retired tank's code stays taken in its site.
        if (findTank(owner.id, tankCode))
            refuse(Reason::CodeTaken,
                   QStringLiteral("Kode tangki %1 sudah dipakai di lokasi %2.").arg(tankCode, owner.code));
        Tank identity;
        identity.id = newId();
        identity.siteId = owner.id;
        identity.code = tankCode;
        insertRecord(QStringLiteral("tanks"), {{QStringLiteral("id"), identity.id},
                                               {QStringLiteral("site_id"), owner.id},
                                               {QStringLiteral("code"), tankCode},
                                               {QStringLiteral("recorded_at"), utcText(nowUtc())},
                                               {QStringLiteral("recorded_by"), name}});
        result = insertTankVersion(identity, 1, settings, false, name);
    });
    return result;
}

Tank Register::changeTank(const Tank &current, const TankSettings &settings, const QString &by)
{
    const QString name = requireName(by);
    validateTank(settings);
    Tank result;
    write([&] {
        const Tank now = requireCurrent(current);
        result = insertTankVersion(now, now.version + 1, settings, false, name);
    });
    return result;
}

Tank Register::retireTank(const Tank &current, const QString &by)
{
    const QString name = requireName(by);
    Tank result;
    write([&] {
        const Tank now = requireCurrent(current);
        // Retiring repeats the current settings in a new version with the mark set. changeTank()
        // cannot undo it, because requireCurrent() refuses a retired tank.
        result = insertTankVersion(now, now.version + 1, now.settings, true, name);
    });
    return result;
}

QList<TankListRow> Register::tankList(const QString &siteCode) const
{
    QList<TankListRow> list;
    read([&] {
        QHash<QString, Site> sitesById;
        for (const Site &each : sites())
            sitesById.insert(each.id, each);
        QString where = QStringLiteral("v.version = (SELECT MAX(version) FROM tank_versions WHERE tank_id = t.id)");
        QVariantList values;
        if (!siteCode.isEmpty()) {
            where += QLatin1String(" AND t.site_id = ?");
            values.append(site(siteCode).id);
        }
        {
            // The block closes this statement before the loop below runs its own queries.
            Rows rows = select(tankSelect + where, values);
            while (rows.next()) {
                TankListRow row;
                row.tank = tankFromRow([&rows](int i) { return rows[i]; });
                const Site owner = sitesById.value(row.tank.siteId);
                row.siteCode = owner.code;
                row.zone = owner.zone();
                list.append(row);
            }
        }
        std::sort(list.begin(), list.end(), [](const TankListRow &a, const TankListRow &b) {
            return a.siteCode != b.siteCode ? a.siteCode < b.siteCode : a.tank.code < b.tank.code;
        });
        for (TankListRow &row : list) {
            // An invalid time means no upper limit, so this is the tank's latest reading that
            // counts.
            row.last = lastReadingBefore(row.tank, QDateTime());
            Rows official = select(QStringLiteral("SELECT valid_until, table_rows FROM official_tables "
                                                  "WHERE tank_id = ? ORDER BY seq DESC LIMIT 1"),
                                   {row.tank.id});
            if (official.next()) {
                row.hasOfficialTable = true;
                row.officialValidUntil = parseDate(official[0]);
                // The rows rise, so the last one holds the greatest volume: a table ending in 250
                // cm and 24810 L gives 24810. An official table takes precedence over the geometry
                // even when it has expired.
                const QList<OfficialRow> rows = parseOfficialRows(official[1].toString());
                row.capacity = rows.isEmpty() ? 0 : rows.last().litres;
            } else {
                // A stored geometry that buildTank() does not accept shows as 0 and does not stop
                // the whole list.
                try {
                    row.capacity = buildTank(row.tank.settings.inputs).capacity();
                } catch (const TankInputError &) {
                    row.capacity = 0;
                }
            }
        }
    });
    return list;
}

// Official tables

OfficialTableRecord Register::importOfficialTable(const Tank &tank, const OfficialTableInfo &info,
                                            const QList<OfficialRow> &rows, const QString &by)
{
    const QString name = requireName(by);
    requireText(info.certificate, QStringLiteral("Nomor sertifikat"));
    requireText(info.office, QStringLiteral("Kantor tera"));
    if (rows.size() < 2)
        refuse(Reason::OfficialTableNotRising, QStringLiteral("Tabel tera perlu sedikitnya dua baris."));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const OfficialRow &row = rows[i];
        const bool finite = std::isfinite(row.stick) && std::isfinite(row.litres) && row.stick >= 0
            && row.litres >= 0;
        // Heights must rise strictly, litres may stay level: (10, 500) then (11, 500) passes, (10,
        // 500) then (10, 510) is refused. The first row has nothing before it, which is why i == 0
        // is tested before rows[i - 1] is touched.
        const bool rising = i == 0 || (row.stick > rows[i - 1].stick && row.litres >= rows[i - 1].litres);
        if (!finite || !rising)
            refuse(Reason::OfficialTableNotRising,
                   QStringLiteral("Tabel tera: baris %1 tidak sah; tinggi harus naik dan liter tidak boleh turun.")
                       .arg(i + 1));
    }
    // Compared only when both dates are given, as an invalid QDate stands for one not given; equal
    // dates pass.
    if (info.issued.isValid() && info.validUntil.isValid() && info.validUntil < info.issued)
        refuse(Reason::InvalidValue, QStringLiteral("Tabel tera berlaku sampai sebelum tanggal terbitnya."));

    OfficialTableRecord table;
    table.info = info;
    table.rows = rows;
    write([&] {
        const Tank now = requireCurrent(tank, false);
        table.id = newId();
        table.tankId = now.id;
        table.recordedAt = nowUtc();
        table.recordedBy = name;
        insertRecord(QStringLiteral("official_tables"),
                     {{QStringLiteral("id"), table.id},
                      {QStringLiteral("site_id"), now.siteId},
                      {QStringLiteral("tank_id"), now.id},
                      {QStringLiteral("certificate"), textOrNull(info.certificate)},
                      {QStringLiteral("office"), textOrNull(info.office)},
                      {QStringLiteral("issued"), dateOrNull(info.issued)},
                      {QStringLiteral("valid_until"), dateOrNull(info.validUntil)},
                      {QStringLiteral("table_rows"), officialRowsText(rows)},
                      {QStringLiteral("recorded_at"), utcText(table.recordedAt)},
                      {QStringLiteral("recorded_by"), name}});
    });
    return table;
}

QList<OfficialTableRecord> Register::selectOfficialTables(const QString &where, const QVariantList &values) const
{
    QList<OfficialTableRecord> tables;
    Rows rows = select(QStringLiteral("SELECT id, tank_id, certificate, office, issued, valid_until, table_rows, "
                                      "recorded_at, recorded_by FROM official_tables WHERE ")
                           + where,
                       values);
    while (rows.next()) {
        OfficialTableRecord table;
        table.id = rows[0].toString();
        table.tankId = rows[1].toString();
        table.info.certificate = rows[2].toString();
        table.info.office = rows[3].toString();
        table.info.issued = parseDate(rows[4]);
        table.info.validUntil = parseDate(rows[5]);
        table.rows = parseOfficialRows(rows[6].toString());
        table.recordedAt = parseUtc(rows[7]);
        table.recordedBy = rows[8].toString();
        tables.append(table);
    }
    return tables;
}

std::optional<OfficialTableRecord> Register::officialTable(const Tank &tank) const
{
    // Newest means recorded last, by seq, not the latest date on the certificate.
    // officialTableInForce() uses the same order, so the id a caller takes from here is the one
    // compared when a reading is recorded.
    const QList<OfficialTableRecord> found =
        selectOfficialTables(QStringLiteral("tank_id = ? ORDER BY seq DESC LIMIT 1"), {tank.id});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<OfficialTableRecord> Register::officialTables(const Tank &tank) const
{
    return selectOfficialTables(QStringLiteral("tank_id = ? ORDER BY seq"), {tank.id});
}

QString Register::officialTableInForce(const QString &tankId) const
{
    Rows rows = select(QStringLiteral("SELECT id FROM official_tables WHERE tank_id = ? ORDER BY seq DESC LIMIT 1"),
                       {tankId});
    return rows.next() ? rows[0].toString() : QString();
}

// Readings

bool Register::dayClosed(const QString &tankId, QDate day) const
{
    if (m_schemaVersion < 2)
        return false;
    Rows rows = select(QStringLiteral("SELECT 1 FROM day_closes WHERE tank_id = ? AND day = ?"),
                       {tankId, dateText(day)});
    return rows.next();
}

// What was worked out against one official table is not recorded against another.
void Register::requireOfficialTableUnchanged(const Tank &tank, const QString &workedOutWith) const
{
    // Run inside write(), so the table cannot change between this and the insert. Without a table
    // officialTableInForce() gives a null QString, which Qt takes as equal to an empty one, so an
    // entry computed from the geometry passes with an empty id. Importing a table in between makes
    // the two differ.
    if (officialTableInForce(tank.id) != workedOutWith)
        refuse(Reason::OfficialTableChanged,
               QStringLiteral("Tabel tera tangki %1 berubah sejak bacaan dihitung; ulangi perintahnya.").arg(tank.code));
}

QList<ReadingRecord> Register::selectReadings(const QString &where, const QVariantList &values) const
{
    const bool withRole = m_schemaVersion >= 2;
    QList<ReadingRecord> readings;
    Rows rows = select(readingSelect.arg(withRole ? QStringLiteral(", r.role") : QString()) + where, values);
    while (rows.next()) {
        ReadingRecord reading;
        reading.id = rows[0].toString();
        reading.siteId = rows[1].toString();
        reading.tankId = rows[2].toString();
        reading.tankCode = rows[3].toString();
        reading.tankVersionId = rows[4].toString();
        reading.officialTableId = rows[5].toString();
        reading.at = parseUtc(rows[6]);
        reading.enteredAt = parseUtc(rows[7]);
        reading.by = rows[8].toString();
        ReadingInput &input = reading.input;
        input.kind = rows[9].toString();
        input.reading = rows[10].toDouble();
        input.waterCut = optionalReal(rows[11]);
        input.temperature = optionalReal(rows[12]);
        input.density = optionalReal(rows[13]);
        input.densityAt = optionalReal(rows[14]);
        RecordedResults &result = reading.result;
        result.method = rows[15].toString();
        result.edition = optionalInt(rows[16]);
        result.height = rows[17].toDouble();
        result.gross = rows[18].toDouble();
        result.water = rows[19].toDouble();
        result.net = rows[20].toDouble();
        result.density15 = optionalReal(rows[21]);
        result.vcf = optionalReal(rows[22]);
        result.net15 = optionalReal(rows[23]);
        result.massVacuum = optionalReal(rows[24]);
        result.massAir = optionalReal(rows[25]);
        result.percentFull = rows[26].toDouble();
        result.spaceLeft = rows[27].toDouble();
        reading.replaces = rows[28].toString();
        reading.reason = rows[29].toString();
        reading.replacedBy = rows[30].toString();
        if (withRole)
            reading.role = readingRoleFrom(rows[31].toString());
        readings.append(reading);
    }
    return readings;
}

std::optional<ReadingRecord> Register::reading(const QString &id) const
{
    const QList<ReadingRecord> found = selectReadings(QStringLiteral("r.id = ?"), {id.trimmed()});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

// `from` belongs to the range and `to` does not, so two ranges that meet share no reading.
// Replaced readings and those before a drop are included; countsAsDayReading() tells them apart.
QList<ReadingRecord> Register::readings(const Tank &tank, const QDateTime &from, const QDateTime &to) const
{
    // The empty text sorts before every time, and "9" after.
    return selectReadings(QStringLiteral("r.tank_id = ? AND r.stands_at >= ? AND r.stands_at < ? "
                                         "ORDER BY r.stands_at, r.seq"),
                          {tank.id, from.isValid() ? utcText(from) : QStringLiteral(""),
                           to.isValid() ? utcText(to) : QStringLiteral("9")});
}

std::optional<ReadingRecord> Register::lastReadingBefore(const Tank &tank, const QDateTime &instant) const
{
    // c is the correction from the self join, so c.id IS NULL keeps just the readings that nothing
    // has replaced.
    QString where = QStringLiteral("r.tank_id = ? AND c.id IS NULL");
    QVariantList values = {tank.id};
    if (instant.isValid()) {
        where += QLatin1String(" AND r.stands_at < ?");
        values.append(utcText(instant));
    }
    // In SQL, NULL <> 'delivery-before' is NULL and not true, so without the IS NULL test the
    // standalone readings, which have no role, would drop out.
    if (m_schemaVersion >= 2) {
        where += QLatin1String(" AND (r.role IS NULL OR r.role <> ?)");
        values.append(readingRoleName(ReadingRole::DeliveryBefore));
    }
    where += QLatin1String(" ORDER BY r.stands_at DESC, r.seq DESC LIMIT 1");
    // Both readings of a delivery stand at one instant, and corrections take the time of the old
    // entry, so seq decides among equal times: the row inserted later wins.
    const QList<ReadingRecord> found = selectReadings(where, values);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

ReadingRecord Register::insertReading(const Tank &tank, const QString &officialTableId, const QDateTime &standsAt,
                                const QDateTime &enteredAt, const QString &by, ReadingRole role,
                                const ReadingInput &input, const RecordedResults &result, const QString &replaces,
                                const QString &reason)
{
    // Checks nothing itself: recordReading() and recordDelivery() have validated the input, hold
    // the write lock and pass the tank as it stands in the file. The tank's version and the
    // official table's id tie the results to what they were computed with.
    ReadingRecord reading;
    reading.id = newId();
    reading.siteId = tank.siteId;
    reading.tankId = tank.id;
    reading.tankCode = tank.code;
    reading.tankVersionId = tank.versionId;
    reading.officialTableId = officialTableId;
    reading.at = standsAt;
    reading.enteredAt = enteredAt;
    reading.by = by;
    reading.role = role;
    reading.input = input;
    reading.result = result;
    reading.replaces = replaces;
    reading.reason = replaces.isEmpty() ? QString() : reason.trimmed();
    RecordFields fields = {
        {QStringLiteral("id"), reading.id},
        {QStringLiteral("site_id"), tank.siteId},
        {QStringLiteral("tank_id"), tank.id},
        {QStringLiteral("tank_version_id"), tank.versionId},
        {QStringLiteral("official_table_id"), textOrNull(officialTableId)},
        {QStringLiteral("stands_at"), utcText(standsAt)},
        {QStringLiteral("entered_at"), utcText(enteredAt)},
        {QStringLiteral("taken_by"), by},
        {QStringLiteral("kind"), input.kind},
        {QStringLiteral("reading"), real(input.reading)},
        {QStringLiteral("water_cut"), realOrNull(input.waterCut)},
        {QStringLiteral("temperature"), realOrNull(input.temperature)},
        {QStringLiteral("density"), realOrNull(input.density)},
        {QStringLiteral("density_at"), realOrNull(input.densityAt)},
        {QStringLiteral("method"), result.method.trimmed()},
        {QStringLiteral("edition"), integerOrNull(result.edition)},
        {QStringLiteral("height"), real(result.height)},
        {QStringLiteral("gross"), real(result.gross)},
        {QStringLiteral("water"), real(result.water)},
        {QStringLiteral("net"), real(result.net)},
        {QStringLiteral("density15"), realOrNull(result.density15)},
        {QStringLiteral("vcf"), realOrNull(result.vcf)},
        {QStringLiteral("net15"), realOrNull(result.net15)},
        {QStringLiteral("mass_vacuum"), realOrNull(result.massVacuum)},
        {QStringLiteral("mass_air"), realOrNull(result.massAir)},
        {QStringLiteral("percent_full"), real(result.percentFull)},
        {QStringLiteral("space_to_safe_fill"), real(result.spaceLeft)},
        {QStringLiteral("replaces"), textOrNull(replaces)},
        {QStringLiteral("reason"), textOrNull(reading.reason)},
    };
    // Schema 1 has no role column, so the field is added only for a delivery's readings, which
    // need schema 2 anyway. A standalone reading has the same fields in both.
    if (role != ReadingRole::Standalone) {
        requireSchema(2);
        fields.append({QStringLiteral("role"), readingRoleName(role)});
    }
    insertRecord(QStringLiteral("readings"), fields);
    return reading;
}

ReadingRecord Register::recordReading(const Tank &tank, const ReadingEntry &entry)
{
    const QString by = requireName(entry.by);
    requireCorrectionPair(entry.replaces, entry.reason);
    validateReading(entry.input, entry.result);
    ReadingRecord recorded;
    // What can be judged from the entry alone is checked before the lock is taken; what depends on
    // the file is checked under it, so it still holds when the row is inserted.
    write([&] {
        const Tank now = requireCurrent(tank);
        requireOfficialTableUnchanged(now, entry.officialTableId);
        const SiteDay day = siteById(now.siteId).siteDay();
        const QDateTime enteredAt = nowUtc();
        QDateTime standsAt;
        if (!entry.replaces.isEmpty()) {
            const std::optional<ReadingRecord> old = reading(entry.replaces);
            if (!old)
                refuse(Reason::UnknownEntry, QStringLiteral("Bacaan %1 tidak ada.").arg(entry.replaces.trimmed()));
            if (old->tankId != now.id)
                refuse(Reason::CorrectionOfOtherTank,
                       QStringLiteral("Bacaan %1 milik tangki %2, bukan %3.").arg(old->id, old->tankCode, now.code));
            // A delivery's reading is tied to the other one and to the check against the note, so
            // correcting it alone would leave a delivery whose figures disagree with its readings.
            if (old->role != ReadingRole::Standalone)
                refuse(Reason::DeliveryReading,
                       QStringLiteral("Bacaan %1 bagian dari sebuah penerimaan; koreksi penerimaannya.").arg(old->id));
            if (!old->replacedBy.isEmpty())
                refuse(Reason::AlreadyReplaced, QStringLiteral("Bacaan %1 sudah diganti oleh %2; koreksi yang terbaru.")
                                                    .arg(old->id, old->replacedBy));
            // The correction keeps the old time to the millisecond. A time given with it serves to
            // confirm the day: another hour in the same site day passes and is then ignored.
            if (entry.at && day.dayOf(*entry.at) != day.dayOf(old->at))
                refuse(Reason::CorrectionDateDiffers,
                       QStringLiteral("Koreksi berdiri pada hari bacaan yang diganti (%1), bukan hari lain.")
                           .arg(dateText(day.dayOf(old->at))));
            // A closed day is not looked at for a correction, which is how an entry in a closed
            // day can still be put right.
            standsAt = old->at;
        } else {
            // Without a time the reading stands at enteredAt itself, not at a second call of the
            // clock, so it cannot come out later than it and be refused as future.
            standsAt = entry.at ? entry.at->toUTC() : enteredAt;
            if (standsAt > enteredAt)
                refuse(Reason::InFuture, QStringLiteral("Waktu bacaan %1 ada di masa depan.")
                                             .arg(standsAt.toTimeZone(day.zone()).toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
            const QDate standsIn = day.dayOf(standsAt);
            if (dayClosed(now.id, standsIn))
                refuse(Reason::DayClosed, QStringLiteral("Hari %1 tangki %2 sudah ditutup; hanya koreksi yang diterima.")
                                              .arg(dateText(standsIn), now.code));
        }
        recorded = insertReading(now, entry.officialTableId, standsAt, enteredAt, by, ReadingRole::Standalone,
                                 entry.input, entry.result, entry.replaces.trimmed(), entry.reason);
    });
    return recorded;
}

// The stock book

QList<SaleRecord> Register::selectSales(const QString &where, const QVariantList &values) const
{
    QList<SaleRecord> sales;
    Rows rows = select(saleSelect + where, values);
    while (rows.next()) {
        SaleRecord sale;
        sale.id = rows[0].toString();
        sale.siteId = rows[1].toString();
        sale.tankId = rows[2].toString();
        sale.day = parseDate(rows[3]);
        sale.metered = rows[4].toDouble();
        sale.pumpTest = rows[5].toDouble();
        sale.enteredAt = parseUtc(rows[6]);
        sale.by = rows[7].toString();
        sale.replaces = rows[8].toString();
        sale.reason = rows[9].toString();
        sale.replacedBy = rows[10].toString();
        sales.append(sale);
    }
    return sales;
}

SaleRecord Register::recordSale(const Tank &tank, const SaleEntry &entry)
{
    requireSchema(2);
    const QString by = requireName(entry.by);
    requireCorrectionPair(entry.replaces, entry.reason);
    requireNotNegative(entry.metered, QStringLiteral("Penjualan"));
    requireNotNegative(entry.pumpTest, QStringLiteral("Uji pompa"));
    SaleRecord sale;
    write([&] {
        const Tank now = requireCurrent(tank, false);
        const SiteDay siteDay = siteById(now.siteId).siteDay();
        const QDate today = siteDay.dayOf(nowUtc());
        QDate day;
        // A correction takes the day of the old sale and skips the tests for the future and for a
        // closed day. It is linked by `replaces`, and the old row stays as it was.
        if (!entry.replaces.isEmpty()) {
            const QList<SaleRecord> found = selectSales(QStringLiteral("s.id = ?"), {entry.replaces.trimmed()});
            if (found.isEmpty())
                refuse(Reason::UnknownEntry, QStringLiteral("Penjualan %1 tidak ada.").arg(entry.replaces.trimmed()));
            const SaleRecord &old = found.first();
            requireCorrectable(old, now, QStringLiteral("Penjualan"));
            if (entry.day && *entry.day != old.day)
                refuse(Reason::CorrectionDateDiffers,
                       QStringLiteral("Koreksi berdiri pada hari penjualan yang diganti (%1), bukan %2.")
                           .arg(dateText(old.day), dateText(*entry.day)));
            day = old.day;
        } else {
            // value_or() passes on an invalid QDate when the caller gives one, hence the test
            // after it.
            day = entry.day.value_or(today);
            if (!day.isValid())
                refuse(Reason::InvalidValue, QStringLiteral("Tanggal penjualan tidak sah."));
            if (day > today)
                refuse(Reason::InFuture, QStringLiteral("Tanggal %1 ada di masa depan.").arg(dateText(day)));
            if (dayClosed(now.id, day))
                refuse(Reason::DayClosed, QStringLiteral("Hari %1 tangki %2 sudah ditutup; hanya koreksi yang diterima.")
                                              .arg(dateText(day), now.code));
        }
        // An earlier sale on the same day is no obstacle, since the sales of a day add up; a
        // changed figure therefore has to come as a correction, not as a second entry.
        sale.id = newId();
        sale.siteId = now.siteId;
        sale.tankId = now.id;
        sale.day = day;
        sale.metered = entry.metered;
        sale.pumpTest = entry.pumpTest;
        sale.enteredAt = nowUtc();
        sale.by = by;
        sale.replaces = entry.replaces.trimmed();
        sale.reason = sale.replaces.isEmpty() ? QString() : entry.reason.trimmed();
        insertRecord(QStringLiteral("sales"), {{QStringLiteral("id"), sale.id},
                                               {QStringLiteral("site_id"), sale.siteId},
                                               {QStringLiteral("tank_id"), sale.tankId},
                                               {QStringLiteral("day"), dateText(day)},
                                               {QStringLiteral("metered"), real(sale.metered)},
                                               {QStringLiteral("pump_test"), real(sale.pumpTest)},
                                               {QStringLiteral("entered_at"), utcText(sale.enteredAt)},
                                               {QStringLiteral("entered_by"), by},
                                               {QStringLiteral("replaces"), textOrNull(sale.replaces)},
                                               {QStringLiteral("reason"), textOrNull(sale.reason)}});
    });
    return sale;
}

std::optional<SaleRecord> Register::sale(const QString &id) const
{
    if (m_schemaVersion < 2)
        return std::nullopt;
    const QList<SaleRecord> found = selectSales(QStringLiteral("s.id = ?"), {id.trimmed()});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<SaleRecord> Register::sales(const Tank &tank, QDate first, QDate last) const
{
    if (m_schemaVersion < 2)
        return {};
    // Both days belong to the range, unlike the half-open ranges of times in readings(). Replaced
    // sales are included.
    return selectSales(QStringLiteral("s.tank_id = ? AND s.day >= ? AND s.day <= ? ORDER BY s.day, s.seq"),
                       {tank.id, dateText(first), dateText(last)});
}

QList<DeliveryRecord> Register::selectDeliveries(const QString &where, const QVariantList &values) const
{
    QList<DeliveryRecord> deliveries;
    // Holds the two reading ids of each delivery, at the same index as the delivery, until the
    // statement is closed.
    QList<QPair<QString, QString>> readingIds;
    {
        Rows rows = select(deliverySelect + where, values);
        while (rows.next()) {
            DeliveryRecord delivery;
            delivery.id = rows[0].toString();
            delivery.siteId = rows[1].toString();
            delivery.tankId = rows[2].toString();
            delivery.at = parseUtc(rows[3]);
            delivery.enteredAt = parseUtc(rows[4]);
            delivery.by = rows[5].toString();
            delivery.noteNumber = rows[6].toString();
            delivery.supplier = rows[7].toString();
            delivery.noteLitres = optionalReal(rows[8]);
            delivery.noteLitres15 = optionalReal(rows[9]);
            delivery.noteDensity = optionalReal(rows[10]);
            readingIds.append({rows[11].toString(), rows[12].toString()});
            delivery.soldDuring = rows[13].toDouble();
            delivery.stockDensity15 = optionalReal(rows[14]);
            delivery.check.received = rows[15].toDouble();
            delivery.check.compared = litresBasisFrom(rows[16].toString());
            delivery.check.difference = rows[17].toDouble();
            delivery.check.differencePercent = rows[18].toDouble();
            delivery.check.tolerancePercent = rows[19].toDouble();
            delivery.check.within = rows[20].toInt() != 0;
            delivery.check.densityAfter = optionalReal(rows[21]);
            delivery.replaces = rows[22].toString();
            delivery.reason = rows[23].toString();
            delivery.replacedBy = rows[24].toString();
            delivery.check.note = rows[25].toDouble();
            delivery.check.toleranceLitres = rows[26].toDouble();
            deliveries.append(delivery);
        }
    }
    // Each delivery takes two more queries, so callers wrap this in read() or write() to keep the
    // delivery and its readings in one snapshot. An id that finds nothing leaves a default reading
    // with an empty id.
    for (qsizetype i = 0; i < deliveries.size(); ++i) {
        deliveries[i].before = reading(readingIds[i].first).value_or(ReadingRecord());
        deliveries[i].after = reading(readingIds[i].second).value_or(ReadingRecord());
    }
    return deliveries;
}

DeliveryRecord Register::recordDelivery(const Tank &tank, const DeliveryEntry &entry)
{
    requireSchema(2);
    const QString by = requireName(entry.by);
    requireCorrectionPair(entry.replaces, entry.reason);
    requireText(entry.noteNumber, QStringLiteral("Nomor nota"));
    requireText(entry.supplier, QStringLiteral("Pemasok"));
    if (!entry.noteLitres && !entry.noteLitres15)
        refuse(Reason::InvalidValue, QStringLiteral("Penerimaan perlu liter nota, teramati atau pada 15 °C."));
    if (entry.noteLitres)
        requireNotNegative(*entry.noteLitres, QStringLiteral("Liter nota"));
    if (entry.noteLitres15)
        requireNotNegative(*entry.noteLitres15, QStringLiteral("Liter nota 15 °C"));
    requirePositive(entry.noteDensity, QStringLiteral("Densitas nota"));
    requirePositive(entry.stockDensity15, QStringLiteral("Densitas stok"));
    requireNotNegative(entry.soldDuring, QStringLiteral("Terjual selama pembongkaran"));
    validateReading(entry.before.input, entry.before.result);
    validateReading(entry.after.input, entry.after.result);
    const DeliveryCheckRecord &check = entry.check;
    for (const double value : {check.received, check.note, check.difference, check.differencePercent,
                               check.tolerancePercent, check.toleranceLitres})
        requireFinite(value, QStringLiteral("Pemeriksaan penerimaan"));
    requireFinite(check.densityAfter, QStringLiteral("Densitas sesudah"));
    if (entry.after.result.net < entry.before.result.net)
        refuse(Reason::AfterBelowBefore,
               QStringLiteral("Bacaan sesudah pembongkaran (%1 L) lebih rendah dari bacaan sebelumnya (%2 L).")
                   .arg(litres(entry.after.result.net), litres(entry.before.result.net)));

    DeliveryRecord delivery;
    write([&] {
        const Tank now = requireCurrent(tank);
        requireOfficialTableUnchanged(now, entry.officialTableId);
        const SiteDay day = siteById(now.siteId).siteDay();
        const QDateTime enteredAt = nowUtc();
        QDateTime standsAt;
        // The new readings replace the old pair one for one. If these stayed empty, the old
        // reading after the drop would still count as one of its day's readings beside the new
        // one.
        QString replacesBefore;
        QString replacesAfter;
        if (!entry.replaces.isEmpty()) {
            const QList<DeliveryRecord> found = selectDeliveries(QStringLiteral("d.id = ?"), {entry.replaces.trimmed()});
            if (found.isEmpty())
                refuse(Reason::UnknownEntry, QStringLiteral("Penerimaan %1 tidak ada.").arg(entry.replaces.trimmed()));
            const DeliveryRecord &old = found.first();
            requireCorrectable(old, now, QStringLiteral("Penerimaan"));
            if (entry.at && day.dayOf(*entry.at) != day.dayOf(old.at))
                refuse(Reason::CorrectionDateDiffers,
                       QStringLiteral("Koreksi berdiri pada hari penerimaan yang diganti (%1), bukan hari lain.")
                           .arg(dateText(day.dayOf(old.at))));
            standsAt = old.at;
            replacesBefore = old.before.id;
            replacesAfter = old.after.id;
        } else {
            standsAt = entry.at ? entry.at->toUTC() : enteredAt;
            if (standsAt > enteredAt)
                refuse(Reason::InFuture, QStringLiteral("Waktu penerimaan %1 ada di masa depan.")
                                             .arg(standsAt.toTimeZone(day.zone()).toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
            const QDate standsIn = day.dayOf(standsAt);
            if (dayClosed(now.id, standsIn))
                refuse(Reason::DayClosed, QStringLiteral("Hari %1 tangki %2 sudah ditutup; hanya koreksi yang diterima.")
                                              .arg(dateText(standsIn), now.code));
        }
        const QString reason = entry.reason.trimmed();
        // The readings go in before the delivery because its row names their ids. With the chain
        // at 40 they get 41 and 42 and the delivery 43; since all three are in one transaction, a
        // refusal or failure leaves none of them.
        delivery.before = insertReading(now, entry.officialTableId, standsAt, enteredAt, by,
                                        ReadingRole::DeliveryBefore, entry.before.input, entry.before.result,
                                        replacesBefore, reason);
        // It stands at the same instant as the reading before; the higher seq is what puts it
        // after in lists ordered by time.
        delivery.after = insertReading(now, entry.officialTableId, standsAt, enteredAt, by,
                                       ReadingRole::DeliveryAfter, entry.after.input, entry.after.result,
                                       replacesAfter, reason);
        delivery.id = newId();
        delivery.siteId = now.siteId;
        delivery.tankId = now.id;
        delivery.at = standsAt;
        delivery.enteredAt = enteredAt;
        delivery.by = by;
        delivery.noteNumber = entry.noteNumber.trimmed();
        delivery.supplier = entry.supplier.trimmed();
        delivery.noteLitres = entry.noteLitres;
        delivery.noteLitres15 = entry.noteLitres15;
        delivery.noteDensity = entry.noteDensity;
        delivery.soldDuring = entry.soldDuring;
        delivery.stockDensity15 = entry.stockDensity15;
        delivery.check = check;
        delivery.replaces = entry.replaces.trimmed();
        delivery.reason = delivery.replaces.isEmpty() ? QString() : reason;
        insertRecord(QStringLiteral("deliveries"),
                     {{QStringLiteral("id"), delivery.id},
                      {QStringLiteral("site_id"), delivery.siteId},
                      {QStringLiteral("tank_id"), delivery.tankId},
                      {QStringLiteral("stands_at"), utcText(standsAt)},
                      {QStringLiteral("entered_at"), utcText(enteredAt)},
                      {QStringLiteral("entered_by"), by},
                      {QStringLiteral("note_number"), textOrNull(delivery.noteNumber)},
                      {QStringLiteral("supplier"), textOrNull(delivery.supplier)},
                      {QStringLiteral("note_litres"), realOrNull(entry.noteLitres)},
                      {QStringLiteral("note_litres15"), realOrNull(entry.noteLitres15)},
                      {QStringLiteral("note_density"), realOrNull(entry.noteDensity)},
                      {QStringLiteral("before_reading_id"), delivery.before.id},
                      {QStringLiteral("after_reading_id"), delivery.after.id},
                      {QStringLiteral("sold_during"), real(entry.soldDuring)},
                      {QStringLiteral("stock_density15"), realOrNull(entry.stockDensity15)},
                      {QStringLiteral("received"), real(check.received)},
                      {QStringLiteral("compared"), litresBasisName(check.compared)},
                      {QStringLiteral("compared_note"), real(check.note)},
                      {QStringLiteral("difference"), real(check.difference)},
                      {QStringLiteral("difference_percent"), real(check.differencePercent)},
                      {QStringLiteral("tolerance_percent"), real(check.tolerancePercent)},
                      {QStringLiteral("tolerance_litres"), real(check.toleranceLitres)},
                      {QStringLiteral("within_tolerance"), integer(check.within ? 1 : 0)},
                      {QStringLiteral("density_after"), realOrNull(check.densityAfter)},
                      {QStringLiteral("replaces"), textOrNull(delivery.replaces)},
                      {QStringLiteral("reason"), textOrNull(delivery.reason)}});
    });
    return delivery;
}

std::optional<DeliveryRecord> Register::delivery(const QString &id) const
{
    if (m_schemaVersion < 2)
        return std::nullopt;
    QList<DeliveryRecord> found;
    read([&] { found = selectDeliveries(QStringLiteral("d.id = ?"), {id.trimmed()}); });
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<DeliveryRecord> Register::deliveries(const Tank &tank, QDate first, QDate last) const
{
    if (m_schemaVersion < 2)
        return {};
    QList<DeliveryRecord> found;
    read([&] {
        // Whole site days are turned into instants here: from the start of `first` up to but not
        // including the end of `last`.
        const SiteDay day = siteById(tank.siteId).siteDay();
        found = selectDeliveries(QStringLiteral("d.tank_id = ? AND d.stands_at >= ? AND d.stands_at < ? "
                                                "ORDER BY d.stands_at, d.seq"),
                                 {tank.id, utcText(day.start(first)), utcText(day.end(last))});
    });
    return found;
}

QList<DeliveryRecord> Register::noteDeliveries(const QString &siteId, const QString &noteNumber, QDate first,
                                              QDate last) const
{
    // A blank number finds nothing, rather than the deliveries without a number, whose column is
    // NULL and matches no comparison.
    if (m_schemaVersion < 2 || noteNumber.trimmed().isEmpty())
        return {};
    QList<DeliveryRecord> found;
    read([&] {
        const SiteDay day = siteById(siteId).siteDay();
        found = selectDeliveries(QStringLiteral("d.site_id = ? AND d.note_number = ? AND d.stands_at >= ? "
                                                "AND d.stands_at < ? ORDER BY d.stands_at, d.seq"),
                                 {siteId, noteNumber.trimmed(), utcText(day.start(first)), utcText(day.end(last))});
    });
    return found;
}

DayCloseRecord Register::closeDay(const Tank &tank, QDate day, LitresBasis basis, const QString &by)
{
    requireSchema(2);
    const QString name = requireName(by);
    if (!day.isValid())
        refuse(Reason::InvalidValue, QStringLiteral("Tanggal penutupan tidak sah."));
    DayCloseRecord close;
    write([&] {
        const Tank now = requireCurrent(tank, false);
        const QDate today = siteById(now.siteId).siteDay().dayOf(nowUtc());
        // Today may be closed, a day to come may not. From then on recordReading(), recordSale()
        // and recordDelivery() refuse new entries in the day through dayClosed(), and let
        // corrections pass.
        if (day > today)
            refuse(Reason::InFuture, QStringLiteral("Tanggal %1 ada di masa depan.").arg(dateText(day)));
        // A second close is refused, and the first keeps its basis; no method here opens a day
        // again.
        if (dayClosed(now.id, day))
            refuse(Reason::DayAlreadyClosed,
                   QStringLiteral("Hari %1 tangki %2 sudah ditutup.").arg(dateText(day), now.code));
        close.id = newId();
        close.siteId = now.siteId;
        close.tankId = now.id;
        close.day = day;
        close.basis = basis;
        close.closedAt = nowUtc();
        close.closedBy = name;
        insertRecord(QStringLiteral("day_closes"), {{QStringLiteral("id"), close.id},
                                                    {QStringLiteral("site_id"), close.siteId},
                                                    {QStringLiteral("tank_id"), close.tankId},
                                                    {QStringLiteral("day"), dateText(day)},
                                                    {QStringLiteral("basis"), litresBasisName(basis)},
                                                    {QStringLiteral("closed_at"), utcText(close.closedAt)},
                                                    {QStringLiteral("closed_by"), name}});
    });
    return close;
}

QList<DayCloseRecord> Register::dayCloses(const Tank &tank, QDate first, QDate last) const
{
    QList<DayCloseRecord> closes;
    if (m_schemaVersion < 2)
        return closes;
    Rows rows = select(QStringLiteral("SELECT id, site_id, tank_id, day, basis, closed_at, closed_by FROM day_closes "
                                      "WHERE tank_id = ? AND day >= ? AND day <= ? ORDER BY day"),
                       {tank.id, dateText(first), dateText(last)});
    while (rows.next()) {
        DayCloseRecord close;
        close.id = rows[0].toString();
        close.siteId = rows[1].toString();
        close.tankId = rows[2].toString();
        close.day = parseDate(rows[3]);
        close.basis = litresBasisFrom(rows[4].toString());
        close.closedAt = parseUtc(rows[5]);
        close.closedBy = rows[6].toString();
        closes.append(close);
    }
    return closes;
}

// The file

qint64 Register::dataVersion() const
{
    // SQLite changes this number when another connection commits to the file, not for commits of
    // this one, so a caller compares two calls to learn whether someone else wrote. The values
    // mean nothing beyond this connection.
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA data_version")) || !query.next())
        fail(query.lastError());
    return query.value(0).toLongLong();
}

CheckReport Register::check() const
{
    CheckReport report;
    try {
        {
            QSqlQuery integrity(m_db);
            if (!integrity.exec(QStringLiteral("PRAGMA integrity_check")))
                fail(integrity.lastError());
            if (integrity.next() && integrity.value(0).toString() != QLatin1String("ok"))
                report.damage = QStringLiteral("Register %1 rusak: pemeriksaan SQLite menemukan kerusakan (%2).")
                                    .arg(QDir::toNativeSeparators(m_path), integrity.value(0).toString().simplified());
            else if (integrity.lastError().isValid())
                fail(integrity.lastError());
        }
        if (!report.damage.isEmpty())
            return report;
        read([&] {
            QHash<QString, QString> siteCodes;
            {
                Rows rows = select(QStringLiteral("SELECT id, code FROM sites"));
                while (rows.next())
                    siteCodes.insert(rows[0].toString(), rows[1].toString());
            }
            const QStringList tables = recordedTables();
            // The ids are gathered from the recorded tables themselves, not from `sites` alone, so
            // the rows of a site whose own row was removed are checked too. Sorting gives the
            // report a fixed order.
            QStringList siteIds;
            for (const QString &table : tables) {
                Rows rows = select(QStringLiteral("SELECT DISTINCT site_id FROM %1").arg(table));
                while (rows.next()) {
                    if (!siteIds.contains(rows[0].toString()))
                        siteIds.append(rows[0].toString());
                }
            }
            std::sort(siteIds.begin(), siteIds.end());
            for (const QString &siteId : std::as_const(siteIds)) {
                // Each table's rows of the site in the order of the chain, merged by seq.
                // One cursor a table, its columns looked up once; the rows merged by seq.
                struct Cursor
                {
                    QString table;
                    // These queries are made directly rather than through prepared(), because they
                    // stay open side by side and carry their own column positions.
                    QSqlQuery query;
                    QStringList columns;
                    int seq = -1, hash = -1, prevHash = -1, id = -1;
                    bool hasRow = false;
                    qint64 rowSeq = 0;
                };
                std::vector<Cursor> cursors;
                cursors.reserve(tables.size());
                // Moves to the next row and notes its seq, which the merge compares; an error
                // while stepping is reported, not taken for the end of the table.
                const auto advance = [this](Cursor &cursor) {
                    cursor.hasRow = cursor.query.next();
                    if (!cursor.hasRow && cursor.query.lastError().isValid())
                        fail(cursor.query.lastError());
                    if (cursor.hasRow)
                        cursor.rowSeq = cursor.query.value(cursor.seq).toLongLong();
                };
                for (const QString &table : tables) {
                    Cursor cursor;
                    cursor.table = table;
                    cursor.query = QSqlQuery(m_db);
                    cursor.query.setForwardOnly(true);
                    // SELECT * takes in the columns of whichever schema the file has, and the
                    // content drops the NULL ones, so a column added later leaves the hash of
                    // older rows alone. A fixed list of names here would miss what insertRecord()
                    // hashed from a new column.
                    cursor.query.prepare(
                        QStringLiteral("SELECT * FROM %1 WHERE site_id = ? ORDER BY seq").arg(table));
                    cursor.query.addBindValue(siteId);
                    if (!cursor.query.exec())
                        fail(cursor.query.lastError());
                    const QSqlRecord record = cursor.query.record();
                    for (int c = 0; c < record.count(); ++c)
                        cursor.columns.append(record.fieldName(c));
                    cursor.seq = int(cursor.columns.indexOf(QLatin1String("seq")));
                    cursor.hash = int(cursor.columns.indexOf(QLatin1String("hash")));
                    cursor.prevHash = int(cursor.columns.indexOf(QLatin1String("prev_hash")));
                    cursor.id = int(cursor.columns.indexOf(QLatin1String("id")));
                    advance(cursor);
                    cursors.push_back(std::move(cursor));
                }
                // The same starting point chainHead() gives a site without rows, so the first row
                // has to be number 1 and carry the start hash.
                ChainLink previous{0, chainStartHash()};
                std::optional<ChainFault> fault;
                RecordFields fields;
                while (!fault) {
                    Cursor *next = nullptr;
                    // Picks the cursor with the lowest seq. With sites holding 1, site_versions 2
                    // and 5, tanks 3 and tank_versions 4, the rows come in the order 1 to 5. The
                    // pointer into the vector stays good, since nothing is added to it after the
                    // cursors are made.
                    for (Cursor &cursor : cursors) {
                        if (cursor.hasRow && (!next || cursor.rowSeq < next->rowSeq))
                            next = &cursor;
                    }
                    if (!next)
                        break;
                    const QSqlQuery &row = next->query;
                    // `hash` is among these columns too; recordContent() leaves it out, as the row
                    // was hashed before that column was added to its fields.
                    fields.clear();
                    for (qsizetype c = 0; c < next->columns.size(); ++c)
                        fields.append({next->columns[c], row.value(int(c))});
                    const QString stored = row.value(next->hash).toString();
                    const QString rowId = row.value(next->id).toString();
                    const qint64 seq = next->rowSeq;
                    ++report.rows;
                    // The content is judged first, so a row edited in place is called Changed. A
                    // row that matches its hash but does not continue the chain is called Broken:
                    // after 2 a row 4 fails, since 4 is not 2 + 1, though the row removed was 3.
                    // An edit whose hash was made anew shows at the next row, whose prev_hash no
                    // longer fits.
                    if (recordHash(next->table, fields) != stored)
                        fault = ChainFault{ChainFault::Kind::Changed, siteId, QString(), next->table, rowId, seq};
                    else if (seq != previous.seq + 1 || row.value(next->prevHash).toString() != previous.hash)
                        fault = ChainFault{ChainFault::Kind::Broken, siteId, QString(), next->table, rowId, seq};
                    previous = ChainLink{seq, stored};
                    advance(*next);
                }
                if (fault) {
                    // Without its row in `sites` a site has no code, so its id takes the place in
                    // the message.
                    fault->siteCode = siteCodes.value(siteId, siteId);
                    report.faults.append(*fault);
                }
                else
                    report.heads.append(ChainHead{siteId, siteCodes.value(siteId), previous.seq, previous.hash});
            }
        });
    } catch (const RegisterError &error) {
        // Damage met while reading the chains becomes part of the report, as damage is what a
        // check is asked to find. Other errors, such as a busy file, say nothing about the content
        // and go on to the caller.
        if (error.kind() != RegisterError::Kind::Damaged)
            throw;
        report.damage = error.message();
    }
    return report;
}

void Register::backup(const QString &target) const
{
    const QString copy = QFileInfo(target).absoluteFilePath();
    // canonicalFilePath() follows symbolic links, so a link to the register is recognised; for a
    // target that does not exist it is empty and differs from the register's. The plain paths are
    // compared as well.
    if (QFileInfo(copy).canonicalFilePath() == QFileInfo(m_path).canonicalFilePath()
        || copy == m_path)
        refuse(Reason::InvalidValue, QStringLiteral("Salinan tidak boleh menimpa register itu sendiri."));
    if (QFileInfo(copy).isDir())
        refuse(Reason::InvalidValue,
               QStringLiteral("%1 sebuah folder; sebutkan nama berkas salinannya.").arg(QDir::toNativeSeparators(copy)));
    // Written beside the target under another name, and renamed once whole.
    const QString part = copy + QStringLiteral(".part-") + newId();
    // VACUUM INTO wants a target that does not exist yet, which the fresh id in the name gives
    // even when `copy` is there already.
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(part);
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        QFile::remove(part);
        // Errors that concern the destination are reported with the path of the copy; fail() would
        // name the register, which is right for the others, such as damage met while reading it.
        switch (primaryCode(error)) {
        case SqliteCantOpen:
        case SqliteReadOnly:
        case SqlitePerm:
            throw RegisterError(RegisterError::Kind::NoRightToWrite, copy);
        case SqliteFull:
            throw RegisterError(RegisterError::Kind::DiskFull, copy);
        default:
            fail(error);
        }
    }
    std::error_code renameError;
    // Replaces an existing copy, which QFile::rename() would refuse to do. Source and target share
    // a folder, so this stays a rename and not a copy between disks; until it succeeds an older
    // copy remains untouched.
    std::filesystem::rename(std::filesystem::path(part.toStdU16String()),
                            std::filesystem::path(copy.toStdU16String()), renameError);
    if (renameError) {
        QFile::remove(part);
        throw RegisterError(RegisterError::Kind::NoRightToWrite, copy);
    }
}

} // namespace vorla
