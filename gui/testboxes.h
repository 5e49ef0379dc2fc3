#pragma once

class QWidget;

// For the tests of the real program, which cannot read a window's boxes from the
// outside: when VORLA_TEST_BOXES names a file, writes into it, once the window is
// shown, one line "objectName<TAB>what it shows" for each text box, list and
// check box or choice in the window. Otherwise does nothing.
void reportBoxesForTests(const QWidget &window);
