#include <QtConcurrent/QtConcurrentRun>

#include "Cnpjs.h"
#include "Planilhas.h"
#include "tools/clientes/ImportaClientes.h"

namespace {

using namespace tools;
using importa_teste::Base;

// The customer rule, with a cancel or a failure at a given sheet row.
class Interrompe : public clientes::Regra {
 public:
  Interrompe(int linha, std::atomic<bool>* cancela) : Regra(true), m_linha(linha), m_cancela(cancela) {}
  importacao::Desfecho linha(data::Work& w, const importacao::LinhaPlanilha& l) override {
    if (l.linha + 1 == m_linha) {
      if (!m_cancela) throw db::Error(QStringLiteral("disco cheio"));
      *m_cancela = true;
    }
    return Regra::linha(w, l);
  }

 private:
  int m_linha;
  std::atomic<bool>* m_cancela;
};

class Importacao : public Base {
 protected:
  // n customers with valid, distinct numbers (a CNPJ per row).
  excel::Folha clientes(int n, int base = 0) {
    QVector<QStringList> linhas;
    for (int i = 0; i < n; ++i) {
      QStringList l(37);
      l[0] = QStringLiteral("CLIENTE %1").arg(base + i);
      l[3] = importa_teste::cnpjValido(base + i);
      linhas << l;
    }
    return folha(linhas);
  }
  int conta() { return data::Records(dm.main()).count("CLIENTE"); }
};

}  // namespace

// A cancel or a database failure halfway keeps nothing of the run and names
// the sheet row where it stopped.
TEST_F(Importacao, CancelamentoOuErroNaoGravamNada) {
  const excel::Folha f = clientes(2000);
  const int antes = conta();

  std::atomic<bool> cancela{false};
  Interrompe cancelada(1000, &cancela);
  importacao::Andamento andamento;
  auto r = importacao::executaAParte(dm, f, diretas(37), 37, 1, cancelada, &cancela, &andamento);
  EXPECT_EQ(r.estado, importacao::Resultado::Estado::Cancelado);
  EXPECT_EQ(r.linha, 1001);
  EXPECT_EQ(andamento.total, 2000);
  EXPECT_EQ(importacao::mensagemFinal(r), QStringLiteral("IMPORTAÇÃO CANCELADA NA LINHA 1001 DA PLANILHA - NADA FOI GRAVADO"));
  EXPECT_EQ(conta(), antes);

  Interrompe falha(1500, nullptr);
  r = importacao::executaAParte(dm, f, diretas(37), 37, 1, falha);
  EXPECT_EQ(r.estado, importacao::Resultado::Estado::Erro);
  EXPECT_EQ(importacao::mensagemFinal(r),
            QStringLiteral("ERRO NA LINHA 1500 DA PLANILHA - NADA FOI GRAVADO: disco cheio"));
  EXPECT_EQ(conta(), antes);
  EXPECT_EQ(data::Records(dm.trans()).count("SEGCLI"), 0);
}

// Two workstations importing at the same time: every customer of both gets
// a code of its own.
TEST_F(Importacao, DuasEstacoesCodigosDistintos) {
  const excel::Folha a = clientes(300, 0);
  const excel::Folha b = clientes(300, 5000);
  const int antes = conta();
  auto roda = [this](excel::Folha f) {
    clientes::Regra regra(true);
    return importacao::executaAParte(dm, f, diretas(37), 37, 1, regra);
  };
  auto fa = QtConcurrent::run(roda, a);
  auto fb = QtConcurrent::run(roda, b);
  const auto ra = fa.result();
  const auto rb = fb.result();
  ASSERT_EQ(ra.estado, importacao::Resultado::Estado::Pronto) << ra.erro.toStdString();
  ASSERT_EQ(rb.estado, importacao::Resultado::Estado::Pronto) << rb.erro.toStdString();
  EXPECT_EQ(ra.gravadas + rb.gravadas, 600);
  EXPECT_EQ(conta(), antes + 600);
}
