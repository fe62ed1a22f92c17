/*
 * Gives the finance tests a fresh installation with a small chart of accounts, scripted dialogs
 * and short ways to add accounts and titles. SetUp fills the chart through conta(), and
 * novoTitulo() then saves titles on those accounts through the finance code itself, so a refused
 * title shows up as a test failure. Both write to the main connection of the same installation
 * that the tests read back.
 */
#pragma once
#include <gtest/gtest.h>

#include "data/Records.h"
#include "finance/Plano.h"
#include "finance/Titulos.h"
#include "support/TestEnv.h"

// An installation with a chart of three levels (1, 2, 3 digits):
// receivables 1.00.000 > 1.01.000 > 1.01.001 and 1.01.002, payables
// 2.00.000 > 2.01.000 > 2.01.001, whose counterpart is 1.01.001.
namespace financetest {

inline QStringList textos(std::initializer_list<const char*> l) {
  QStringList out;
  for (const char* t : l) out << QString::fromUtf8(t);
  return out;
}

class Base : public ::testing::Test {
 protected:
  // A derived fixture with its own SetUp has to call this one first, or its titles have no
  // accounts to refer to.
  void SetUp() override {
    finance::plano::gravaGraus(main(), {1, 2, 3, 0, 0, 0}, std::nullopt);
    conta(1, "1.00.000", "RECEITAS");
    conta(2, "1.01.000", "VENDAS");
    conta(3, "1.01.001", "COMISSOES");
    conta(4, "1.01.002", "ALUGUEIS");
    conta(5, "2.00.000", "DESPESAS");
    conta(6, "2.01.000", "ESCRITORIO");
    conta(7, "2.01.001", "REPASSES", 3);
  }
  data::DataModule& dm() { return inst.dm(); }
  db::Connection& main() { return inst.dm().main(); }
  void conta(int codRed, const char* codigo, const char* nome, int contrapartida = 0) {
    // TIPO is the first digit of the code, so "2.01.001" is stored with 2. Names go through
    // Latin-1 and should be plain ASCII.
    data::Records(main()).insert("PLACONFIN", {{"CODRED", codRed},
                                               {"CODIGOEXPANDIDO", QString::fromLatin1(codigo)},
                                               {"DESCRICAO", QString::fromLatin1(nome)},
                                               {"TIPO", QString::fromLatin1(codigo).left(1).toInt()},
                                               {"CODEMP", 0},
                                               {"CONTRAPARTIDA", contrapartida}});
  }
  // A title saved as the entry window saves it.
  int novoTitulo(const char* valor, const char* condicao, int codRed = 3, const char* entrada = "0",
             QDate lancamento = QDate(2025, 3, 10), int numVez = 0) {
    finance::Titulo t;
    t.titulo = QStringLiteral("T");
    t.lancamento = lancamento;
    t.codRed = codRed;
    // Relies on the chart above, where accounts 5 to 7 are the payables: 3 gives AReceber, 7 gives
    // APagar.
    t.tipo = codRed >= 5 ? finance::APagar : finance::AReceber;
    t.valorTotal = dinheiro(valor);
    t.valorEntrada = dinheiro(entrada);
    t.condicao = QString::fromLatin1(condicao);
    t.numeroDeVezes = numVez;
    const auto g = finance::gravaTitulo(dm(), t);
    EXPECT_TRUE(g.ok()) << g.recusa.toStdString();
    return g.id;
  }
  static core::Money dinheiro(const char* texto) { return *core::Money::parse(QString::fromLatin1(texto)); }
  int linhas(const char* tabela) { return data::Records(main()).count(QString::fromLatin1(tabela)); }

  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

}  // namespace financetest
