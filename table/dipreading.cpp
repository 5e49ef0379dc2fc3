/*
 * Works out what a dip height means for a tank and puts it into one Indonesian sentence. readDip()
 * does the arithmetic and chooses the note; dipAnswer() only formats the values it is given.
 */
#include "dipreading.h"

#include "localenumbers.h"

#include <algorithm>

using Note = vorla::VolumeTable::Row::Note;

DipReading readDip(const vorla::TankModel &tank, double safeFill, double height)
{
    const double capacity = tank.capacity();
    DipReading reading;
    reading.height = height;
    // The clamp keeps the percentage within 0 to 100 and the space left from going negative. The
    // capacity must be above 0, as the next step divides by it.
    reading.volume = std::clamp(tank.volume(height), 0.0, capacity);
    reading.percent = reading.volume / capacity * 100;
    reading.spaceLeft = capacity - reading.volume;
    reading.safeFill = safeFill;
    // With a capacity of 10000 L and a safe fill of 95 %, the limit is 9500 L, so 9700 L in the
    // tank gives -200.
    reading.spaceToSafeFill = safeFill / 100 * capacity - reading.volume;
    // What a tilted tank's dip cannot show by itself, as the table's rows say it.
    if (!tank.isLevel()) {
        if (height <= 0 && reading.volume > 0)
            reading.note = Note::LiquidBelowDip;
        else if (height >= tank.fullReading())
            reading.note = Note::Full;
    }
    return reading;
}

QString dipAnswer(const DipReading &reading, const vorla::LocaleNumbers &numbers)
{
    const QString safeFill = numbers.write(reading.safeFill);
    // The sign chooses the wording, and the figure is negated so that -200 reads as 200 L above
    // the limit.
    const QString toSafeFill = reading.spaceToSafeFill >= 0
        ? QStringLiteral("sampai batas isi aman %1 %: %2 L").arg(safeFill, numbers.writeFixed(reading.spaceToSafeFill, 1))
        : QStringLiteral("%1 L di atas batas isi aman %2 %").arg(numbers.writeFixed(-reading.spaceToSafeFill, 1), safeFill);
    QString answer = QStringLiteral("%1 L; %2 % penuh; ruang kosong %3 L; %4")
                         .arg(numbers.writeFixed(reading.volume, 1), numbers.writeFixed(reading.percent, 2),
                              numbers.writeFixed(reading.spaceLeft, 1), toSafeFill);
    if (reading.note != Note::None)
        answer += QStringLiteral(" (%1)").arg(vorla::rowNoteText(reading.note));
    return answer;
}
