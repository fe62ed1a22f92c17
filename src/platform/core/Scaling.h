#pragma once

namespace core {

// The window-scaling values of the screen file (ArqVideo.txt), as plain
// values: the installation files read them, the window layer applies them.
struct Scaling {
  double perVid = 0.30;  // width reduction, fraction
  int telExp = 1;        // 1 scale and maximise, 0 normal size
  int panRed = 0;        // pixels added to the screen width

  // Design width for a screen width: (width + panRed) x (1 - perVid), in
  // four-decimal fixed point, rounded to nearest (ties to even).
  int designWidth(int screenWidth) const;
  // Factor by which windows are enlarged (1 when not scaling).
  double factor(int screenWidth) const;

  static Scaling& current();
};

}  // namespace core
