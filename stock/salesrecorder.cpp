/*
 * Holds a day's sales against what the tank could have given out, then records the new sale.
 * recordSales() first checks the pump test within the entry, then, inside one register
 * transaction, sums the day's sales and deliveries, compares them with salesCapacity() and calls
 * the register to record.
 */
#include "salesrecorder.h"

#include "register.h"
#include "tankgauge.h"

namespace vorla {

namespace {

QString litres(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace

double salesCapacity(const TankGauge &gauge)
{
    // Relies on the rows running upwards, so that the last one holds the largest volume.
    if (gauge.official() && !gauge.official()->rows.isEmpty())
        return gauge.official()->rows.last().litres;
    return gauge.gauged().model.capacity();
}

SaleRecord recordSales(Register &reg, const TankGauge &gauge, const SaleEntry &entry)
{
    const Tank &tank = gauge.tank();
    // A figure that is no quantity is the register's to refuse, in its own words.
    if (entry.metered >= 0 && entry.pumpTest > entry.metered)
        throw RecordRefused(RecordRefused::Reason::PumpTestAboveMetered,
                            QStringLiteral("Tera pompa %1 L melebihi penjualan terukur %2 L: tera pompa ikut terhitung "
                                           "oleh meter.")
                                .arg(litres(entry.pumpTest), litres(entry.metered)));
    SaleRecord recorded;
    reg.recordTogether([&] {
        QDate day;
        // A correction is checked on the day of the entry it replaces, whatever day it carries
        // itself; a new sale without a day falls on the site's current day.
        if (!entry.replaces.isEmpty()) {
            const std::optional<SaleRecord> old = reg.sale(entry.replaces);
            day = old ? old->day : QDate(); // an unknown entry is the register's to refuse
        } else {
            day = entry.day.value_or(reg.siteOf(tank).siteDay().dayOf(QDateTime::currentDateTimeUtc()));
        }
        if (day.isValid()) {
            double sold = entry.metered;
            for (const SaleRecord &sale : reg.sales(tank, day, day)) {
                // Replaced entries and the one being replaced now are left out, or their litres
                // would count twice. Correcting 200 L to 300 L on a day with another 500 L gives
                // 800 L, not 1000 L.
                if (sale.replacedBy.isEmpty() && sale.id != entry.replaces.trimmed())
                    sold += sale.metered;
            }
            double received = 0;
            for (const DeliveryRecord &delivery : reg.deliveries(tank, day, day)) {
                // Litres sold while the delivery ran had left the tank before the second reading,
                // so they are added back: 4000 L before, 9000 L after and 150 L sold meanwhile
                // make 5150 L received.
                if (delivery.replacedBy.isEmpty())
                    received += delivery.after.result.net - delivery.before.result.net + delivery.soldDuring;
            }
            const double capacity = salesCapacity(gauge);
            // The slack only absorbs the rounding of the sums.
            if (sold > capacity + received + 1e-6)
                throw RecordRefused(RecordRefused::Reason::AboveCapacity,
                                    QStringLiteral("Penjualan tangki %1 pada %2 menjadi %3 L, melebihi kapasitas %4 L "
                                                   "ditambah penerimaan hari itu %5 L.")
                                        .arg(tank.code, day.toString(Qt::ISODate), litres(sold), litres(capacity),
                                             litres(received)));
        }
        recorded = reg.recordSale(tank, entry);
    });
    return recorded;
}

} // namespace vorla
