// Sharp at any display scaling: the tutor's windows are laid out at 100 % and shown at
// the monitor's scale, DPI / 96 to the nearest eighth (1.25 at 120 DPI, 1.5 at 144),
// and where the program's biggest window would not fit the monitor's work area at
// that scale, every window at the largest eighth that fits (base/device_pixels.h, as
// on Linux). Every control is placed at its 100 % place times the scale, rounded as
// the layer rounds it on Linux; every picture of the owner-drawn controls and every
// bitmap static is drawn from the art set of the scale, or between sets from the next
// set up area-filtered down (base/area_filter.h), never a 100 % picture blown up; the
// labels are in a scalable face at 8 points at 96 x scale DPI (a 100 % window keeps
// 100 % text). The tutor draws its pictures at their 100 % places and reads presses
// against its controls' rectangles, so it needs no scale of its own; this is the
// Windows side's part, as the windowing layer's scale is on Linux.
#pragma once

#include <windows.h>

namespace j3 {

// Scales every dialog the thread creates from now on.
void StartDpiScaling();

// The scale for a monitor of `dpi` whose work area is `area` in size, when the
// program's biggest window is `biggest` at 100 % (frame included): dpi / 96 to the
// nearest eighth, from 1 to 4, no larger than the largest eighth that fits.
double ScaleForDpi(UINT dpi, SIZE biggest, SIZE area);

}  // namespace j3
