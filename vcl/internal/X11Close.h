#pragma once
// On X11 the toolkit drops a window manager's close request for a window that a modal dialog
// blocks. The program's main window must close all the same once the dialog is gone: this filter
// catches such a request and lets it wait for the dialog.

// Installs the filter when the application runs on X11; does nothing elsewhere.
void InstallX11CloseFilter();
