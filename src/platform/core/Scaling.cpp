/*
 * Derives the window enlargement from one shared set of values, which current() creates on first
 * use.
 */
#include "platform/core/Scaling.h"

#include "platform/core/Money.h"

namespace core {

int Scaling::designWidth(int screenWidth) const {
  const Money width = Money::fromInt(screenWidth + panRed);
  const Money keep = Money::fromInt(1) - Money::fromDouble(perVid);
  return static_cast<int>((width * keep).roundToInt());
}

double Scaling::factor(int screenWidth) const {
  if (telExp != 1) return 1.0;
  // With the defaults, 1920 gives 1920 x 0.7 = 1344, a factor of about 1.43.
  const int design = designWidth(screenWidth);
  if (design <= 0 || design == screenWidth) return 1.0;
  return double(screenWidth) / double(design);
}

Scaling& Scaling::current() {
  static Scaling s;
  return s;
}

}  // namespace core
