#pragma once

#include "siteday.h"
#include "tankinputs.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

// What the register holds, as plain values: what a caller gives to record (an
// ...Entry), and what it reads back (a ...Record). Lengths are in cm, volumes in
// litres, densities in kg/m³ and temperatures in °C.
namespace vorla {

enum class Access { ReadWrite, ReadOnly };

// A site's settings; a change is recorded as a new version of the site.
struct SiteSettings
{
    int correction = 1980;          // the edition of the correction to 15 °C: 1980 or 2004
    QString timeZone;               // an IANA id, such as Asia/Jakarta
    double monthLimitPercent = 0.5; // the month's limit: this % of its sales ...
    double monthLimitLitres = 0;    // ... plus these litres
    double deliveryTolerance = 0.5; // % of a delivery's note
    int dayStart = 0;               // the closing hour, in minutes after local midnight

    bool operator==(const SiteSettings &other) const;
    bool operator!=(const SiteSettings &other) const { return !(*this == other); }
};

struct Site
{
    QString id;        // the site through all its versions
    QString versionId; // this version's row
    int version = 0;
    QString code;
    SiteSettings settings;
    QDateTime recordedAt;
    QString recordedBy;

    QTimeZone zone() const;
    // Which day an instant belongs to, and where a day starts.
    SiteDay siteDay() const { return SiteDay(settings.dayStart, zone()); }
};

// A tank's settings; a change is recorded as a new version of the tank.
struct TankSettings
{
    TankInputs inputs; // the geometry with every option of the table, the name and the safe fill
    QString product;
    double dipPlate = 0;                    // the dip plate's height
    std::optional<double> referenceHeight;  // up to the hatch's reference point, for ullage
    std::optional<double> sensorZero;       // a roof sensor's zero height, for distances
    double deadZone = 0;                    // the sensor's dead zone
    std::optional<double> density15;        // the product's density at 15 °C; none: not corrected
};

struct Tank
{
    QString id;        // the tank through all its versions
    QString versionId; // this version's row
    int version = 0;
    QString siteId;
    QString code;
    TankSettings settings;
    bool retired = false;
    QDateTime recordedAt;
    QString recordedBy;
};

struct OfficialRow
{
    double stick = 0;  // cm from the dip plate, as the certificate gives it
    double litres = 0;
};

struct OfficialTableInfo
{
    QString certificate;
    QString office;
    QDate issued;     // null: not given
    QDate validUntil; // null: not given
};

struct OfficialTableRecord
{
    QString id;
    QString tankId;
    OfficialTableInfo info;
    QList<OfficialRow> rows; // heights rising, litres not falling
    QDateTime recordedAt;
    QString recordedBy;

