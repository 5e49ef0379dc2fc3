#pragma once

#include <QByteArray>
#include <QString>

namespace vorla {

// Writes a whole file the user named. A regular or new file goes through
// QSaveFile, so a save that fails leaves no part of a file and keeps the one that
// was there. A device, a pipe, or a descriptor named as /dev/stdout is written
// straight, appended to, since renaming over it would replace it. Returns the
// error in words, or an empty string.
QString saveFile(const QString &path, const QByteArray &bytes);

} // namespace vorla
