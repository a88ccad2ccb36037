#pragma once
// The program's own icon on every window, the task switcher's included.

// Sets the application's window icon from the pictures compiled into the program and names the
// desktop entry that belongs to it. Call it once the application is initialised.
void SetApplicationIcon();

// The desktop entry's name without ".desktop": the window system matches windows to it.
extern const char* const DesktopFileName;
