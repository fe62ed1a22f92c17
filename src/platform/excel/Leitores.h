#pragma once
// The two file readers behind excel::leFolha; not for other layers.
#include "platform/excel/Planilha.h"

namespace excel::detalhe {

QStringList folhasXlsx(const QString& arquivo, const Limites& limites);
Folha leXlsx(const QString& arquivo, int indice, const Limites& limites);

QStringList folhasXls(const QString& arquivo);
Folha leXls(const QString& arquivo, int indice, const Limites& limites);

// A compound file (the container of .xls) that holds an encrypted Office
// document instead of a workbook.
bool documentoCriptografado(const QString& arquivo);

}  // namespace excel::detalhe
