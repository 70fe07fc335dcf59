// Sharp at any display scaling: the tutor's windows are laid out at 100 % and shown at
// an integer scale N (the monitor's DPI / 96, rounded, as large as the monitor's work
// area allows): every control N times its 100 % place, every picture of the owner-drawn
// controls drawn from the art set of N (N times as far in), the solid bitmap statics N
// x N, the labels in a scalable face at 8 points times N (the system's bitmap face
// stops growing short of 2x, and a 100 % window keeps 100 % text). The tutor code sees its 100 % window
// only; this is the Windows side's part, as the windowing layer's scale is on Linux.
#pragma once

#include <windows.h>

namespace j3 {

// Scales every dialog the thread creates from now on.
void StartDpiScaling();

// N for a window of 100 % size `size` (frame included) on a monitor of `dpi` whose
// work area is `area` in size: dpi / 96 rounded, at least 1, at most what fits.
int ScaleForDpi(UINT dpi, SIZE size, SIZE area);

}  // namespace j3
