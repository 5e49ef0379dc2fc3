#pragma once

#include "volumetable.h"

#include <QString>

#include <functional>
#include <optional>

namespace vorla {

// What a tank of the register adds to its volume table, beside the geometry's columns:
// the stick reading of each row where the tank has a dip plate, so that the chart on
// the wall reads as the stick does, and the official table's litres with the geometry's
// difference from them. An expired official table is still used; its status goes into
// every output. A tank of the table window alone has none of them.
class ReferenceColumns
{
public:
    // The official table's litres at a stick reading, in cm from the dip plate; none
    // where the table has no row for it.
    using OfficialLitres = std::function<std::optional<double>(double stick)>;

    ReferenceColumns() = default;
    // A plate of 0 cm adds no stick column: the stick then reads the height itself.
    // `status` words the official table's validity, such as its expiry.
    ReferenceColumns(double dipPlate, OfficialLitres officialLitres = {}, const QString &status = QString());

    bool hasStick() const { return m_dipPlate != 0; }
    bool hasOfficial() const { return bool(m_officialLitres); }
    bool isEmpty() const { return !hasStick() && !hasOfficial(); }
    double dipPlate() const { return m_dipPlate; }
    const QString &officialStatus() const { return m_status; }

    // The stick reading at the row's height; none below the plate, which no stick reaches.
    std::optional<double> stick(const VolumeTable::Row &row) const;
    std::optional<double> officialLitres(const VolumeTable::Row &row) const;
    // The geometry's litres minus the official table's, each as written to 0.1 L, as
    // OfficialTable::differenceAt() gives it; none where the table has no row for it.
    std::optional<double> difference(const VolumeTable::Row &row) const;

    static QString stickTitle() { return QStringLiteral("Tongkat (cm)"); }
    static QString officialTitle() { return QStringLiteral("Tabel tera (L)"); }
    static QString differenceTitle() { return QStringLiteral("Selisih (L)"); }
    static QString statusTitle() { return QStringLiteral("Status tabel tera"); }

private:
    double m_dipPlate = 0;
    OfficialLitres m_officialLitres;
    QString m_status;
};

} // namespace vorla
