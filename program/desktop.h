#pragma once

struct DesktopReach;

// What prepareDesktop() found.
enum class Desktop {
    Unusable,       // it printed one line that says why
    AsFound,        // the toolkit chooses the window system itself
    PlatformChosen, // QT_QPA_PLATFORM was set here, for the toolkit of this process only
};

// Settled before any application object exists: chooses the window system when the
// user has not, and finds a desktop unusable when none is named, none answers, or
// none lets the program in. The second form takes the probes.
Desktop prepareDesktop();
Desktop prepareDesktop(const DesktopReach &reach);
