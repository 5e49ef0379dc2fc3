#pragma once

class QApplication;
struct DesktopReach;

// The program's set-up around its window, in two halves: what must be settled
// before the application object exists, and what is set on it afterwards.

// Chooses the window system when the user has not, and returns false, having
// printed one line that says why, when there is no graphical desktop to show the
// window on: none named, or none that answers. The second form takes the probes.
bool prepareDesktop();
bool prepareDesktop(const DesktopReach &reach);

// For a program that shows the volume table alone, before the application object
// exists: the X window class that the table's own desktop entry names.
void nameTableWindow();

// The application's names, its desktop entry (by which a desktop finds its icon:
// the table's own when it is shown alone), and the Indonesian translation of the
// toolkit's own texts.
void setUpApplication(QApplication &app, bool tableAlone = false);
