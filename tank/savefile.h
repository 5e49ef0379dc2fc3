#pragma once

#include <QByteArray>
#include <QString>

namespace vorla {

// Writes a whole file the user named. A regular or new file goes through
// QSaveFile, so a save that fails leaves no part of a file and keeps the one that
// was there. A device, a pipe, or a descriptor named as /dev/stdout is written
// straight, appended to, since renaming over it would replace it.
// Returns an empty string, or why the file cannot be written, in Indonesian for
// the common causes (no such folder, a file where a folder should be, a path that
// is a folder, no right to write, a full disk) and in the system's words otherwise;
// the words fit after "tidak dapat ditulis: ".
QString saveFile(const QString &path, const QByteArray &bytes);

} // namespace vorla
