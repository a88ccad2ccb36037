#pragma once
// Ctrl+F6 and Ctrl+Shift+F6: from the active window to the next or previous one on show, round
// the program's windows in their order (the main window first).

#include <vector>

class QWidget;

// The window after `active` in `order` (before it for a negative `direction`), skipping hidden
// ones; the first shown window when `active` is none of them; nullptr when none is shown.
QWidget* NextWindow(const std::vector<QWidget*>& order, const QWidget* active, int direction);
