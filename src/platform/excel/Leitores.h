#pragma once
// The two file readers behind excel::leFolha; not for other layers.
#include "platform/excel/Planilha.h"

namespace excel::detalhe {

QStringList folhasXlsx(const QString& arquivo, const Limites& limites);
Folha leXlsx(const QString& arquivo, int indice, const Limites& limites);

QStringList folhasXls(const QString& arquivo);
Folha leXls(const QString& arquivo, int indice, const Limites& limites);

// The reasons a workbook cannot be read, said the same way by both readers.
QString nomeArquivo(const QString& arquivo);
Erro danificada(const QString& arquivo);
Erro protegida(const QString& arquivo);
Erro naoEPlanilha(const QString& arquivo);
// Throws Cancelada once the read was asked to stop.
inline void confereCancelada(const Limites& l) {
  if (l.cancelada && l.cancelada->load(std::memory_order_relaxed)) throw Cancelada();
}
// Throws when a workbook of n worksheets has no sheet of that index.
void confereFolha(const QString& arquivo, int n, int indice);

// A compound file (the container of .xls) that holds an encrypted Office
// document instead of a workbook.
bool documentoCriptografado(const QString& arquivo);

}  // namespace excel::detalhe
