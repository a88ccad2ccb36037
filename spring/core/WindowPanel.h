#pragma once
// The main window's spring panel, whose height the drawing scale and the top-edge test of a run
// are measured on: it sits SpringPanelTop pixels down its host panel and reaches to 2 pixels above
// the host's lower edge. Runs without a window use the same height.

#include "vcl/core/Numbers.h"

inline constexpr Integer SpringHostHeight = 513;
inline constexpr Integer SpringPanelTop = 10;
inline constexpr Integer SpringPanelHeight = SpringHostHeight - SpringPanelTop - 2;
