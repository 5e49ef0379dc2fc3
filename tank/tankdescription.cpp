/*
 * Puts a tank into Indonesian sentences, with every number written through the caller's
 * LocaleNumbers. Dimensions, tilt and capacity are read from the TankModel, while the end's title
 * and the wall come from the TankInputs, so both arguments must describe the same tank. The stop
 * heights need only the model and a safe fill percentage, and keep no state between calls.
 */
#include "tankdescription.h"

#include "localenumbers.h"
#include "volumetable.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorla {

namespace {

QString centimetres(double value, const LocaleNumbers &numbers)
{
    // Rounds to 0.01 cm before writing, so a computed 12.3456 reads as 12.35 and not with all its
    // digits.
    return numbers.write(std::round(value * 100) / 100) + QStringLiteral(" cm");
}

} // namespace

QStringList describeTank(const TankInputs &inputs, const TankModel &tank, const LocaleNumbers &numbers)
{
    const TankEnd &end = tank.end();
    const EndStyleInfo &style = endStyleInfo(inputs.ends);
    QStringList lines;
    lines << QStringLiteral("Panjang silinder L = %1, jari jari R = %2 (diameter %3)")
                 .arg(centimetres(tank.length(), numbers), centimetres(tank.radius(), numbers),
                      centimetres(2 * tank.radius(), numbers));

    QString ends = QStringLiteral("Ujung: %1").arg(style.title);
    // Only this kind names its two radii; a dished end also has a crown radius, but its line gives
    // the depth alone.
    if (end.kind() == TankEnd::Kind::Torispherical)
        ends += QStringLiteral(", jari jari mahkota %1, jari jari lekukan %2")
                    .arg(centimetres(end.crownRadius(), numbers), centimetres(end.knuckleRadius(), numbers));
    ends += QStringLiteral(", kedalaman a = %1").arg(centimetres(end.depth(), numbers));
    lines << ends;

    if (tank.isLevel()) {
        lines << QStringLiteral("Kemiringan: datar (tidak miring)");
    } else {
        // The model keeps the tilt as a signed sine: the sign picks the lower end, the size gives
        // angle and fall. A sine of 0.01 on a 600 cm cylinder is a fall of 6 cm and 0.573°.
        const double degrees = std::asin(std::fabs(tank.tiltSine())) * 180 / 3.141592653589793;
        const double fall = std::fabs(tank.tiltSine()) * tank.length();
        lines << QStringLiteral("Kemiringan: ujung %1 lebih rendah %2 (%3°), titik ukur %4 dari ujung kiri silinder")
                     .arg(tank.tiltSine() > 0 ? QStringLiteral("kanan") : QStringLiteral("kiri"),
                          centimetres(fall, numbers), numbers.writeFixed(degrees, 3),
                          centimetres(tank.dipAt(), numbers));
    }
    if (inputs.wall > 0)
        lines << QStringLiteral("Diukur dari luar dengan tebal dinding %1; ukuran di atas adalah ukuran dalam")
                     .arg(centimetres(inputs.wall, numbers));
    lines << QStringLiteral("Kapasitas %1 L").arg(numbers.writeFixed(tank.capacity(), 1));
    return lines;
}

QString describeStopHeights(const TankModel &tank, double safeFill, const LocaleNumbers &numbers)
{
    std::vector<double> percents{80, 90, 95};
    // A safe fill outside the tank has no height; the input's own check reports it.
    const bool safe = std::isfinite(safeFill) && safeFill > 0 && safeFill <= 100;
    // The match is exact: 90 adds nothing and is marked in its place, while 85 is added and sorted
    // in, giving 80, 85, 90, 95. NaN, zero or a value above 100 leaves the three standard stops
    // unmarked.
    if (safe && std::find(percents.begin(), percents.end(), safeFill) == percents.end()) {
        percents.push_back(safeFill);
        std::sort(percents.begin(), percents.end());
    }
    QStringList heights;
    // Each percentage becomes litres of the full capacity before the model looks up its height, so
    // 80 % of 10,000 L asks for the height at 8,000 L.
    for (const double percent : percents) {
        // Two decimals, as the window's fill heights.
        const double height = tank.heightFor(percent / 100 * tank.capacity());
        QString line = numbers.write(percent) + QStringLiteral(" %");
        if (safe && percent == safeFill)
            line += QStringLiteral(" (batas isi aman)");
        line += QStringLiteral(" = ") + numbers.writeFixed(height, 2) + QStringLiteral(" cm");
        // A tilted tank dipped low may fill above what its dip can read.
        if (height > 2 * tank.radius())
            line += QStringLiteral(" (") + rowNoteText(VolumeTable::Row::Note::AboveDip) + QLatin1Char(')');
        heights << line;
    }
    return QStringLiteral("Tinggi berhenti isi: ") + heights.join(QStringLiteral(", "));
}

QString tableModelLine()
{
    return QStringLiteral("Tabel ini menghitung silinder ditambah kedua ujung menurut bentuknya, pada tiap tinggi "
                          "cairan; kalkulator menghitung kedua ujung sebagai satu bola utuh berjari jari R2 yang "
                          "selalu penuh.");
}

} // namespace vorla
