#pragma once
#include <QString>

class QVBoxLayout;
class QWidget;

namespace app {
class LookupForm;
}

// What the windows that work on a list of customers (groups, segments,
// numbers at the manufacturers) share.
namespace registry::cliente {

// A panel beside the list of a list window (to the right of its grid),
// with its layout for the window's own controls.
QVBoxLayout* painelLateral(app::LookupForm* w, const QString& name, int stretch = 1);

}  // namespace registry::cliente
