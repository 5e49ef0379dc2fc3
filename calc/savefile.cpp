/*
 * Writes bytes to a path and returns an empty string on success or the error text on failure.
 */
#include "savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vorla {

QString saveFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo existing(path);
    // A device or pipe is written in place, since QSaveFile puts a new file at the path.
    if (existing.exists() && !existing.isFile() && !existing.isDir()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
            return file.errorString();
        return QString();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Until commit() succeeds, the old file stays as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}

} // namespace vorla
