#include "registerpath.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vorla {

QString resolveRegisterPath(const QString &explicitPath)
{
    if (!explicitPath.isEmpty())
        return QFileInfo(explicitPath).absoluteFilePath();
    const QSettings system(QSettings::SystemScope, QStringLiteral("vorla"), QStringLiteral("vorla"));
    const QString configured = system.value(QLatin1String(registerPathSetting)).toString();
    if (!configured.isEmpty())
        return QFileInfo(configured).absoluteFilePath();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(folder).absoluteFilePath(QLatin1String(defaultRegisterName));
}

QString systemUserName()
{
    for (const char *variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("vorla");
}

} // namespace vorla
