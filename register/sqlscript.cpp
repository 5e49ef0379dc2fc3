/*
 * Cuts a script into statements in one pass from left to right, copying text to `current` until a
 * semicolon ends the statement. Comments, quoted runs and words are taken whole, so a semicolon or
 * a keyword inside a comment or quotes has no effect.
 */
#include "sqlscript.h"

namespace vorla {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

QStringList splitSqlStatements(const QString &script)
{
    QStringList statements;
    QString current;
    QStringList words; // the statement's first words, to tell a trigger
    int depth = 0;     // BEGIN and CASE not yet closed by END, inside a trigger
    const qsizetype n = script.size();
    qsizetype i = 0;
    const auto finish = [&] {
        const QString statement = current.trimmed();
        if (!statement.isEmpty())
            statements.append(statement);
        current.clear();
        words.clear();
        depth = 0;
    };
    while (i < n) {
        const QChar c = script.at(i);
        if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            current += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quote inside is doubled, which this reads as two quoted runs side by side.
            qsizetype end = script.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the script.
            if (end < 0)
                end = n - 1;
            current += script.mid(i, end - i + 1);
            i = end + 1;
            continue;
        }
        if (isWordChar(c)) {
            qsizetype end = i;
            while (end < n && isWordChar(script.at(end)))
                ++end;
            const QString word = script.mid(i, end - i);
            current += word;
            i = end;
            const QString upper = word.toUpper();
            if (words.size() < 4)
                words.append(upper);
            // Outside a trigger BEGIN is not counted, so a plain `BEGIN;` ends at its semicolon.
            // In `CREATE TRIGGER t ... BEGIN DELETE FROM a; END;` depth is 1 at the first
            // semicolon, which is copied, and 0 at the second, which ends the statement.
            const bool trigger = words.contains(QLatin1String("TRIGGER")) && words.first() == QLatin1String("CREATE");
            if (trigger) {
                if (upper == QLatin1String("BEGIN") || upper == QLatin1String("CASE"))
                    ++depth;
                else if (upper == QLatin1String("END") && depth > 0)
                    --depth;
            }
            continue;
        }
        if (c == QLatin1Char(';') && depth == 0) {
            finish();
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    // The last statement may lack its semicolon; blank text left over is dropped by finish().
    finish();
    return statements;
}

} // namespace vorla
