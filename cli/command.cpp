/*
 * Builds the four kinds of Command and reports files that could not be written. Each factory sets
 * the kind and the one field that belongs to it, leaving the others at their defaults, so a caller
 * must look at kind() before it reads a payload.
 */
#include "command.h"

#include "registertask.h"

#include <QDir>

#include <utility>

namespace vorla::cli {

Command Command::showText(const QString &text)
{
    Command command;
    command.m_kind = Kind::ShowText;
    command.m_text = text;
    return command;
}

Command Command::refuse(const QString &line)
{
    Command command;
    command.m_kind = Kind::Refuse;
    command.m_text = QStringLiteral("vorla: ") + line;
    return command;
}

Command Command::run(Task task)
{
    Command command;
    command.m_kind = Kind::Run;
    command.m_task = std::move(task);
    return command;
}

Command Command::gui(GuiRequest request)
{
    Command command;
    command.m_kind = Kind::Gui;
    command.m_gui = std::move(request);
    return command;
}

int reportFileWritten(const QString &path, const QString &reason)
{
    // An empty reason is how the writers say that the file was written.
    if (reason.isEmpty())
        return 0;
    printError(QStringLiteral("berkas \"%1\" tidak dapat ditulis: %2.").arg(QDir::toNativeSeparators(path), reason));
    return Failed;
}

} // namespace vorla::cli
