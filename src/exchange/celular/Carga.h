#pragma once
#include <QString>
#include <QStringList>

#include "platform/db/Db.h"

// The mobile application's order files (root PedidoGeral, one or more
// CapPed each) and the SQLite staging database they are loaded into before
// the orders are imported. Both importers (window 048's receive and the
// main window's "Importa pedidos do celula") read these tables.
namespace exchange::celular::carga {

// C:\RepPelm\DadosSQLite\BancoMobilePelm-RecCel.db
QString arquivoStaging();
// C:\RepPelm\Ftp\Celular: where downloaded files wait (kept apart from the
// packet steps, which empty C:\RepPelm\Ftp), and the loaded files' copies.
QString pastaArquivos();
QString pastaCopias();

// Opens the staging file (its folder made when missing) and creates the
// five tables that are missing. Throws db::Error.
void abre(db::Connection& lite, const QString& arquivo = arquivoStaging());
// Removes the staged orders marked imported (ENVIADO 'R'), their items and
// discounts, and the staged customers no order left refers to: what a
// stopped run did not import stays for the next one.
void limpaImportados(db::Connection& lite);
// Marks a staged order imported.
void marcaImportado(db::Connection& lite, int pedido);
// The same for a run of many orders, the statement prepared once.
class Marcacao {
 public:
  explicit Marcacao(db::Connection& lite);
  void marca(int pedido);

 private:
  db::Query m_q;
};

struct Resultado {
  int carregados = 0;
  int recusados = 0;  // files not loaded, for what they hold or the staging's refusal
  // "Erro ao processar o arquivo <name>: <text>", one per file refused
  // or not moved to the copies.
  QStringList erros;
};

// CarregaPedidoGeral: every "*.xml" of the folder, one transaction each;
// a loaded file moves to the copies' folder. A file refused for what it
// holds (not XML, nested or large past an order file's bounds, a value
// missing or out of its field's limits) is set aside in recusados (empty:
// arquivo::pastaRecusados()), its message saying so; one the staging
// database refuses stays for the next run. A file of another root is left
// alone without a message.
Resultado carregaPedidoGeral(db::Connection& lite, const QString& pasta = pastaArquivos(),
                             const QString& copias = pastaCopias(), const QString& recusados = QString());

// A staged order the import refuses for what it holds (values past the
// calculation's limits): written as an order file of its own, named
// PedidoCelular_<number>.xml, into pasta (empty: arquivo::pastaRecusados()),
// then taken out of the staging database, so that no later receive meets
// it again. Returns the file's path; empty when it could not be written
// (the order then stays staged).
QString poeDeLadoPedido(db::Connection& lite, int pedido, const QString& pasta = QString());

}  // namespace exchange::celular::carga
