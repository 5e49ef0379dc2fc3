/*
 * Turns the arguments of the backup verb into a task that copies the register to a file and prints
 * both paths. backupVerb() fills in the table entry that leads to interpretBackup(); the copy is
 * made only when the returned command's task is run.
 */
#include "backupcommand.h"

#include "command.h"
#include "register.h"
#include "registertask.h"

#include <QDir>
#include <QFileInfo>

namespace vorla::cli {

namespace {

Command interpretBackup(const Given &given)
{
    const QString target = given.positionals().first();
    // The parser has already refused a missing FILE, but an explicit empty argument passes that
    // count and ends here.
    if (target.isEmpty())
        throw Refusal{QStringLiteral("vorla backup memerlukan nama berkas salinan.")};
    return Command::run(registerTask(given, RegisterUse::Read, [target](Register &reg) {
        reg.backup(target);
        printLine(QStringLiteral("Salinan register %1 ditulis ke %2.")
                      .arg(QDir::toNativeSeparators(reg.path()),
                           QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath())));
        return 0;
    }));
}

} // namespace

Verb backupVerb()
{
    Verb verb;
    verb.words = {QStringLiteral("backup")};
    verb.usage = QStringLiteral("backup FILE");
    verb.summary = QStringLiteral("Tulis salinan register yang utuh ke FILE, juga saat proses lain sedang mencatat.");
    verb.takesDatabase = true;
    verb.positionals = {QStringLiteral("FILE")};
    verb.interpret = interpretBackup;
    return verb;
}

} // namespace vorla::cli
