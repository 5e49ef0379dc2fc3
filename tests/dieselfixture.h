#pragma once

// The tank that the reading tests gauge: 300 cm long, of radius 100 with half spheres,
// a 1.0 cm dip plate, a reference height of 215.0 cm and diesel of 845 kg/m³; and a wet
// dip on it.
#include "reading.h"
#include "register.h"

#include <optional>

namespace dieseltest {

inline vorla::TankSettings dieselTank(const QString &name = QStringLiteral("Solar utama"))
{
    vorla::TankSettings settings;
    settings.inputs.length = 300;
    settings.inputs.radius = 100;
    settings.inputs.name = name;
    settings.product = QStringLiteral("Solar");
    settings.dipPlate = 1.0;
    settings.referenceHeight = 215.0;
    settings.density15 = 845.0;
    return settings;
}

inline vorla::Reading dip(double value, std::optional<double> temperature = std::nullopt)
{
    vorla::Reading reading;
    reading.value = value;
    reading.temperature = temperature;
    return reading;
}

} // namespace dieseltest
