// The one factor the windows are drawn at: device pixels for one pixel of their
// layout, as the display reports it. Every window, picture, font and event maps
// between the two by the functions here, so that what meets at 1x meets at every scale.
#pragma once

namespace j3 {

// The art sets there are: the pictures and the dialog font drawn at 1x to 4x.
inline constexpr int kLargestSet = 4;

// The current display's scale; 1 without a display.
double DisplayScale();
// A layout coordinate in device pixels, rounded to nearest: the edges of rectangles
// map alike, so two that meet in the layout meet on the device.
int ToDevice(int value, double scale);
// A device coordinate in layout pixels: the layout pixel whose device pixels hold it.
int ToLayout(int value, double scale);
// The art set drawn for a scale: the smallest of 1 to 4 at or above it (4 above 4).
int SetForScale(double scale);
// Whether a scale is its set's own, so the set's pixels are drawn one for one.
bool IsSetScale(double scale);

}  // namespace j3
