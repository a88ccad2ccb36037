#pragma once
// A tab list as assistive technology should see it: a page tab list with a name of its own (the
// toolkit's own names it after the current tab), and page tabs of which only the current one of a
// focused list reports the focus (the toolkit's own lets every tab report the list's focus).

#include <QString>

class QTabBar;

// Gives `tabs` the name `name` and the tab list described above.
void NameTabList(QTabBar& tabs, const QString& name);
