/*
 * Sets up a throwaway register in a temporary folder and drives the recording services against it.
 * A test adds a tank first, then records on it by its code; the helpers look the tank up afresh on
 * each call and make a new gauge where one is needed. Amounts are given in litres and turned into
 * stick readings by dipFor, which holds only for the straight-line table that addTank imports.
 * First entries are signed "budi" and corrections "sari", so the two can be told apart.
 */
#pragma once

// What the stock book's tests share: a register file of the test's own with tanks
// whose official table gives 100 L a centimetre (so that a dip of 17.1 cm is 1,710 L),
// and their readings, sales, deliveries and closes recorded through the services the
// command line and the windows use.
#include "dayclose.h"
#include "deliveryrecorder.h"
#include "readingrecorder.h"
#include "register.h"
#include "salesrecorder.h"
#include "tankgauge.h"

#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace booktest {

using namespace vorla;

// Litres at a stick reading: the official table's rows are 0 cm, 0 L and 200 cm, 20,000 L.
inline double dipFor(double litres)
{
    // The inverse of the table: 1,710 L gives 17.1 cm. Nothing is clamped, so more than 20,000 L
    // gives a dip above the table's last row.
    return litres / 100;
}

// The radius of 100 makes the tank 200 cm across, level with the official table's last row. Pass
// std::nullopt for a tank with no density at 15 °C.
inline TankSettings bookTank(std::optional<double> density15 = 835.0)
{
    TankSettings settings;
    settings.inputs.length = 600;
    settings.inputs.radius = 100;
    settings.inputs.name = QStringLiteral("Solar utama");
    settings.product = QStringLiteral("Solar");
    settings.density15 = density15;
    return settings;
}

class BookRegister
{
public:
    BookRegister()
        : m_path(m_dir.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".db"))),
          m_reg(std::make_unique<Register>(m_path))
    {
        // The site's clock is Jakarta's, whatever the machine's.
        SiteSettings settings = m_reg->site(Register::defaultSiteCode()).settings;
        settings.timeZone = QStringLiteral("Asia/Jakarta");
        // Recorded before a test can add tanks or entries, so that the site has its zone from the
        // start.
        m_reg->recordSite(Register::defaultSiteCode(), settings, QStringLiteral("uji"));
    }

    // Tells only whether the temporary folder could be made; the register has been constructed by
    // then.
    bool isValid() const { return m_dir.isValid(); }
    Register &reg() { return *m_reg; }
    const QString &path() const { return m_path; }
    // Has to match the zone the constructor records. It does not follow a zone changed through
    // setSite, so at() would still build its times in Jakarta's.
    QTimeZone zone() const { return QTimeZone("Asia/Jakarta"); }

    void setSite(const std::function<void(SiteSettings &)> &change)
    {
        // Starts from the current settings, so that whatever `change` leaves alone is recorded
        // again as it was.
        SiteSettings settings = m_reg->site(Register::defaultSiteCode()).settings;
        change(settings);
        m_reg->recordSite(Register::defaultSiteCode(), settings, QStringLiteral("uji"));
    }

    Tank addTank(const QString &code, std::optional<double> density15 = 835.0)
    {
        const Tank tank = m_reg->addTank(Register::defaultSiteCode(), code, bookTank(density15), QStringLiteral("uji"));
        // Two rows are enough: 20,000 L over 200 cm is 100 L a centimetre, the figure dipFor
        // divides by. The tank returned was fetched before this import; tank(code) fetches it
        // anew.
        m_reg->importOfficialTable(tank, {QStringLiteral("UJI-1"), QStringLiteral("Metrologi"), {}, {}},
                                   {{0, 0}, {200, 20000}}, QStringLiteral("uji"));
        return tank;
    }
    Tank tank(const QString &code) { return m_reg->tank(Register::defaultSiteCode(), code); }

    QDateTime at(QDate day, int hour, int minute = 0) const { return QDateTime(day, QTime(hour, minute), zone()); }

    ReadingRecord read(const QString &code, double litres, const QDateTime &at,
                       std::optional<double> temperature = std::nullopt, std::optional<double> waterCut = std::nullopt)
    {
        ReadingRequest request;
        request.reading.value = dipFor(litres);
        request.reading.temperature = temperature;
        request.reading.waterCut = waterCut;
        request.at = at;
        request.by = QStringLiteral("budi");
        // The gauge is built for this one call from the tank as the register gives it now.
        return recordReading(*m_reg, TankGauge(*m_reg, tank(code)), request).record;
    }

    ReadingRecord correctReading(const QString &code, const QString &replaces, double litres,
                                 std::optional<double> temperature, const QString &reason)
    {
        // No time is set, unlike in read(): `replaces` carries the id of the reading being
        // corrected. Water is not set either, so a water cut on the old reading is not repeated
        // here.
        ReadingRequest request;
        request.reading.value = dipFor(litres);
        request.reading.temperature = temperature;
        request.by = QStringLiteral("sari");
        request.replaces = replaces;
        request.reason = reason;
        return recordReading(*m_reg, TankGauge(*m_reg, tank(code)), request).record;
    }

    SaleRecord sell(const QString &code, QDate day, double metered, double pumpTest = 0)
    {
        SaleEntry entry;
        entry.day = day;
        entry.metered = metered;
        entry.pumpTest = pumpTest;
        entry.by = QStringLiteral("budi");
        return recordSales(*m_reg, TankGauge(*m_reg, tank(code)), entry);
    }

    SaleRecord correctSale(const QString &code, const QString &replaces, double metered, double pumpTest,
                           const QString &reason)
    {
        // The day stays unset, as the sale is tied to the earlier one by its id in `replaces`.
        // Both amounts are the full new figures, not differences.
        SaleEntry entry;
        entry.metered = metered;
        entry.pumpTest = pumpTest;
        entry.by = QStringLiteral("sari");
        entry.replaces = replaces;
        entry.reason = reason;
        return recordSales(*m_reg, TankGauge(*m_reg, tank(code)), entry);
    }

    // A drop between two dips, in litres, with what was sold while it ran.
    DeliveryRequest drop(double before, double after, double note, const QDateTime &at, double soldDuring = 0)
    {
        // Only fills in a request; nothing is recorded until deliver() gets it, so a test can
        // change fields in between. With 5,000 L before, 12,900 L after and 100 L sold meanwhile,
        // the dips are 50 and 129 cm and the drop brought 7,900 + 100 = 8,000 L.
        DeliveryRequest request;
        request.before.value = dipFor(before);
        request.after.value = dipFor(after);
        request.noteLitres = note;
        request.soldDuring = soldDuring;
        request.at = at;
        request.by = QStringLiteral("budi");
        return request;
    }

    RecordedDelivery deliver(const QString &code, const DeliveryRequest &request)
    {
        return recordDelivery(*m_reg, TankGauge(*m_reg, tank(code)), request);
    }

    // Works on the tank itself, without a gauge, so the day's entries have to be recorded
    // beforehand to count in the close.
    ClosedDay close(const QString &code, QDate day) { return closeBookDay(*m_reg, tank(code), day, QStringLiteral("budi")); }

private:
    // The order of these members matters: the path needs the folder and the register needs the
    // path. Destruction runs the other way, so the register goes before the folder that holds its
    // file is removed.
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<Register> m_reg;
};

} // namespace booktest
