#pragma once
// Writes this workstation committed, told to whoever keeps a view of them
// (the customer list shows a saved customer at once instead of at its next
// look at the change log, which other workstations' saves still wait for).
#include <QString>
#include <functional>

namespace data::avisos {

// Rows of the table were written and committed here. Any thread; each
// listener runs on the calling thread and must hand its work on.
void gravou(const QString& tabela);

// A listener of every table's notices; returns its number for deixa.
int ouve(std::function<void(const QString& tabela)> ouvinte);
void deixa(int numero);

}  // namespace data::avisos
