#pragma once
// What the library's pieces share behind the public headers: the way from a widget back to its
// control, color and font conversion, and the counted dialog.

#include "vcl/Controls.h"
#include "vcl/Services.h"

#include <QColor>
#include <QFont>
#include <QObject>

#include <vector>

// The control a widget shows; nullptr for internal widgets, and while controls are being destroyed
// (no handler may run on a half-destroyed window).
TControl* ControlOf(const QObject* widget);

// Marks a span in which controls are destroyed; ControlOf answers nullptr meanwhile.
class TDestroyGuard {
public:
    TDestroyGuard();
    ~TDestroyGuard();
    TDestroyGuard(const TDestroyGuard&) = delete;
    TDestroyGuard& operator=(const TDestroyGuard&) = delete;
    static bool Active();
};

inline QColor ToQColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QFont ToQFont(const TFont& font);

// The library's own settings of a control, beyond its public interface.
struct TControlAccess {
    // The focus policy of the control's kind; TabStop and covering siblings reduce it.
    static void SetFocusKind(TControl& control, Qt::FocusPolicy policy);
    static Qt::FocusPolicy FocusKind(const TControl& control);
    // An opaque control hides and shields whatever of its siblings lies entirely below it.
    static void SetOpaque(TControl& control, bool opaque);
    static bool Opaque(const TControl& control);
    static void SetCovered(TControl& control, bool covered);
    static const std::vector<TControl*>& Children(const TControl& control);
    // Orders the focus chain of the control's window: tree order, siblings by TabOrder.
    static void RebuildTabOrder(TControl& control);
};

// Tells assistive technology about the library's own widgets (once, when the toolkit starts).
void InstallAccessibility();
// Lets the memos' text insertions reach assistive technology at most four times a second.
void InstallMemoTextEvents();

// Shows a dialog through the installed services and counts it into DialogsShown(). Every dialog
// of the library goes through here.
int ShowCountedDialog(const TDialog& dialog);
// True while a dialog shown through ShowCountedDialog is open.
bool DialogOpen();
