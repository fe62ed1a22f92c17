#pragma once
// The order entry tests' installation: a customer, a manufacturer with a
// size grid, a few products (one with sizes and colours, one without, one
// outlet), a salesperson, a carrier, payment conditions and a class policy;
// and the window driven by keys as a user types.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "data/DataModule.h"
#include "platform/core/Money.h"
#include "platform/db/Db.h"
#include "support/TestEnv.h"

namespace pedidos {

inline core::Money M(const char* s) { return *core::Money::parse(QString::fromLatin1(s), QLatin1Char('.')); }

inline void processa() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// Types text into a widget, character by character.
inline void digita(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

inline void tecla(QWidget* w, Qt::Key k) {
  QTest::keyClick(w, k);
  processa();
}

class Base : public ::testing::Test {
 protected:
  void SetUp() override {
    inst.dm();
    catalogo();
  }
  data::DataModule& dm() { return inst.dm(); }
  db::Connection& main() { return inst.dm().main(); }
  db::Connection& trans() { return inst.dm().trans(); }
  void exec(db::Connection& c, const QString& sql) { db::execute(c, sql); }
  QVariant valor(db::Connection& c, const QString& sql) { return db::scalar(c, sql).value_or(QVariant()); }
  core::Money dinheiro(db::Connection& c, const QString& sql) {
    return core::Money::fromDouble(valor(c, sql).toDouble());
  }
  int conta(db::Connection& c, const QString& sql) { return valor(c, sql).toInt(); }

  QWidget* foco() { return QApplication::focusWidget(); }
  std::string nome(QWidget* x) { return x ? x->objectName().toStdString() : std::string("nada"); }
  std::string falas() { return dlg.texts().join(QLatin1Char('|')).toStdString(); }
  // Types into the field that has the focus and leaves it with Enter.
  void digitaEnter(QWidget* campo, const QString& texto) {
    ASSERT_EQ(foco(), campo) << nome(foco()) << " " << falas();
    digita(campo, texto);
    tecla(campo, Qt::Key_Return);
  }
  // An item typed field by field on the document window of any kind;
  // quantities by size position.
  template <class Janela>
  void item(Janela& j, const QString& codigo, const QString& cor, const QStringList& quantidades,
            const QString& valor = QString()) {
    j.COD_DA_FABRICA->setFocus();
    processa();
    digitaEnter(j.COD_DA_FABRICA, codigo);
    ASSERT_TRUE(j.DesP->hasFocus()) << nome(foco()) << falas();
    tecla(j.DesP, Qt::Key_Return);
    if (j.TelaCon->isVisible()) {  // the product's colours are offered: one is chosen
      const auto* m = j.GridCon->model();
      for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == cor) j.GridCon->setCurrentIndex(m->index(r, 0));
      tecla(j.GridCon, Qt::Key_Return);
      ASSERT_EQ(j.CorP->text(), cor);
      tecla(j.CorP, Qt::Key_Return);
    } else if (j.CorP->hasFocus()) {
      digitaEnter(j.CorP, cor);
    } else {
      // a product without colours: Enter went on to its quantity
      ASSERT_EQ(foco(), j.T[0]) << nome(foco()) << falas();
      ASSERT_EQ(cor, QStringLiteral(".")) << "a product without colours takes no colour typed";
    }
    if (j.ReferenciaItem->hasFocus()) tecla(j.ReferenciaItem, Qt::Key_Return);
    for (int n = 0; n < quantidades.size(); ++n) {
      j.T[n]->setFocus();
      j.T[n]->selectAll();
      digita(j.T[n], quantidades[n]);
    }
    j.Unidade->setFocus();
    processa();
    tecla(j.Unidade, Qt::Key_Return);
    if (!valor.isEmpty()) {
      j.ValDig->selectAll();
      digita(j.ValDig, valor);
    }
    tecla(j.ValDig, Qt::Key_Return);
    tecla(j.PercIpi, Qt::Key_Return);
    tecla(j.SubTri, Qt::Key_Return);
  }
  // The header of a new document for manufacturer 10 with the customer's
  // salesperson, saved with "GRAVA >> ITENS".
  template <class Janela>
  void capaPadrao(Janela& j) {
    tecla(j.DataPedido, Qt::Key_Return);
    digitaEnter(j.CodigoFornecedor, QStringLiteral("10"));
    tecla(j.CodigoVendedor, Qt::Key_Return);
    digitaEnter(j.DataEntrega, QStringLiteral("15 DIAS"));
    j.GraCapItem->click();
    processa();
  }
  // Enter on the discount, then on "GRAVA".
  template <class Janela>
  void grava(Janela& j) {
    if (j.Desconto->hasFocus()) tecla(j.Desconto, Qt::Key_Return);
    ASSERT_TRUE(j.GravaItem->hasFocus()) << nome(foco()) << falas();
    tecla(j.GravaItem, Qt::Key_Return);
  }

  // An items window shown on a document of manufacturer 10, as its entry
  // window opens it.
  template <class Janela>
  void abreItens(Janela& w, int pedido) {
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.Pedido = pedido;
    w.CodRep = 10;
    w.show();
    QApplication::setActiveWindow(&w);
    processa();
  }
  // The grid column of an items window titled so; -1 when none.
  template <class Janela>
  int colunaItens(Janela& w, const QString& titulo) {
    for (int c = 0; c < w.m_itens->columnCount(); ++c)
      if (w.m_itens->headerData(c, Qt::Horizontal).toString() == titulo) return c;
    return -1;
  }
  // A cell of an items window typed over and left with Enter, as a user
  // corrects it.
  template <class Janela>
  void digitaNaCelula(Janela& w, int linha, int coluna, const QString& texto) {
    w.DBGrid1->setFocus();
    w.DBGrid1->setCurrentIndex(w.m_itens->index(linha, coluna));
    // the first key opens the cell's editor, which takes the others
    for (int i = 0; i < texto.size(); ++i)
      QTest::keyClicks(i == 0 ? static_cast<QWidget*>(w.DBGrid1) : QApplication::focusWidget(), texto.mid(i, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    processa();
  }

  // The manufacturer's settings string with '1' at the positions given.
  void parEmp(std::initializer_list<int> ligadas) {
    QString p(70, QLatin1Char('0'));
    for (int pos : ligadas) p[pos - 1] = QLatin1Char('1');
    exec(trans(), QStringLiteral("update PAREMP set PARAMETRO = '%1' where CODIGO = 10").arg(p));
  }

  void catalogo() {
    exec(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, SITUACAO, CIDADE, UF, CODVEN, CONTATO, "
                                "CODIGOTRANSPORTADORA, SITIPI) values (1, 'LOJA AZUL', '11.222.333/0001-81', 0, "
                                "'CAMPINAS', 'SP', 3, 'ANA', 4, 0)"));
    exec(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, SITUACAO, CIDADE, UF, CODVEN, CONTATO, "
                                "CODIGOTRANSPORTADORA, SITIPI) values (2, 'LOJA BLOQUEADA', '11.222.333/0001-81', 2, "
                                "'CAMPINAS', 'SP', 0, '.', 0, 0)"));
    exec(trans(), QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, TIPORELATORIO, CONCLI, IPIINCIDE, OBSPED, "
                                 "ESTADO) values (10, 'CALCADOS SUL', 57, 2, 0, 'N', 0, 0)"));
    exec(trans(), QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (10, '%1')").arg(QString(70, QLatin1Char('0'))));
    exec(trans(), QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5, T6) values "
                                 "(10, 1, '33', '34', '35', '36', '37', '38')"));
    exec(trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (3, 'CARLOS', 0)"));
    exec(trans(), QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO) values (4, 'RAPIDAO')"));
    exec(trans(), QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO, PRAZOMEDIO, PERAPL, TIPO, TABPRE) "
                                 "values (10, 1, '30/60', '45', 0, '(+)', '..')"));
    // a sandal with sizes 34 to 36 and two colours
    produto(1, 1, QStringLiteral("SAND1"), QStringLiteral("SANDALIA"), 100, 10, 0, 1);
    exec(trans(), QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO) "
                                 "values (10, 1, 1, 1, '34')"));
    exec(trans(), QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO) "
                                 "values (10, 1, 1, 2, '35')"));
    exec(trans(), QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO) "
                                 "values (10, 1, 1, 3, '36')"));
    exec(trans(), QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                                 "values (10, 1, 1, 1, 'AZUL')"));
    exec(trans(), QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                                 "values (10, 1, 1, 2, 'PRETO')"));
    // a belt sold by plain quantity
    produto(2, 1, QStringLiteral("CINTO2"), QStringLiteral("CINTO"), 50, 0, 0, 0);
    // an outlet product
    produto(1, 3, QStringLiteral("OUT3"), QStringLiteral("BOLSA OUTLET"), 80, 0, 3, 0);
  }

  void produto(int classe, int seq, const QString& codigo, const QString& descricao, double preco, double ipi,
               int ativado, int seqTam) {
    db::Query q(trans(), QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                        "DESCRICAO, PRECO_VENDA, PERCIPI, SUBTRI, ATIVADO, LANPORREF, UNIDADE, "
                                        "EMBALAGEM1, SEQTAM, LINHA) values (10, :C, :S, :F, :D, :P, :I, 0, :A, 0, 'PR', "
                                        "'1', :T, '..')"));
    q.bind(QStringLiteral("C"), classe)
        .bind(QStringLiteral("S"), seq)
        .bind(QStringLiteral("F"), codigo)
        .bind(QStringLiteral("D"), descricao)
        .bind(QStringLiteral("P"), preco)
        .bind(QStringLiteral("I"), ipi)
        .bind(QStringLiteral("A"), ativado)
        .bind(QStringLiteral("T"), seqTam)
        .exec();
  }

  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

}  // namespace pedidos
