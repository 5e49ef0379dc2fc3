#pragma once

#include <QImage>
#include <QString>

// One of the window's drawings ("tank", "formula") for a screen of the given
// device pixel ratio. The drawings are rendered at build time at the scales that
// desktops use; this returns the raster of the smallest scale that is at least as
// fine as the screen, or the finest there is, with its device pixel ratio set to
// its own scale, so that it is drawn at the drawing's natural size.
QImage scaledPicture(const QString &name, qreal devicePixelRatio);
