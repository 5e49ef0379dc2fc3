#pragma once

class QApplication;

// The program's set-up around its windows, in two halves: what must be settled
// before the application object exists, and what is set on it afterwards. Which
// window system to use is settled earlier still, before this module is loaded
// (program/desktop.h).

// For a program that shows the volume table alone, before the application object
// exists: the X window class that the table's own desktop entry names.
void nameTableWindow();

// The application's names, its desktop entry (by which a desktop finds its icon:
// the table's own when it is shown alone), and the Indonesian translation of the
// toolkit's own texts. `forgetPlatform`: the program chose QT_QPA_PLATFORM for
// itself, and the programs that the windows start are left the desktop's choice.
void setUpApplication(QApplication &app, bool tableAlone = false, bool forgetPlatform = false);
