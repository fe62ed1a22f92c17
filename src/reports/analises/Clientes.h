#pragma once
#include <QStringList>
#include <QVector>
#include <optional>

#include "reports/Relatorio.h"

namespace db {
class Query;
}

// The registry and customer lists: one statement per database per run, the
// name tables read once, every value bound. The rows come back with the
// declared columns, each read by its name: a column of the table (typed as
// the catalogue types it; a null stays empty) or one of the derived ones
// below.
namespace reports::analises {

// The whole table in the database's own order.
QVector<Linha> registro(Contexto& c, const QString& tabela, const QVector<Coluna>& colunas);

struct PerguntaClientes {
  std::optional<int> situacao;  // only this situation; none: every one
  bool semDesativados = false;  // every situation but 1 (deactivated)
  int regiao = 0, vendedor = 0, segmento = 0, cliente = 0;
  int representada = 0;  // only customers with an order from this manufacturer
  QStringList cidades;   // only these cities (none: every city)
  enum class Ordem { Nome, CidadeBairro } ordem = Ordem::Nome;
  // One row per contact person of the customer (a customer without any
  // keeps one row, the contact columns empty), by the contact's name.
  bool contatos = false;
};

// Derived columns a customer list may declare.
namespace derivada {
inline const QString kSituacao = QStringLiteral("SITUACAO_TXT");  // "ATIVO" ... ; empty outside 0-3
inline const QString kCodTransp = QStringLiteral("TRA_COD");      // the carrier's code when it exists, else 0
inline const QString kTransp = QStringLiteral("TRA_NOME");        // its name, "SEM TRANSPORTADORA"
inline const QString kCodRegiao = QStringLiteral("REG_COD");
inline const QString kRegiao = QStringLiteral("REG_NOME");        // "SEM REGIÃO"
inline const QString kCodGrupo = QStringLiteral("GRU_COD");
inline const QString kGrupo = QStringLiteral("GRU_NOME");         // "SEM GRUPO DE CLIENTE"
inline const QString kVendedor = QStringLiteral("VEN_NOME");      // "VENDEDOR NÃO ENCONTRADO"
inline const QString kObservacao = QStringLiteral("OBS_BLOCO");   // notes, commercial and representative references
inline const QString kSegmentos = QStringLiteral("SEGMENTOS");    // the customer's segments, one per line
// The contact person's columns: "K_" + the column of CONTATOS.
inline const QString kContato = QStringLiteral("K_");
}  // namespace derivada

QVector<Linha> clientes(Contexto& c, const PerguntaClientes& p, const QVector<Coluna>& colunas);

// A column of the query's current row as the catalogue types the table's
// column (a null stays empty); the query may alias it (C.RUA as RUA).
Valor valorDaColuna(const db::Query& q, const QString& tabela, const QString& coluna);

}  // namespace reports::analises
