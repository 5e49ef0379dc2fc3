// Feeds arbitrary bytes to the volume table as the texts of its boxes, with any
// end, tilt and wall, in one of eight locales, and aborts on any broken promise:
// a table that is built never has a NaN, a falling volume or a % above 100.
#include "localenumbers.h"
#include "promises.h"
#include "tankinputs.h"
#include "volumetable.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace vorla;

namespace {

void checkRow(const VolumeTable::Row &row, double capacity)
{
    check(std::isfinite(row.height) && std::isfinite(row.volume) && std::isfinite(row.percent)
              && std::isfinite(row.spaceLeft), "a NaN or an infinity in a row");
    check(row.volume >= 0 && row.volume <= capacity, "a volume outside 0 ... capacity");
    check(row.percent >= 0 && row.percent <= 100, "a % outside 0 ... 100");
    check(row.spaceLeft >= 0, "negative space left");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QLocale &locale = locales().at(data[0] % locales().size());
    const EndStyle ends = endStyles().at(data[1] % endStyles().size()).style;
    const auto tiltKind = (data[1] / 16) % 2 ? TankInputs::Tilt::Angle : TankInputs::Tilt::Fall;
    const bool outside = data[1] & 0x80;
    const bool marks = data[1] & 0x40;
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2)).split('\n');
    QString texts[9];
    for (int i = 0; i < 9 && i < parts.size(); ++i)
        texts[i] = QString::fromUtf8(parts.at(i));

    const LocaleNumbers numbers(locale);
    try {
        const TankInputs inputs = readTankInputs({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7]},
                                           ends, tiltKind, outside, numbers);
        const TankModel tank = buildTank(inputs);
        const double capacity = tank.capacity();
        check(std::isfinite(capacity) && capacity > 0, "a tank without a finite capacity");
        const double amount = readField(texts[8], marks ? TankField::EveryLitres : TankField::Step, numbers);
        const VolumeTable table = marks ? VolumeTable::dipstickMarks(tank, amount) : VolumeTable::everyHeight(tank, amount);
        check(table.rowCount() <= VolumeTable::MaxRows, "more rows than the limit");
        // A few hundred rows spread over the table, the first and the last among them.
        const int rows = table.rowCount();
        const int stride = std::max(1, rows / 200);
        double before = 0, beforeHeight = -1e300;
        for (int i = 0; i < rows; i = (i + stride < rows || i == rows - 1) ? i + stride : rows - 1) {
            const VolumeTable::Row row = table.row(i);
            checkRow(row, capacity);
            // Rounding may take a few units of the last place off a rising volume.
            if (marks)
                check(row.height >= beforeHeight - 1e-9 * 2 * tank.radius(), "a falling mark height");
            else
                check(row.volume >= before - 1e-12 * capacity, "a falling volume");
            before = row.volume;
            beforeHeight = row.height;
            for (int column = 0; column < VolumeTable::Columns; ++column)
                check(!table.cell(row, VolumeTable::Column(column), numbers).isEmpty(), "an empty cell");
            if (i == rows - 1)
                break;
        }
        const double h = tank.heightFor(capacity * 0.8);
        check(std::isfinite(h) && std::fabs(tank.volume(h) - capacity * 0.8) <= 1e-9 * capacity, "the 80 % height");
    } catch (const TankInputError &) {
        // Input that cannot be built is reported, not computed.
    }
    return 0;
}
