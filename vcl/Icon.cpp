// The icon pictures come from data/wobblix.qrc, compiled into this library.

#include "vcl/Icon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QSize>

const char* const DesktopFileName = "io.github.wobblix.Wobblix";

// The resource lives in a static library: this reference keeps the linker from dropping it. The
// macro has to be used outside any namespace.
static void LoadIconResource() {
    Q_INIT_RESOURCE(wobblix);
}

void SetApplicationIcon() {
    if (QGuiApplication::instance() == nullptr)
        return; // pictures need the toolkit
    LoadIconResource();
    QIcon icon;
    icon.addFile(":/wobblix/wobblix-32.png", QSize(32, 32));
    icon.addFile(":/wobblix/wobblix-64.png", QSize(64, 64)); // for a device pixel ratio of 2
    QGuiApplication::setWindowIcon(icon);
    // Wayland compositors find the program's name and icon through its desktop entry.
    QGuiApplication::setDesktopFileName(DesktopFileName);
}
