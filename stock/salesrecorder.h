#pragma once

#include "records.h"

namespace vorla {

class Register;
class TankGauge;

// The most a tank holds, which bounds a day's sales: the official table's last row
// where it has one, the geometry's capacity otherwise.
double salesCapacity(const TankGauge &gauge);

// Records sales of the tank in force. Refused with RecordRefused, and nothing recorded:
// - PumpTestAboveMetered: a pump test above the litres the meter counted in the entry;
// - AboveCapacity: the day's sales with this entry (and without the entry it replaces)
//   above the tank's capacity plus the litres received in the day's deliveries so far;
// - what the register refuses: a negative figure, a day in the future or closed (but
//   for a correction), a correction in another day.
// The check and the record are one transaction.
SaleRecord recordSales(Register &reg, const TankGauge &gauge, const SaleEntry &entry);

} // namespace vorla
