#pragma once
// The memo's vertical scroll bar: a plain trough under bevelled arrows and handle, repainted only
// where its look changes.

class QScrollBar;

// A new bar for a memo to take over.
QScrollBar* NewMemoScrollBar();
