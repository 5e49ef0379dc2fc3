#include "savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vorla {

namespace {

// /dev/stdout, /dev/fd/3, /proc/self/fd/1: a descriptor that the caller opened,
// perhaps for appending, and that a new file renamed in its place would not replace.
bool namesDescriptor(const QString &path)
{
    return path.startsWith(QLatin1String("/dev/")) || path.startsWith(QLatin1String("/proc/"));
}

} // namespace

QString saveFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isDir() && (!existing.isFile() || namesDescriptor(path))) {
        // A file reached through a descriptor is appended to, so that one opened with >> grows as the
        // shell meant; a pipe or a device has no place to append at.
        QFile file(path);
        const QIODevice::OpenMode mode = existing.isFile() ? QIODevice::WriteOnly | QIODevice::Append
                                                           : QIODevice::WriteOnly;
        if (!file.open(mode) || file.write(bytes) != bytes.size()
            || !file.flush())
            return file.errorString();
        return QString();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}

} // namespace vorla
