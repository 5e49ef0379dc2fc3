/*
 * Turns a refused gauge reading into one Indonesian sentence. readingErrorText() takes the caption
 * and unit from the input at fault, writes the value and limits in the locale, then picks a
 * sentence by the problem. What value, low and high mean depends on that problem, so the code that
 * builds the error and the sentence here must agree on it. Nothing is kept between calls.
 */
#include "readingerror.h"

#include "localenumbers.h"

#include <cmath>

namespace vorla {

namespace {

using Field = ReadingError::Field;
using Problem = ReadingError::Problem;

// The default covers the tank's heights and distances, all lengths. A new field that is not a
// length needs its own case, or its refusals would show cm.
QString unitOf(Field field)
{
    switch (field) {
    case Field::Temperature:
    case Field::DensityTemperature:
        return QStringLiteral("°C");
    case Field::Density15:
    case Field::ObservedDensity:
        return QStringLiteral("kg/m³");
    default:
        return QStringLiteral("cm");
    }
}

} // namespace

QString readingFieldCaption(Field field)
{
    switch (field) {
    case Field::Dip: return QStringLiteral("Bacaan celup");
    case Field::Ullage: return QStringLiteral("Ullage");
    case Field::Distance: return QStringLiteral("Jarak sensor");
    case Field::WaterCut: return QStringLiteral("Tinggi air");
    case Field::Temperature: return QStringLiteral("Suhu cairan");
    case Field::Density15: return QStringLiteral("Densitas 15 °C");
    case Field::ObservedDensity: return QStringLiteral("Densitas hidrometer");
    case Field::DensityTemperature: return QStringLiteral("Suhu hidrometer");
    case Field::DipPlate: return QStringLiteral("Tinggi meja ukur");
    case Field::ReferenceHeight: return QStringLiteral("Tinggi referensi");
    case Field::SensorZero: return QStringLiteral("Tinggi nol sensor");
    case Field::DeadZone: return QStringLiteral("Zona mati sensor");
    }
    // Reached only by a value outside the enum; with no default above, a compiler can warn of a
    // field without a caption.
    return QString();
}

QString readingErrorText(const ReadingError &error, const LocaleNumbers &numbers)
{
    const QString caption = readingFieldCaption(error.field());
    const QString unit = unitOf(error.field());
    // Past a billion a number was mistyped; its digits in full would only fill the line.
    const auto write = [&numbers](double value) {
        // NaN and infinity fail this comparison too, so they go to write(), as does exactly
        // 1000000000; 999999999 still goes to writeFixed().
        return std::fabs(value) < 1e9 ? numbers.writeFixed(value, 1) : numbers.write(value);
    };
    const QString value = write(error.value());
    const QString low = write(error.low());
    const QString high = write(error.high());
    // Empty when the error carries no edition; only the OutsideRange and NoConvergence sentences
    // show it.
    const QString edition = error.edition() ? editionName(*error.edition()) : QString();
    switch (error.problem()) {
    case Problem::NotANumber:
        // Passing all texts to one arg() call fills the places in a single pass, so an inserted
        // text is not itself searched for place markers.
        return QStringLiteral("%1 bukan angka. Ketik angka dalam %2.").arg(caption, unit);
    case Problem::Negative:
        return QStringLiteral("%1 tidak boleh negatif (%2 %3). Ketik angka 0 atau lebih.").arg(caption, value, unit);
    case Problem::NoReference:
        if (error.field() == Field::Distance)
            return QStringLiteral("Tangki ini belum punya tinggi nol sensor, jadi jarak sensor tidak dapat dibaca. "
                                  "Isi tinggi nol sensor pada data tangki.");
        return QStringLiteral("Tangki ini belum punya tinggi referensi, jadi ullage tidak dapat dibaca. "
                              "Isi tinggi referensi pada data tangki.");
    case Problem::InDeadZone:
        return QStringLiteral("Jarak sensor %1 cm berada di zona mati sensor (kurang dari %2 cm), tempat sensor "
                              "tidak dapat mengukur. Baca tangki dengan celup atau ullage.")
            .arg(value, high);
    // The value is the height worked out from the reading, not the reading itself: with 2R at 250,
    // a height of 260 is refused against 0 and 250.
    case Problem::HeightOutside:
        return QStringLiteral("%1 ini memberi tinggi cairan %2 cm dari dasar tangki, di luar tangki: tinggi harus "
                              "antara %3 dan %4 cm (2R). Periksa bacaan dan titik referensi tangki.")
            .arg(caption, value, low, high);
    case Problem::WaterAboveLiquid:
        return QStringLiteral("Tinggi air %1 cm dari dasar tangki berada di atas permukaan cairan (%2 cm). "
                              "Periksa bacaan air.")
            .arg(value, high);
    case Problem::OutsideOfficialTable:
        return QStringLiteral("%1 ini sama dengan bacaan tongkat %2 cm dari meja ukur, di luar tabel tera tangki, "
                              "yang berisi %3 sampai %4 cm.")
            .arg(caption, value, low, high);
    case Problem::OutsideRange:
        // These limits hold at 15 °C, but the value was observed at the hydrometer's temperature;
        // the general sentence below would compare the two as if they were alike.
        if (error.field() == Field::ObservedDensity)
            return QStringLiteral("Densitas hidrometer %1 kg/m³ tidak memberi densitas 15 °C dalam jangkauan %2: "
                                  "%3 sampai %4 kg/m³.")
                .arg(value, edition, low, high);
        return QStringLiteral("%1 %2 %3 di luar jangkauan %4: %5 sampai %6 %3.")
            .arg(caption, value, unit, edition, low, high);
    case Problem::NoConvergence:
        return QStringLiteral("Densitas 15 °C tidak dapat dihitung dari densitas hidrometer %1 kg/m³ dengan %2.")
            .arg(value, edition);
    }
    return QString();
}

} // namespace vorla