    bool expired(QDate today) const { return info.validUntil.isValid() && info.validUntil < today; }
};

// How a reading was taken, by the key the register stores: "celup", a wet dip from the
// dip plate; "ullage", from the hatch's reference point; "sensor", a roof sensor's
// distance to the surface (the keys of the gauging's readingKindKey()).
bool isReadingKind(const QString &key);
// A delivery's readings: the one after the drop counts as the day's reading, the one
// before does not.
enum class ReadingRole { Standalone, DeliveryBefore, DeliveryAfter };

struct ReadingInput
{
    QString kind = QStringLiteral("celup");
    double reading = 0;
    std::optional<double> waterCut;    // the water's level on the stick, from the dip plate
    std::optional<double> temperature; // the liquid's
    std::optional<double> density;     // as observed, at densityAt
    std::optional<double> densityAt;   // none: the density is at 15 °C
};

// The results as the gauging computed them, stored beside the inputs so that each
// can be recomputed and checked.
struct RecordedResults
{
    QString method;             // the version of the method that computed them
    std::optional<int> edition; // of the correction to 15 °C: 1980 or 2004; none where none applies
    double height = 0;          // the liquid's, above the tank's bottom at the dip point
    double gross = 0;
    double water = 0;
    double net = 0;
    std::optional<double> density15;
    std::optional<double> vcf;
    std::optional<double> net15;
    std::optional<double> massVacuum; // kg
    std::optional<double> massAir;    // kg
    double percentFull = 0;
    double spaceLeft = 0;             // litres up to the safe fill; 0 at or above it
};

// A reading to record, or a correction of one (replaces and reason given).
struct ReadingEntry
{
    QString officialTableId;     // the official table the results used, or empty
    std::optional<QDateTime> at; // none: now; a correction stands at the time of the one it replaces
    QString by;
    ReadingInput input;
    RecordedResults result;
    QString replaces;
    QString reason;
};

struct ReadingRecord
{
    QString id;
    QString siteId;
    QString tankId;
    QString tankCode;
    QString tankVersionId;
    QString officialTableId;
    QDateTime at;        // when it stands
    QDateTime enteredAt; // when it was recorded
    QString by;
    ReadingRole role = ReadingRole::Standalone;
    ReadingInput input;
    RecordedResults result;
    QString replaces;
    QString reason;
    QString replacedBy;  // the correction that replaced it, or empty
};

// Whether a reading counts as one of its day's readings, for the book's closing stock:
// not replaced, and not a delivery's reading before its drop.
inline bool countsAsDayReading(const ReadingRecord &reading)
{
    return reading.replacedBy.isEmpty() && reading.role != ReadingRole::DeliveryBefore;
}

// One row of the tank list: a tank's current version and its last reading.
struct TankListRow
{
    QString siteCode;
    QTimeZone zone;  // the site's
    Tank tank;
    double capacity = 0; // the official table's last row where it has one, else the geometry's
    std::optional<ReadingRecord> last; // the last reading that counts, not replaced
    bool hasOfficialTable = false;
    QDate officialValidUntil;    // null: none, or not given
};

// Sales of one tank in one site day; several in a day add up.
struct SaleEntry
{
    std::optional<QDate> day; // none: today's site day; a correction stands in the day of the one it replaces
    double metered = 0;
    double pumpTest = 0;
    QString by;
    QString replaces;
    QString reason;
};

struct SaleRecord
{
    QString id;
    QString siteId;
    QString tankId;
    QDate day;
    double metered = 0;
    double pumpTest = 0;
    QDateTime enteredAt;
    QString by;
    QString replaces;
    QString reason;
    QString replacedBy;
};

// What the book is kept in: litres at 15 °C, or observed litres.
enum class LitresBasis { Litres15, Observed };

// A delivery's check against its note, as the caller computed it.
struct DeliveryCheckRecord
{
    LitresBasis compared = LitresBasis::Observed; // which litres were compared with the note
    double received = 0;          // net after − net before + sold during the drop
    double note = 0;              // the note's litres in that basis
    double difference = 0;        // received − note; negative: a shortfall
    double differencePercent = 0; // of the note
    double tolerancePercent = 0;
    double toleranceLitres = 0;   // of the note
    bool within = false;
    std::optional<double> densityAfter; // the blend at 15 °C
};

struct DeliveryReading
{
    ReadingInput input;
    RecordedResults result;
};

struct DeliveryEntry
{
    QString officialTableId;     // the official table both readings used, or empty
    std::optional<QDateTime> at; // none: now; both readings stand at it
    QString by;
    QString noteNumber;
    QString supplier;
    std::optional<double> noteLitres;   // observed; at least one of the two
    std::optional<double> noteLitres15; // at 15 °C
    std::optional<double> noteDensity;  // the delivered product's at 15 °C
    DeliveryReading before;
    DeliveryReading after;
    double soldDuring = 0;
    std::optional<double> stockDensity15; // the stock's before the drop
    DeliveryCheckRecord check;
    QString replaces;
    QString reason;
};

struct DeliveryRecord
{
    QString id;
    QString siteId;
    QString tankId;
    QDateTime at;
    QDateTime enteredAt;
    QString by;
    QString noteNumber;
    QString supplier;
    std::optional<double> noteLitres;
    std::optional<double> noteLitres15;
    std::optional<double> noteDensity;
    ReadingRecord before;
    ReadingRecord after;
    double soldDuring = 0;
    std::optional<double> stockDensity15;
    DeliveryCheckRecord check;
    QString replaces;
    QString reason;
    QString replacedBy;
};

struct DayCloseRecord
{
    QString id;
    QString siteId;
    QString tankId;
    QDate day;
    LitresBasis basis = LitresBasis::Observed;
    QDateTime closedAt;
    QString closedBy;
};

// The first row at which a site's hash chain fails.
struct ChainFault
{
    enum class Kind {
        Changed, // the row's content does not give its hash
        Broken,  // the row does not follow the one before it: a row before it was removed or changed
    };
    Kind kind = Kind::Changed;
    QString siteId;
    QString siteCode;
    QString table;
    QString rowId;
    qint64 seq = 0;

    QString message() const;
};

// Where a site's chain ends. The chain cannot see its own last rows removed: keep
// this somewhere else (a printout, a copy) to compare.
struct ChainHead
{
    QString siteId;
    QString siteCode;
    qint64 seq = 0;
    QString hash;
};

struct CheckReport
{
    QString damage;            // what SQLite found damaged, in one line, or empty
    QList<ChainFault> faults;  // at most one per site
    QList<ChainHead> heads;
    qint64 rows = 0;           // rows verified

    bool sound() const { return damage.isEmpty() && faults.isEmpty(); }
    // One line per finding, in Indonesian.
    QStringList lines() const;
};

// The stored names of the bases: liter15, observed.
QString litresBasisName(LitresBasis basis);

} // namespace vorla
