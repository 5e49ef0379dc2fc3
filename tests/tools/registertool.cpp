// The register tests' own tool for what another program would do to the file behind
// Vorla's back, with no sqlite3 shell on a fresh machine:
//   registertool sql FILE STATEMENT...  runs each statement on a plain connection (no
//                                       triggers dropped for it) and prints the first
//                                       column of its first row, or "done";
//   registertool forge FILE SITE CODE   records a reading of the tank through the
//                                       register, as this method's, whose stored net
//                                       litres its inputs do not give; prints its id.
// Exit status 0, or 1 with SQLite's or the register's line.
#include "readingrecorder.h"
#include "register.h"
#include "tankgauge.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

using namespace vorla;

namespace {

int runStatements(const QString &path, const QStringList &statements)
{
    int status = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        if (!db.open()) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(db.lastError().text()));
            return 1;
        }
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                std::fprintf(stderr, "%s: %s\n", qUtf8Printable(statement), qUtf8Printable(query.lastError().text()));
                status = 1;
                break;
            }
            std::printf("%s\n", query.next() ? qUtf8Printable(query.value(0).toString()) : "done");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return status;
}

int forgeReading(const QString &path, const QString &site, const QString &code)
{
    try {
        Register reg(path);
        const Tank tank = reg.tank(site, code);
        const TankGauge gauge(reg, tank);
        Reading reading;
        reading.value = 50;
        ReadingEntry entry = readingEntry(gauge, {reading, std::nullopt, QStringLiteral("forger"), {}, {}});
        entry.result.net += 100;
        entry.result.gross += 100;
        std::printf("%s\n", qUtf8Printable(reg.recordReading(tank, entry).id));
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 4 && arguments[1] == QLatin1String("sql"))
        return runStatements(arguments[2], arguments.mid(3));
    if (arguments.size() == 5 && arguments[1] == QLatin1String("forge"))
        return forgeReading(arguments[2], arguments[3], arguments[4]);
    std::fprintf(stderr, "usage: registertool sql FILE STATEMENT... | forge FILE SITE CODE\n");
    return 2;
}
