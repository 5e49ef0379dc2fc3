#pragma once
// What the fuzz targets share: the check that aborts on a broken promise, and the
// locales whose numbers they read.
#include <QList>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

inline void check(bool promise, const char *what)
{
    if (!promise) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

inline const QList<QLocale> &locales()
{
    // ar_EG has digits of its own, fr_FR a narrow no-break space between groups,
    // sv_SE a minus U+2212 and "×10^" for an exponent, fa_IR marks before its signs.
    static const QList<QLocale> all = {QLocale::c(), QLocale("en_US"), QLocale("de_DE"), QLocale("id_ID"),
                                       QLocale("fr_FR"), QLocale("ar_EG"), QLocale("sv_SE"), QLocale("fa_IR")};
    return all;
}
