#pragma once

#include "notecheck.h"
#include "tankgauge.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorla {

class Register;

// A delivery into one tank as its form or command line gives it: the readings before
// and after the drop (their kind, value, water and temperature; their densities are
// worked out here), the note and what was sold while it ran. A correction names the
// delivery it replaces, with a reason.
struct DeliveryRequest
{
    Reading before;
    Reading after;
    std::optional<double> noteLitres;   // observed
    std::optional<double> noteLitres15; // at 15 °C
    std::optional<double> noteDensity;  // the delivered product's at 15 °C
    QString noteNumber;
    QString supplier;
    double soldDuring = 0;
    std::optional<double> stockDensity15; // the stock's before the drop; none: the tank's
    std::optional<QDateTime> at;          // none: now
    QString by;
    QString replaces;
    QString reason;
};

// A delivery worked out, before it is recorded: the register's entry with its check,
// and both readings' results.
struct WorkedDelivery
{
    DeliveryEntry entry;
    ReadingResults before;
    ReadingResults after;
};

// A reading of the delivery that cannot be worked out, and which of the two it is.
class DeliveryReadingError : public ReadingError
{
public:
    enum class Which { Before, After };
    DeliveryReadingError(Which which, const ReadingError &error) noexcept : ReadingError(error), m_which(which) {}
    Which which() const noexcept { return m_which; }

private:
    Which m_which;
};

struct RecordedDelivery
{
    DeliveryRecord record;
    ReadingResults before;
    ReadingResults after;
    std::optional<NoteCheck> wholeNote; // once the note is split across tanks
};

// What a delivery's receipt shows: the tank, its site, the delivery with its check,
// and the check of the whole note where the note is split across tanks.
struct DeliveryReceipt
{
    Tank tank;
    Site site;
    DeliveryRecord delivery;
    std::optional<NoteCheck> wholeNote;
};

// Works out both readings on `gauge`: the one before with the stock's density, the one
// after with the blend, by volume at 15 °C, of the stock and the note's product; and
// checks the delivery against its note with the site's tolerance, like with like.
// Throws DeliveryReadingError for a reading that cannot be worked out, and BookError
// for the check's refusals: AfterBelowBefore with the two litres, NoComparableNote.
WorkedDelivery workOutDelivery(const TankGauge &gauge, const DeliveryRequest &request, double tolerancePercent);

// Works the delivery out and records it on the tank in force; then checks the whole
// note where its number names deliveries into other tanks too. Throws what
// workOutDelivery() and the register throw; a delivery that throws is not recorded.
RecordedDelivery recordDelivery(Register &reg, const TankGauge &gauge, const DeliveryRequest &request);

} // namespace vorla
