/*
 * Puts a refused tank input into Indonesian words: what is wrong, where, and what to enter
 * instead. A TankInputError carries the field, the problem and in some cases a limit; one builder
 * phrases it for a window box named by its caption, the other for a command-line option named by
 * the caller. Both take unit and sample figure from wordsFor and then switch over the same
 * problems, so a new problem needs a wording in each. A separate check on an option's raw text
 * spots a decimal comma. Nothing is kept between calls.
 */
#include "tankreport.h"

#include "calculationerror.h"
#include "localenumbers.h"

#include <cmath>

namespace vorla {

namespace {

using Problem = TankInputError::Problem;

// The sample stays a number so that each report can write it in its own locale: 0.5 becomes 0,5
// where the decimal sign is a comma and stays 0.5 on the command line.
struct FieldWords
{
    QString unit;
    double example;
};

// The samples are fixed and know nothing of the other inputs, so the cases below whose range
// depends on another dimension work out their own sample or give none.
FieldWords wordsFor(TankField field)
{
    switch (field) {
    case TankField::Length: return {QStringLiteral("cm"), 200};
    case TankField::Radius: return {QStringLiteral("cm"), 50};
    case TankField::EndDepth: return {QStringLiteral("cm"), 25};
    case TankField::CrownRadius: return {QStringLiteral("cm"), 100};
    case TankField::KnuckleRadius: return {QStringLiteral("cm"), 10};
    case TankField::Tilt: return {QStringLiteral("cm atau derajat"), 2};
    case TankField::DipPoint: return {QStringLiteral("cm"), 100};
    case TankField::Wall: return {QStringLiteral("cm"), 0.5};
    case TankField::SafeFill: return {QStringLiteral("persen"), 95};
    case TankField::Step: return {QStringLiteral("cm"), 1};
    case TankField::EveryLitres: return {QStringLiteral("liter"), 100};
    // The percent sign in this unit reaches the text through an arg call with several strings,
    // which fills the markers in one pass and does not scan what it has inserted.
    case TankField::Reverse: return {QStringLiteral("liter, atau persen dengan %"), 1000};
    case TankField::DipHeight: return {QStringLiteral("cm"), 100};
    }
    return {};
}

} // namespace

// tankInputReport quotes these captions to lead the user to a box, so a caption changed here but
// not on the box would send the user looking for one that is not there.
QString tankFieldCaption(TankField field)
{
    switch (field) {
    case TankField::Length: return QStringLiteral("Panjang silinder ( L )");
    case TankField::Radius: return QStringLiteral("Jari jari ( R )");
    case TankField::EndDepth: return QStringLiteral("Kedalaman ujung ( a )");
    case TankField::CrownRadius: return QStringLiteral("Jari jari mahkota");
    case TankField::KnuckleRadius: return QStringLiteral("Jari jari lekukan");
    case TankField::Tilt: return QStringLiteral("Kemiringan");
    case TankField::DipPoint: return QStringLiteral("Titik ukur");
    case TankField::Wall: return QStringLiteral("Tebal dinding");
    case TankField::SafeFill: return QStringLiteral("Batas isi aman (%)");
    case TankField::Step: return QStringLiteral("Langkah");
    case TankField::EveryLitres: return QStringLiteral("Tanda setiap (L)");
    case TankField::Reverse: return QStringLiteral("Volume (L) atau %");
    case TankField::DipHeight: return QStringLiteral("Tinggi cairan (cm)");
    }
    return QString();
}

QString tankInputReport(const TankInputError &error, const LocaleNumbers &numbers)
{
    const QString caption = tankFieldCaption(error.field());
    const FieldWords words = wordsFor(error.field());
    const QString example = numbers.write(words.example);
    // Rounded to a thousandth to keep long fractions out of the sentence: 33.33333 becomes 33.333.
    // It is worked out for every problem but matters only in the cases that quote it.
    const QString limit = numbers.write(std::round(error.limit() * 1000) / 1000);
    switch (error.problem()) {
    case Problem::Empty:
        return QStringLiteral("Kotak \"%1\" kosong. Ketik angka dalam %2, misalnya %3.").arg(caption, words.unit, example);
    case Problem::NotANumber:
        return QStringLiteral("Isi kotak \"%1\" bukan angka. Ketik angka dalam %2, misalnya %3.")
            .arg(caption, words.unit, example);
    case Problem::TooLarge:
        return QStringLiteral("Angka di kotak \"%1\" terlalu besar. Ketik angka yang lebih kecil, misalnya %2.")
            .arg(caption, example);
    case Problem::NotPositive:
        return QStringLiteral("%1 harus lebih dari 0. Ketik di kotak \"%1\" angka lebih dari 0, misalnya %2.")
            .arg(caption, example);
    case Problem::Negative:
        return QStringLiteral("%1 tidak boleh negatif. Ketik di kotak \"%1\" angka 0 atau lebih, misalnya %2.")
            .arg(caption, example);
    // From here on several cases put the limit at %1 and the caption at %2, the reverse of the
    // cases above. The order in arg follows the sentence, so the two must be changed together. A
    // marker that occurs twice is filled in both places.
    case Problem::WallTooThick:
        return QStringLiteral("Tebal dinding tidak menyisakan ruang di dalam tangki: dinding harus lebih tipis "
                              "dari %1 cm. Ketik di kotak \"%2\" angka 0 atau lebih yang kurang dari %1.")
            .arg(limit, caption);
    // The sample is a fifth of the radius, since the fixed 10 cm would itself be refused in a
    // narrow tank: R = 8 gives 1.6, and R = 33.33 gives 6.67 after rounding to hundredths.
    case Problem::KnuckleTooWide:
        return QStringLiteral("Jari jari lekukan harus lebih kecil dari jari jari ( R ) = %1 cm. Ketik di kotak "
                              "\"%2\" angka antara 0 dan %1, misalnya %3.")
            .arg(limit, caption, numbers.write(std::round(error.limit() * 0.2 * 100) / 100));
    // Twice the radius, because the fixed 100 cm is too small once R passes 100: for R = 120 the
    // sample is 240.
    case Problem::CrownTooSmall:
        return QStringLiteral("Jari jari mahkota tidak boleh lebih kecil dari jari jari ( R ) = %1 cm. Ketik di "
                              "kotak \"%2\" angka %1 atau lebih, misalnya %3.")
            .arg(limit, caption, numbers.write(std::round(error.limit() * 2 * 100) / 100));
    case Problem::KnuckleNotBelowCrown:
        return QStringLiteral("Jari jari lekukan harus lebih kecil dari jari jari mahkota = %1 cm. Ketik di kotak "
                              "\"%2\" angka yang lebih kecil.")
            .arg(limit, caption);
    case Problem::DishTooDeep:
        return QStringLiteral("Ujung tembereng bola tidak boleh lebih dalam dari jari jari ( R ) = %1 cm. Ketik di "
                              "kotak \"%2\" angka lebih dari 0 sampai %1.")
            .arg(limit, caption);
    // The limit is a fall in centimetres and bounds both directions, so one figure is written
    // twice, with and without a minus sign. AngleTooSteep has the same shape with its limit in
    // degrees.
    case Problem::FallTooSteep:
        return QStringLiteral("Kemiringan lebih dari 10 % panjang silinder tidak dihitung: standar tangki horisontal "
                              "berhenti di sana. Ketik di kotak \"%1\" penurunan antara -%2 dan %2 cm.")
            .arg(caption, limit);
    case Problem::AngleTooSteep:
        return QStringLiteral("Kemiringan lebih dari 10 % tidak dihitung: standar tangki horisontal berhenti di sana. "
                              "Ketik di kotak \"%1\" sudut antara -%2 dan %2 derajat.")
            .arg(caption, limit);
    // A fall in centimetres becomes an angle only through the cylinder's length, so the ways out
    // are no tilt or an angle.
    case Problem::TiltWithoutLength:
        return QStringLiteral("Penurunan dalam cm memerlukan panjang silinder lebih dari 0. Ketik di kotak \"%1\" "
                              "angka 0, atau pilih sudut dalam derajat.")
            .arg(caption);
    case Problem::DipOutside:
        return QStringLiteral("Titik ukur harus berada pada silinder, antara 0 dan panjang silinder ( L ) = %1 cm. "
                              "Ketik di kotak \"%2\" angka antara 0 dan %1.")
            .arg(limit, caption);
    // The limit is written unrounded here, as it can lie below a thousandth: for a diameter of 40
    // cm the smallest step is 0.000401, which the rounding above would turn into 0.
    case Problem::TooManyRows:
        if (error.field() == TankField::EveryLitres)
            return QStringLiteral("Tanda sebanyak itu lebih dari 100000. Ketik di kotak \"%1\" %2 liter atau lebih.")
                .arg(caption, numbers.write(error.limit()));
        return QStringLiteral("Langkah sekecil itu memberi lebih dari 100000 baris. Pilih di \"%1\" langkah "
                              "%2 cm atau lebih.")
            .arg(caption, numbers.write(error.limit()));
    case Problem::AboveCapacity:
        return QStringLiteral("Nilai di kotak \"%1\" melebihi isi tangki. Ketik volume antara 0 dan %2 liter, "
                              "atau persen antara 0 dan 100 diikuti %.")
            .arg(caption, numbers.writeFixed(error.limit(), 1));
    case Problem::AboveLimit:
        return QStringLiteral("%1 tidak boleh lebih dari %2 %3. Ketik di kotak \"%1\" angka antara 0 dan %2.")
            .arg(caption, limit, words.unit);
    }
    return QString();
}

// Runs parallel to tankInputReport but takes the option's name from the caller, because the field
// alone does not settle it: a tilt may be given as a fall or through --angle. The raw text is
// repeated for NotANumber and TooLarge, where there is no usable number to show.
QString tankOptionReport(const TankInputError &error, const QString &option, const QString &text,
                         const LocaleNumbers &numbers)
{
    const FieldWords words = wordsFor(error.field());
    const QString example = option + QLatin1Char(' ') + numbers.write(words.example);
    const QString limit = numbers.write(std::round(error.limit() * 1000) / 1000);
    switch (error.problem()) {
    case Problem::Empty:
        return QStringLiteral("%1 kosong. Tulis angka dalam %2 sesudahnya, misalnya %3.").arg(option, words.unit, example);
    case Problem::NotANumber:
        return QStringLiteral("%1 \"%2\" bukan angka. Tulis angka dalam %3 dengan titik desimal, misalnya %4.")
            .arg(option, text, words.unit, example);
    case Problem::TooLarge:
        return QStringLiteral("%1 %2: angka terlalu besar. Tulis angka yang lebih kecil, misalnya %3.")
            .arg(option, text, example);
    case Problem::NotPositive:
        return QStringLiteral("%1 harus lebih dari 0. Tulis angka lebih dari 0, misalnya %2.").arg(option, example);
    case Problem::Negative:
        return QStringLiteral("%1 tidak boleh negatif. Tulis angka 0 atau lebih, misalnya %2.").arg(option, example);
    case Problem::WallTooThick:
        return QStringLiteral("%1 tidak menyisakan ruang di dalam tangki: dinding harus lebih tipis dari %2 cm. "
                              "Tulis %1 dengan angka 0 atau lebih yang kurang dari %2.")
            .arg(option, limit);
    // The bound comes from another option, named in plain text. --radius, --crown-radius, --length
    // and --angle are written out in the cases below, so renaming one of them means changing these
    // strings too.
    case Problem::KnuckleTooWide:
        return QStringLiteral("%1 harus lebih kecil dari --radius %2 cm. Tulis angka antara 0 dan %2, misalnya %1 %3.")
            .arg(option, limit, numbers.write(std::round(error.limit() * 0.2 * 100) / 100));
    case Problem::CrownTooSmall:
        return QStringLiteral("%1 tidak boleh lebih kecil dari --radius %2 cm. Tulis %2 atau lebih, misalnya %1 %3.")
            .arg(option, limit, numbers.write(std::round(error.limit() * 2 * 100) / 100));
    case Problem::KnuckleNotBelowCrown:
        return QStringLiteral("%1 harus lebih kecil dari --crown-radius %2 cm. Tulis angka yang lebih kecil.")
            .arg(option, limit);
    case Problem::DishTooDeep:
        return QStringLiteral("%1: ujung tembereng bola tidak boleh lebih dalam dari --radius %2 cm. Tulis angka "
                              "lebih dari 0 sampai %2.")
            .arg(option, limit);
    case Problem::FallTooSteep:
        return QStringLiteral("%1: penurunan lebih dari 10 % panjang silinder tidak dihitung: standar tangki horisontal "
                              "berhenti di sana. Tulis penurunan antara -%2 dan %2 cm.")
            .arg(option, limit);
    case Problem::AngleTooSteep:
        return QStringLiteral("%1: sudut lebih dari 10 % tidak dihitung: standar tangki horisontal berhenti di sana. "
                              "Tulis sudut antara -%2 dan %2 derajat.")
            .arg(option, limit);
    case Problem::TiltWithoutLength:
        return QStringLiteral("%1 memerlukan --length lebih dari 0. Tulis %1 0, atau beri sudut dalam derajat dengan "
                              "--angle.")
            .arg(option);
    case Problem::DipOutside:
        return QStringLiteral("%1 harus berada pada silinder, antara 0 dan --length %2 cm. Tulis angka antara 0 dan %2.")
            .arg(option, limit);
    case Problem::TooManyRows:
        if (error.field() == TankField::EveryLitres)
            return QStringLiteral("%1 sekecil itu memberi lebih dari 100000 tanda. Tulis %1 %2 liter atau lebih.")
                .arg(option, numbers.write(error.limit()));
        return QStringLiteral("%1 sekecil itu memberi lebih dari 100000 baris. Tulis %1 %2 cm atau lebih.")
            .arg(option, numbers.write(error.limit()));
    case Problem::AboveCapacity:
        return QStringLiteral("%1 melebihi isi tangki. Tulis volume antara 0 dan %2 liter, atau persen antara 0 dan 100 "
                              "diikuti %.")
            .arg(option, numbers.writeFixed(error.limit(), 1));
    case Problem::AboveLimit:
        return QStringLiteral("%1 tidak boleh lebih dari %2 %3. Tulis angka antara 0 dan %2.")
            .arg(option, limit, words.unit);
    }
    return QString();
}

// Recognises one specific slip, so that the user hears about the comma and not just that the text
// is no number. The text must have exactly one comma, no point, and read as a number once the
// comma is a point: 246,5 qualifies, while 1,234.5 or 1,2,3 or a,b gives an empty result.
QString decimalCommaReport(const QString &option, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.count(QLatin1Char(',')) != 1 || trimmed.contains(QLatin1Char('.')))
        return QString();
    QString withPoint = trimmed;
    withPoint.replace(QLatin1Char(','), QLatin1Char('.'));
    try {
        // The value is dropped; only whether the C locale can read the text counts. An exception
        // is the expected answer for text such as a,b and ends here.
        LocaleNumbers(QLocale::c()).read(withPoint);
    } catch (const CalculationError &) {
        return QString();
    }
    return QStringLiteral("%1 \"%2\": angka pada opsi ditulis dengan titik desimal, bukan koma. Tulis %1 %3.")
        .arg(option, trimmed, withPoint);
}

} // namespace vorla
