// Dialog units: base units 6 x 13, so one horizontal unit is 1.5 pixels and one
// vertical unit 1.625 pixels, rounded half away from zero.
#include "win32/dialog_units.h"

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(number) * numerator;
  const bool negative = (product < 0) != (denominator < 0);
  const long long magnitude = product < 0 ? -product : product;
  const long long divisor = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
  const long long quotient = (magnitude + divisor / 2) / divisor;  // half away from zero
  return static_cast<int>(negative ? -quotient : quotient);
}

int j3::DialogUnitsToPixelsX(int units) { return MulDiv(units, 3, 2); }
int j3::DialogUnitsToPixelsY(int units) { return MulDiv(units, 13, 8); }
