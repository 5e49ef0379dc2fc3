#pragma once

class QApplication;

// The program's set-up around its windows, in two halves: what must be settled
// before the application object exists, and what is set on it afterwards. Which
// window system to use is settled earlier still, before this module is loaded
// (program/desktop.h).

// The program's desktop entries, each for the window it starts.
enum class DesktopEntry { Calculator, Table, Tanks };

// For a program that shows the volume table, or the register's "Daftar Tangki", alone,
// before the application object exists: the X window class that its own desktop entry
// names.
void nameTableWindow();
void nameTanksWindow();

// The application's names, its desktop entry (by which a desktop finds its icon: the
// table's or the tanks' own when one is shown alone), and the Indonesian translation of
// the toolkit's own texts. `forgetPlatform`: the program chose QT_QPA_PLATFORM for
// itself, and the programs that the windows start are left the desktop's choice.
void setUpApplication(QApplication &app, DesktopEntry entry = DesktopEntry::Calculator, bool forgetPlatform = false);
