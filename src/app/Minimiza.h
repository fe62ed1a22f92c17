#pragma once
#include <QList>

namespace db {
class Connection;
}

namespace app {

// The windows registered as open in PROGRAMASABERTOS (local database), the
// highest registration first: the numbers of the rows that name one of the
// windows "RepForDet002" to "RepForDet112". Rows naming anything else are
// skipped.
QList<int> janelasParaMinimizar(db::Connection& local);

// Minimiza: the main window, then every registered window that is open,
// minimised. A row left behind by a window that is no longer open, or a
// table that cannot be read, is passed over.
void Minimiza();

}  // namespace app
