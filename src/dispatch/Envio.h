#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "data/DataModule.h"
#include "data/Session.h"
#include "tracking/Pesquisa.h"

// Sending the marked orders to their manufacturers: per manufacturer, in
// code order, one mail "Remessa de Pedidos" with every order's PDF (and its
// Excel copy when the manufacturer asks for one), then, unless turned off,
// one copy per order to its customer. An order counts as sent (BORDERO 2)
// only once the mail that carried it to its manufacturer went; an order
// whose documents could not be made is left out of the mail and unmarked.
// For a manufacturer with a sending price table each order is repriced
// inside a transaction that is rolled back once its documents are made.
namespace dispatch {

struct Mensagem {
  QString para, assunto, corpo;
  QStringList anexos;  // local paths
};
// Sends one mail; true when it went.
using Correio = std::function<bool(const Mensagem&)>;

struct OpcoesEnvio {
  bool copiaClientes = true;              // not "Não enviar cópia para os clientes"
  int codUsu = 0;                         // the hand-off file's user
  std::function<void(const QString&)> avisa;  // what the user is told
  std::function<void(int pedido)> progresso;  // after each order's documents
};

struct ResultadoEnvio {
  QVector<int> enviados;       // marked sent, in sending order
  QVector<int> semDocumento;   // left out: documents not made
  bool interrompido = false;   // a hand-off file could not be removed
};

inline const QString kAssuntoRemessa = QStringLiteral("Remessa de Pedidos");
inline const QString kErroFormulario = QStringLiteral(
    "ERRO AO TENTAR GERAR O FORMULÁRIO - VERIFIQUE AS CONFIGURACOES DE CABEÇALHO PARA ESTA EMPRESA");

ResultadoEnvio enviaPedidos(data::DataModule& dm, QVector<tracking::LinhaPedido> marcados, const OpcoesEnvio& o,
                            const Correio& correio);

// "Não enviar cópia para os clientes" kept in the firm's settings (position
// 83) at every search.
void guardaNaoCopiaClientes(data::DataModule& dm, data::Session& s, bool naoCopia);

// The manufacturer's settings ask for the Excel copy (PAREMP position 38).
bool pedeCopiaExcel(data::DataModule& dm, int representada);

}  // namespace dispatch
