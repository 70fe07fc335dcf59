// Dialog units to pixels, for the fixed base units of the dialog font (6 x 13).
#pragma once

namespace j3 {

int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

}  // namespace j3
