#pragma once

#include "tankmodel.h"

#include <QString>

namespace vorla {

class LocaleNumbers;

// The rows of a tank's volume table, worked out as they are asked for: either a
// row for every step of the dip reading from 0 to 2R, or a dipstick mark for
// every so many litres with the reading at which it goes.
class VolumeTable
{
public:
    enum class Kind { EveryHeight, DipstickMarks };
    enum class Column { Height, Volume, Percent, SpaceLeft };
    static constexpr int Columns = 4;
    static constexpr int MaxRows = 100000;

    struct Row
    {
        // What a tilted tank's reading cannot show by itself.
        enum class Note {
            None,
            LiquidBelowDip, // the dip reads 0 while liquid lies at the low end
            Full,           // full before the dip reads 2R
            BelowDip,       // a mark that the dip cannot reach, below its foot
            AboveDip,       // a mark above the highest reading
        };
        double height = 0;
        double volume = 0;
        double percent = 0;
        double spaceLeft = 0;
        Note note = Note::None;
    };

    // Throw TankInputError (Step or EveryLitres) for an amount that is not positive
    // or that makes more than MaxRows rows; its limit is the smallest that fits.
    static VolumeTable everyHeight(const TankModel &tank, double step);
    static VolumeTable dipstickMarks(const TankModel &tank, double everyLitres);

    Kind kind() const { return m_kind; }
    const TankModel &tank() const { return m_tank; }
    double step() const { return m_step; } // cm, or litres for the marks
    int rowCount() const { return m_rows; }
    Row row(int index) const;

    // The cells as the table shows them, in the locale: heights to the step's
    // decimals (0.01 cm for the marks), volumes to 0.1 L and % to 0.01.
    QString cell(const Row &row, Column column, const LocaleNumbers &numbers) const;
    static QString columnTitle(Column column);
    int heightDecimals() const { return m_heightDecimals; }

private:
    VolumeTable(const TankModel &tank, Kind kind, double step, int rows);

    TankModel m_tank;
    Kind m_kind;
    double m_step;
    int m_rows;
    int m_heightDecimals;
};

// The note of a row in words, empty for none.
QString rowNoteText(VolumeTable::Row::Note note);

} // namespace vorla
