/*
 * Settles where the register is and who is using it, in both cases by trying sources in turn and
 * taking the first non-empty answer. Nothing is cached or created: a later call looks again, and
 * the folder of the returned path may not exist yet.
 */
#include "registerpath.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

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

// Asks the environment before the user database, and answers with a fixed name when neither has
// one.
QString systemUserName()
{
    for (const char *variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
#ifdef Q_OS_UNIX
    // cron and services start programs without a login's variables.
    if (const passwd *user = getpwuid(geteuid()))
        return QString::fromLocal8Bit(user->pw_name);
#endif
    return QStringLiteral("vorla");
}

} // namespace vorla
