#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace vorla {

class TankModel;

// A file that is not an official table, with the number of its first bad line
// (counted from 1, blank lines and the header included; 0 for the file as a whole).
class OfficialTableError : public std::exception
{
public:
    enum class Problem {
        NotTwoNumbers,   // a line that is not a stick reading and litres
        Negative,        // a stick reading or litres below 0
        HeightNotRising, // a stick reading not above the one before it
        LitresFalling,   // litres below the ones before them
        TooFewRows,      // fewer than two rows in the whole file
    };

    OfficialTableError(Problem problem, int line) noexcept : m_problem(problem), m_line(line) {}

    Problem problem() const noexcept { return m_problem; }
    int line() const noexcept { return m_line; }
    const char *what() const noexcept override { return "the file is not an official table"; }

private:
    Problem m_problem;
    int m_line;
};

// The refusal in one Indonesian line, with its line number.
QString officialTableErrorText(const OfficialTableError &error);

// The metrology office's table of a tank: litres for each stick reading, in cm from
// the dip plate as the certificate gives them, with the certificate's particulars.
// Between its rows the litres are linear; outside them the table says nothing.
class OfficialTable
{
public:
    struct Row
    {
        double stick;  // cm from the dip plate
        double litres;
    };

    struct Certificate
    {
        QString number;
        QString office;
        QDate issued;
        QDate validUntil; // the last day on which it holds; none when not given
    };

    enum class Validity { NoExpiry, Valid, ExpiresSoon, Expired };
    // How far ahead an expiry is worth a warning.
    static constexpr int WarningDays = 30;

    // A CSV of stick reading and litres: an optional header row, `,` or `;` between
    // the columns, a decimal point, or a decimal comma in a `;` file, blank lines
    // anywhere. Throws OfficialTableError at the first line that does not fit, or
    // for a file of fewer than two rows.
    static OfficialTable fromCsv(const QByteArray &csv);
    // The same checks on rows already read; a bad row is named by its place from 1.
    static OfficialTable fromRows(const QList<Row> &rows);

    const QList<Row> &rows() const { return m_rows; }
    double lowestStick() const { return m_rows.constFirst().stick; }
    double highestStick() const { return m_rows.constLast().stick; }

    // The litres at a stick reading, linear between rows; nothing outside them.
    std::optional<double> litresAt(double stick) const;

    const Certificate &certificate() const { return m_certificate; }
    void setCertificate(const Certificate &certificate) { m_certificate = certificate; }
    // An expired table is still the one used; this says whether to warn of it on `day`.
    Validity validityOn(QDate day) const { return validityOf(m_certificate.validUntil, day); }
    // The same for a table valid until `validUntil` (null: without an end).
    static Validity validityOf(QDate validUntil, QDate day);
    bool isExpired(QDate day) const { return validityOn(day) == Validity::Expired; }
    bool expiresWithin(QDate day, int days = WarningDays) const;

    // The geometry's litres minus the table's at a liquid height above the tank's
    // bottom (the stick reading plus the plate's height), each as written to 0.1 L;
    // nothing where the table has no row for it.
    std::optional<double> differenceAt(const TankModel &tank, double dipPlate, double height) const;

    struct Difference
    {
        double stick;   // the row where it is largest
        double litres;  // geometry minus table, signed
        double percentOfCapacity;
    };
    // The difference of largest size over the table's rows that lie within the tank
    // (0 ... 2R high); nothing when none does.
    std::optional<Difference> largestDifference(const TankModel &tank, double dipPlate) const;

private:
    explicit OfficialTable(const QList<Row> &rows) : m_rows(rows) {}

    QList<Row> m_rows;
    Certificate m_certificate;
};

} // namespace vorla
