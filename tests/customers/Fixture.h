#pragma once
// Shared set-up of the customer registry tests: an installation with its
// databases, scripted dialogs, and rows written straight into the tables.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/db/Db.h"
#include "support/TestEnv.h"

namespace clientes {

inline void abre(QWidget* w) {
  w->show();
  QApplication::setActiveWindow(w);
  QCoreApplication::processEvents();
}

// Types text into a widget, character by character (accented ones too).
inline void digita(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

inline void tecla(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

inline void processa() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class Base : public ::testing::Test {
 protected:
  void SetUp() override { inst.dm(); }
  db::Connection& main() { return inst.dm().main(); }
  db::Connection& trans() { return inst.dm().trans(); }
  void exec(db::Connection& c, const QString& sql) { db::execute(c, sql); }
  int conta(db::Connection& c, const QString& sql) {
    const auto v = db::scalar(c, sql);
    return v ? v->toInt() : 0;
  }
  QString texto(db::Connection& c, const QString& sql) {
    const auto v = db::scalar(c, sql);
    return v ? v->toString() : QString();
  }
  // A customer with a name and a document number (the rest as the
  // registry's conventions store them).
  void cliente(int codigo, const QString& nome, const QString& cgc = QStringLiteral("00.000.000/0000-00"),
               int situacao = 0) {
    db::Query q(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, SITUACAO, CIDADE, UF, EMAIL, NOMEFAN, "
                                       "TELEFONE, CODGRU, SELECIONADO) values (:C, :N, :G, :S, 'CIDADE', 'SP', "
                                       "'loja@exemplo.com.br', '..', '..', 0, 0)"));
    q.bind(QStringLiteral("C"), codigo)
        .bind(QStringLiteral("N"), nome)
        .bind(QStringLiteral("G"), cgc)
        .bind(QStringLiteral("S"), situacao)
        .exec();
  }
  // An order with one item, an item discount, an order discount, a
  // commission movement and a title.
  void pedido(int numero, int codCli) {
    const QString n = QString::number(numero);
    exec(main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (%1, %2, 1)")
                     .arg(numero)
                     .arg(codCli));
    exec(main(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ) values (") + n +
                     QStringLiteral(", 1, 1, 1, 'AZUL', 1)"));
    exec(main(), QStringLiteral("insert into PERMUL values (") + n + QStringLiteral(", 1, 'P1', 'AZUL', 1, 10)"));
    exec(main(), QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (") + n +
                     QStringLiteral(", 1, 5)"));
    exec(main(), QStringLiteral("insert into COMVEN (Pedido, Seq, DataMovimento, CodigoCliente, CodigoVendedor, PERREP, "
                                "PERVEN, CodigoRepresentada, SaldoPedido, ValorEntregue, ComissaoAReceber, "
                                "ComissaoPedido, ComissaoVendedor, ComissaoDigitada, NF, PedRep) values (") +
                     n + QStringLiteral(", 1, '2024-01-10', %1, 1, 5, 2, 1, 0, 100, 5, 5, 2, 0, '123', 'R1')").arg(codCli));
    exec(trans(), QStringLiteral("insert into DEBCLI (Representada, Seq, DataVencimento, Valor, NrPedido, Situacao, "
                                 "SaldoPedido, Titulo, CodCli, CodVen, Tipo) values (1, ") +
                      n + QStringLiteral(", '2024-02-10', 100, ") + n +
                      QStringLiteral(", 0, 0, 'T%1', %2, 1, 0)").arg(numero).arg(codCli));
  }
  // A row of the table with the values given and every other column that
  // must hold one at its type's empty value.
  void linha(const QString& tabela, const data::Values& v) { testsupport::insereLinha(inst.dm(), tabela, v); }
  // Rows of an order in each of its tables.
  int linhasDoPedido(int numero) {
    const QString n = QString::number(numero);
    int total = 0;
    for (const char* t : {"CAPPED", "IMPPED", "PERMUL", "PERMULFIN", "COMVEN"})
      total += conta(main(), QStringLiteral("select count(*) from ") + QString::fromLatin1(t) +
                                 QStringLiteral(" where PEDIDO = ") + n);
    return total + conta(trans(), QStringLiteral("select count(*) from DEBCLI where NRPEDIDO = ") + n);
  }

  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

}  // namespace clientes
