/*
 * Turns a failed calculation into a message and the box that needs correcting. The error's kind
 * picks the message; the box comes from the error's input or, where the kind itself points to a
 * dimension, from the kind. Figures quoted in a message are those the run left in the record,
 * while the typed texts serve only to tell an empty box from an unreadable one.
 */
#include "calculatorreport.h"

#include "localenumbers.h"

#include <cmath>

namespace vorla {

namespace {

using Input = CalculationError::Input;

const QString LengthCaption = QStringLiteral("Panjang Tangki ( L )");
const QString RadiusCaption = QStringLiteral("Jari jari ( R )");
const QString HeightCaption = QStringLiteral("Tinggi cairan ( h )");
const QString EndRadiusCaption = QStringLiteral("Jari jari ( R2 ) ujung");

} // namespace

CalculatorReport calculatorReport(const CalculationError &error, const CalculationRecord &record,
                                  const QStringView (&texts)[4], const LocaleNumbers &numbers)
{
    using Kind = CalculationError::Kind;
    struct Box { Input input; QString caption; double example; double value; };
    // Reads the record by reference, so each call pairs a box's caption and example with the value
    // now held for it.
    const auto box = [&](Input input) -> Box {
        switch (input) {
        case Input::Length: return {input, LengthCaption, 12.5, record.L};
        case Input::Radius: return {input, RadiusCaption, 12.5, record.R};
        case Input::LiquidHeight: return {input, HeightCaption, 12.5, record.h};
        case Input::EndRadius: return {input, EndRadiusCaption, 5, record.R2}; // the box takes 2 characters
        case Input::None: break;
        }
        return {Input::None, QString(), 0, 0};
    };

    Box atFault = box(error.input());
    QString text;
    switch (error.kind()) {
    case Kind::ConversionFailed: {
        // The enum counts None as 0, so Length gives index 0 and EndRadius index 3; a conversion
        // failure must therefore name its input, as None would give -1.
        const QStringView typed = texts[int(atFault.input) - int(Input::Length)];
        text = (typed.trimmed().isEmpty()
                    ? QStringLiteral("Kotak \"%1\" kosong. Ketik angka dalam cm, misalnya %2.")
                    : QStringLiteral("Isi kotak \"%1\" bukan angka. Ketik angka dalam cm, misalnya %2."))
                   .arg(atFault.caption, numbers.write(atFault.example));
        break;
    }
    case Kind::DomainError:
        // Only a height outside 0 to 2R leaves the formula's real range.
        atFault = box(Input::LiquidHeight);
        // With R = 50 and h = 120 this quotes 120 against 2 x 50 = 100; %3 stands twice, and one
        // argument fills both places.
        text = QStringLiteral("Tinggi cairan ( h ) = %1 harus antara 0 dan 2 x jari jari ( R ) = 2 x %2 = %3. "
                              "Ketik di kotak \"%4\" angka antara 0 dan %3.")
                   .arg(numbers.write(record.h), numbers.write(record.R), numbers.write(record.D), HeightCaption);
        break;
    case Kind::DivisionByZero:
        // The radius is blamed whatever input the error carries.
        atFault = box(Input::Radius);
        text = QStringLiteral("Jari jari ( R ) tidak boleh 0. Ketik di kotak \"%1\" angka selain 0, misalnya %2.")
                   .arg(RadiusCaption, numbers.write(50));
        break;
    case Kind::Overflow:
        // An error that names its input concerns that one number, so no search through the
        // dimensions is needed.
        if (atFault.input != Input::None) {
            text = QStringLiteral("Angka di kotak \"%1\" terlalu besar. Ketik angka yang lebih kecil.")
                       .arg(atFault.caption);
        } else {
            // The arithmetic ran out of range: the largest dimension is the likeliest cause.
            for (const Input input : {Input::Length, Input::Radius, Input::LiquidHeight, Input::EndRadius}) {
                const Box each = box(input);
                // The None test takes Length first, so a box is always chosen; after that only a
                // strictly larger magnitude replaces it, and on a tie the earlier box stays.
                if (atFault.input == Input::None || std::fabs(each.value) > std::fabs(atFault.value))
                    atFault = each;
            }
            text = QStringLiteral("Volume terlalu besar untuk dihitung. Ketik angka yang lebih kecil "
                                  "di kotak \"%1\".")
                       .arg(atFault.caption);
        }
        break;
    }
    return {atFault.input, text};
}

} // namespace vorla
