#pragma once

#include <QFont>

namespace vorla {

// The printouts' font at a size in points. Liberation Sans is what the package's build
// installs; fontconfig finds a look-alike where it is missing.
QFont printFont(qreal points, bool bold = false);

// The same for the rows of a table, whose digits then stand in even steps: kerning, as
// Liberation Sans kerns "11", would shift them out of line under each other.
QFont tableRowFont(qreal points);

} // namespace vorla
