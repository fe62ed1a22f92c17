/*
 * Inserts test rows with SQL and runs a report window to collect the text of its preview. Orders
 * and items go to the main database and invoices to the trans one, tied together only by the order
 * number each caller passes. A test therefore writes its rows first, then either builds a context
 * for a direct report call or clicks a window's button through previaDe.
 */
#pragma once
// Orders, items, invoices and the name tables the sales reports read,
// written straight into the fixture's databases.
#include <QSignalSpy>

#include "data/Records.h"
#include "data/Tables.h"
#include "mail/Fixture.h"
#include "platform/ui/ReportPreview.h"
#include "reports/JanelaRelatorio.h"
#include "report/ReportTestUtil.h"

namespace testvendas {

class Base : public email::Base {
 protected:
  struct Ped {
    int numero, codCli, codRep, codVen;
    QDate data;
    double valor = 0, qtd = 0;
    QString colecao = {};
    int bordero = 0;
    double ipi = 0, st = 0;
  };
  // CANCELADO is fixed at 0, so a test that needs another state must update the row afterwards.
  void pedido(const Ped& p) {
    db::Query q(main(), QStringLiteral(
                            "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, DATAPEDIDO, "
                            "VALORPEDIDO, QTDTOTAL, COLECAO, BORDERO, TOTIPI, TOTSUBTRI, CANCELADO) "
                            "values (:P, :C, :R, :V, :D, :X, :Q, :L, :B, :I, :S, 0)"));
    q.bind(QStringLiteral("P"), p.numero)
        .bind(QStringLiteral("C"), p.codCli)
        .bind(QStringLiteral("R"), p.codRep)
        .bind(QStringLiteral("V"), p.codVen)
        .bind(QStringLiteral("D"), p.data)
        .bind(QStringLiteral("X"), p.valor)
        .bind(QStringLiteral("Q"), p.qtd)
        .bind(QStringLiteral("L"), p.colecao)
        .bind(QStringLiteral("B"), p.bordero)
        .bind(QStringLiteral("I"), p.ipi)
        .bind(QStringLiteral("S"), p.st)
        .exec();
  }
  // The manufacturer comes from the caller and is not looked up in the order, so it must be kept
  // equal to the order's codRep by hand. One seq fills both SEQ and ITEM, and product A7 gets the
  // description PRODUTO A7.
  void item(int pedido, int seq, int fornecedor, int classe, const QString& produto, double qtd, double total) {
    db::Query q(main(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                       "PRODUTO, DESCRICAO, QTDTOTAL, PRECOTOTAL) "
                                       "values (:P, :F, :C, 1, 'AZUL', :S, :S, :PR, :D, :Q, :T)"));
    q.bind(QStringLiteral("P"), pedido)
        .bind(QStringLiteral("F"), fornecedor)
        .bind(QStringLiteral("C"), classe)
        .bind(QStringLiteral("S"), seq)
        .bind(QStringLiteral("PR"), produto)
        .bind(QStringLiteral("D"), QString(QStringLiteral("PRODUTO ") + produto))
        .bind(QStringLiteral("Q"), qtd)
        .bind(QStringLiteral("T"), total)
        .exec();
  }
  // The one date fills both DATAPEDIDO and DATAFATURAMENTO, whatever date the order row has; REP
  // is fixed at 1 and CODCLI at 0.
  void nota(const QString& nf, int pedido, const QDate& data, double valor, double qtd = 0) {
    db::Query q(trans(), QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                                        "DATAFATURAMENTO, CODCLI, QTDFAT) values (1, :N, :P, :V, :D, 0, :D, 0, :Q)"));
    q.bind(QStringLiteral("N"), nf).bind(QStringLiteral("P"), pedido).bind(QStringLiteral("V"), valor);
    q.bind(QStringLiteral("D"), data).bind(QStringLiteral("Q"), qtd).exec();
  }
  // The table's definition picks the connection, so callers name only the table.
  void linha(const char* tabela, const data::Values& v) {
    const QString t = QString::fromLatin1(tabela);
    data::Records(inst.dm().connection(data::tableDef(t).db)).insert(t, v);
  }
  reports::Contexto contexto() { return reports::Contexto{main(), trans(), inst.dm().local(), nullptr, {}}; }
  // Runs the window's button and gathers what its preview showed.
  QString previaDe(reports::JanelaRelatorio& w, QPushButton* botao) {
    QString previa;
    // Dialogs other than the preview add no text and are answered with 0 too. Pages are joined
    // without a separator.
    dlg.onModal = [&](QDialog* dl) {
      if (auto* p = qobject_cast<ui::ReportPreview*>(dl))
        for (int i = 0; i < p->document().pageCount(); ++i) previa += p->document().pageText(i);
      return 0;
    };
    QSignalSpy fim(&w, &reports::JanelaRelatorio::terminou);
    botao->click();
    // The wait sees only a signal emitted while it runs, so the report must finish after click
    // returns. On a timeout of 60 seconds the test fails but still gets the text gathered so far.
    EXPECT_TRUE(fim.wait(60000));
    return previa;
  }
};

}  // namespace testvendas
