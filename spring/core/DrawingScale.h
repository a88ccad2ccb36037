#pragma once
// The drawing scale of a configured spring: pixels per unit of position, such that the largest
// position of the dry run is drawn at nine tenths of the panel's height.

#include "spring/core/Parameters.h"
#include "vcl/core/Numbers.h"

// The scale for a panel `panelHeight` pixels high, from the dry run of the start a configuration
// leaves. When the dry run never leaves position 0 (or its peak is too small to divide by), or it
// faults on its growing steps, the undamped amplitude that the start gives sizes the drawing
// instead; when nothing will move at all, one pixel per unit.
Single DrawingScale(const TSpringParameters& parameters, Integer panelHeight);
