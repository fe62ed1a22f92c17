#pragma once
#include <QString>
#include <atomic>

#include "platform/excel/NovaPlanilha.h"

namespace data {
class DataModule;
}

// The registry written into workbooks: a manufacturer's price list and the
// customer registry. Each reads its tables once per export (one statement
// per table, never one per row) and gives the workbook the window shows.
namespace tools::exporta {

// The price list of a manufacturer (0: none chosen, which lists the
// products of manufacturer 0): "LISTA DE PREÇO", "REPRESENTADA: " and the
// name, the 18 titles on row 4, one product per row from row 6 in code
// order, its colours from column 19. Columns 11 to 18 are the price
// tables of the listed products, in reference order, each product's price
// under its own table (reports::analises::ColunasDePreco), empty where it
// has none.
excel::NovaPlanilha listaPrecos(data::DataModule& dm, int codRep, const QString& nomeRep);

// The customer registry in 54 columns from row 3, all customers or those of
// one status (CLIENTE.SITUACAO, -1 for all) and of one region (0 for all).
// cancelada, set from another thread, stops it (excel::Cancelada).
excel::NovaPlanilha clientes(data::DataModule& dm, int situacao, int codRegiao,
                             const std::atomic<bool>* cancelada = nullptr);
// "ATIVADO", "DESATIVADO", "BLOQUEADO", "EM POTENCIAL".
QString textoSituacao(int situacao);

}  // namespace tools::exporta
