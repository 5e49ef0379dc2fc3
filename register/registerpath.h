#pragma once

#include <QString>

namespace vorla {

// Where the register is: the file named on the command line (--database FILE) when
// given; else the file that the system-wide setting names, for a site whose operators
// log in as different users (QSettings in the system scope, organisation and
// application "vorla", key "register/path"); else register.db in the user's
// QStandardPaths::AppDataLocation. Returns an absolute path.
QString resolveRegisterPath(const QString &explicitPath = QString());

// The system-wide setting's key, and the default file's name.
inline constexpr const char *registerPathSetting = "register/path";
inline constexpr const char *defaultRegisterName = "register.db";

// The login name of the user running the program, for "who" when no name is typed.
QString systemUserName();

} // namespace vorla
