#pragma once

#include <QImage>
#include <QString>

// Wraps an uncompressed Netpbm picture in the resources (PGM "P5", or PAM "P7"
// with TUPLTYPE RGB_ALPHA) as a QImage without decoding it, and without the
// image reader's plugin lookup, which would cost more at start-up than the
// picture itself. Returns a null image for anything else.
QImage rawImage(const QString &resourcePath);
