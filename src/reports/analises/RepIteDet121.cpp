/*
 * Groups the customers of a period by how many pieces they ordered, in bands set by seven ceilings
 * the user types. The ceilings are seven numbered options, created in a loop, read back in the
 * same order for the query and given a validator in the constructor. The result goes to the grid
 * or, cut to four columns, to the printer.
 */
#include "reports/analises/RepIteDet121.h"

#include <QAbstractButton>
#include <QIntValidator>
#include <QLineEdit>

#include "app/WindowRegistry.h"
#include "reports/analises/Comum.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/analises/Faixas.h"
#include "reports/pedidos/Comum.h"

using namespace reports;
using namespace reports::analises;

namespace {

const QString kAgr = QStringLiteral("Agr");

// Option name of ceiling i, counted from 1: teto(3) gives "T3". The declaration, the query and the
// constructor all find the options through it, so their loops must cover the same range.
QString teto(int i) { return QStringLiteral("T%1").arg(i); }

}  // namespace

Declaracao TRepForDet121::declara() {
  Declaracao d;
  d.numero = 121;
  d.titulo = QStringLiteral("Quantidades que os cliente comprararm - 121");
  d.tituloRelatorio = QStringLiteral("Clientes que compraram de uma determinada representada ");
  d.filtros = {{Filtro::Representada}, {Filtro::Colecao, QStringLiteral("FILTRAR COLEÇÃO (Pedidos)")}};
  for (int i = 1; i <= 7; ++i) {
    Opcao t{teto(i), QStringLiteral("Teto %1").arg(i)};
    t.largura = 8;
    d.opcoes << t;
  }
  d.opcoes << Opcao{kAgr, QStringLiteral("Considerar os grupos dos clientes")};
  d.colunas = colunasFaixas();
  d.coleta = [](const Filtros& f, Contexto& c) {
    PerguntaFaixas p;
    p.inicio = f.inicio;
    p.fim = f.fim;
    p.representada = f.codRep;
    // the orders keep the collection's name, the filter its code
    if (f.codCol) p.colecao = pedidos::nomes(c, "LINHA", "DESCRICAO").value(f.codCol);
    p.porGrupo = f.opcao(kAgr).toBool();
    // Blank ceilings are appended too, so the position in the list tells which ceiling it is: T3
    // is at index 2.
    for (int i = 1; i <= 7; ++i) p.tetos << f.opcao(teto(i)).toString();
    return faixasDeCompra(c, p);
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // The 0 passed below counts within these four columns, where it is FAIXA; a change of their
    // order has to change it as well.
    return relatorioPadrao(t.so({QStringLiteral("FAIXA"), QStringLiteral("CODCLIFOR"), QStringLiteral("NOMCLI"),
                                 QStringLiteral("QTD")}),
                           c, {0});
  };
  d.saidas = Grade;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir}};
  return d;
}

TRepForDet121::TRepForDet121(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  // the ceilings take digits only
  for (int i = 1; i <= 7; ++i)
    if (auto* e = qobject_cast<QLineEdit*>(Opcoes.value(teto(i)))) e->setValidator(new QIntValidator(0, 99999999, e));
  // A click on the group option sends the focus to the first ceiling. clicked comes from the
  // user's action and not from setChecked(), so setting the box in code leaves the focus alone.
  if (auto* c = qobject_cast<QAbstractButton*>(Opcoes.value(kAgr)))
    connect(c, &QAbstractButton::clicked, this, [this] { Opcoes.value(teto(1))->setFocus(Qt::OtherFocusReason); });
}

REPPELM_REGISTER_WINDOW(121, TRepForDet121)
