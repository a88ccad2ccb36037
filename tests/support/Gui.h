#pragma once
// Drives controls as a user would, through the toolkit's own input path, and reads what they show.

#include "vcl/Controls.h"
#include "vcl/core/Graphics.h"

#include <QImage>
#include <Qt>

#include <string>
#include <vector>

class TEdit;
class TMemo;
class TForm;
class TImage;

// Shows the form and handles messages until it is the active window (no real waiting).
void ShowAndActivate(TForm& form);

// Types the text into the control with real key events, one press and release per character.
void TypeText(TWinControl& control, const std::string& text);
// Presses and releases one key.
void PressKey(TWinControl& control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The two halves of a key stroke, for a release that comes later or never.
void KeyDown(TWinControl& control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void KeyRelease(TWinControl& control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Sends a key release marked as an auto-repeat, as held keys produce.
void AutoRepeatRelease(TWinControl& control, Qt::Key key, const std::string& text = "");

// A left click at the control's centre, delivered through its window: the widget that lies there
// receives it (a covered control is not clicked) and the focus follows the press.
void Click(TControl& control);
// The same click, only queued: it waits until the next ProcessMessages handles it.
void PostClick(TControl& control);

// Text dragged onto the control as the window system delivers it (to the window, which looks for a
// widget under the pointer that takes drops), and the same drop handed straight to the widget
// that shows the text, past the window's search: true when either took it.
bool TakesDrop(TControl& control, const std::string& text);

// What the widget shows, as its window would paint it.
QImage Rendering(TControl& control);
TColor PixelOf(const QImage& image, int x, int y);

// The lines a memo holds, in order.
std::vector<std::string> Lines(TMemo* memo);
// The texts of the dialogs the test double has shown so far, in order.
std::vector<std::string> DialogTexts();
