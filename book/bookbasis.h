#pragma once

#include <QString>

namespace vorla {

// What the book's litres are: litres at 15 °C, corrected with a named edition of the
// tables, or observed litres. The caller converts the figures; the book only carries
// the label, so that every report of it says which litres it shows.
struct BookBasis
{
    enum class Kind { Observed, At15C };

    Kind kind = Kind::Observed;
    QString edition; // the correction's edition, for litres at 15 °C

    static BookBasis observed() { return {}; }
    static BookBasis at15C(const QString &edition) { return {Kind::At15C, edition}; }

    // "liter pada 15 °C (EDITION)" or "liter teramati", for the heading and the CSV.
    QString label() const;

    friend bool operator==(const BookBasis &a, const BookBasis &b)
    {
        return a.kind == b.kind && (a.kind == Kind::Observed || a.edition == b.edition);
    }
    friend bool operator!=(const BookBasis &a, const BookBasis &b) { return !(a == b); }
};

} // namespace vorla
