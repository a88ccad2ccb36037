#pragma once
// A window system's close request for a form, made while one of our modal dialogs is open, waits
// for the dialog on every platform. The toolkit drops such a request for a window that a modal
// dialog blocks, also where it draws the window's close button itself (Wayland); it is caught
// before that and handed to the form once the dialog has closed.

// Installs the handler once the toolkit runs.
void InstallCloseRequestHandler();
