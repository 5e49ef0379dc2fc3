// Fills a register for the tests of the real program, which need tanks and readings
// that the stock book's verbs do not record themselves:
//   vorla_registerseed DB tank CODE LENGTH RADIUS [DENSITY [OFFICIAL.csv]]
//     a tank with half-sphere ends (DENSITY 0: none), and an official table of
//     "stick;litres" lines;
//   vorla_registerseed DB read CODE DIP "YYYY-MM-DD HH:MM" [TEMPERATURE]
//     a wet dip at that time on the site's clock, worked out on the tank in force.
#include "readingrecorder.h"
#include "register.h"
#include "tankgauge.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

using namespace vorla;

namespace {

int usage()
{
    std::fputs("usage: vorla_registerseed DB tank CODE LENGTH RADIUS [DENSITY [OFFICIAL.csv]]\n"
               "       vorla_registerseed DB read CODE DIP \"YYYY-MM-DD HH:MM\" [TEMPERATURE]\n",
               stderr);
    return 2;
}

int addTank(Register &reg, const QStringList &args)
{
    TankSettings settings;
    settings.inputs.length = args[2].toDouble();
    settings.inputs.radius = args[3].toDouble();
    settings.inputs.name = QStringLiteral("Tangki ") + args[1];
    settings.product = QStringLiteral("Solar");
    if (args.size() > 4 && args[4].toDouble() > 0)
        settings.density15 = args[4].toDouble();
    const Tank tank = reg.addTank(Register::defaultSiteCode(), args[1], settings, QStringLiteral("seed"));
    if (args.size() > 5) {
        QFile file(args[5]);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return 1;
        QList<OfficialRow> rows;
        while (!file.atEnd()) {
            const QStringList cells = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(';'));
            if (cells.size() == 2)
                rows.append({cells[0].toDouble(), cells[1].toDouble()});
        }
        reg.importOfficialTable(tank, {QStringLiteral("UJI-1"), QStringLiteral("Metrologi"), {}, {}}, rows,
                                QStringLiteral("seed"));
    }
    return 0;
}

int addReading(Register &reg, const QStringList &args)
{
    const Tank tank = reg.tank(Register::defaultSiteCode(), args[1]);
    const TankGauge gauge(reg, tank);
    ReadingRequest request;
    request.reading.value = args[2].toDouble();
    if (args.size() > 4)
        request.reading.temperature = args[4].toDouble();
    request.at = QDateTime(QDate::fromString(args[3].left(10), Qt::ISODate),
                           QTime::fromString(args[3].mid(11), QStringLiteral("HH:mm")), reg.siteOf(tank).zone());
    request.by = QStringLiteral("seed");
    std::printf("%s\n", qUtf8Printable(recordReading(reg, gauge, request).record.id));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(2);
    if (args.size() < 4)
        return usage();
    try {
        Register reg(app.arguments().at(1));
        if (args[0] == QLatin1String("tank"))
            return addTank(reg, args);
        if (args[0] == QLatin1String("read"))
            return addReading(reg, args);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "vorla_registerseed: %s\n", error.what());
        return 1;
    }
    return usage();
}
