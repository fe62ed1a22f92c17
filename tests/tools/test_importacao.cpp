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
  // A customer's row of a valid, distinct number (a CNPJ per row).
  static QStringList cliente(int i) {
    QStringList l(37);
    l[0] = QStringLiteral("CLIENTE %1").arg(i);
    l[3] = importa_teste::cnpjValido(i);
    return l;
  }
  excel::Folha clientes(int n, int base = 0) {
    QVector<QStringList> linhas;
    for (int i = 0; i < n; ++i) linhas << cliente(base + i);
    return folha(linhas);
  }
  int conta() { return data::Records(dm.main()).count("CLIENTE"); }
  // The code a customer saved now at another desk takes.
  int proximoCodigo() {
    return data::Records(dm.main()).insertNextKey("CLIENTE", "CODIGO", {{"NOME", "OUTRA MESA"}, {"CGC", "1"}});
  }
  int maiorCodigo() { return data::Records(dm.main()).max("CLIENTE", "CODIGO").value_or(QVariant(0)).toInt(); }
};

}  // namespace

// A cancel or a database failure halfway keeps nothing of the run and names
// the sheet row where it stopped, and uses up no codes: the next customer
// takes the code after the highest there.
TEST_F(Importacao, CancelamentoOuErroNaoGravamNada) {
  const excel::Folha f = clientes(2000);
  const int antes = conta();
  const int maior = maiorCodigo();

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
  EXPECT_EQ(proximoCodigo(), maior + 1);
}

// The codes of a sheet are drawn in one step: a customer saved at another
// desk while the run goes on takes a code past them, the run's rows keep
// theirs one after the other, and what the run did not use (rows passed
// over) is given back only while nobody drew after it.
TEST_F(Importacao, OsCodigosDeUmaPlanilhaTiradosDeUmaVez) {
  // rows 3 and 4 the customers of rows 1 and 2 again: passed over
  const excel::Folha f = folha({cliente(0), cliente(1), cliente(0), cliente(1), cliente(4), cliente(5)});
  const int maior = maiorCodigo();
  struct OutraMesa : clientes::Regra {
    explicit OutraMesa(std::function<int()> salva) : Regra(true), m_salva(std::move(salva)) {}
    importacao::Desfecho linha(data::Work& w, const importacao::LinhaPlanilha& l) override {
      if (l.linha == 2) codigo = m_salva();
      return Regra::linha(w, l);
    }
    std::function<int()> m_salva;
    int codigo = 0;
  };
  OutraMesa regra([this] { return proximoCodigo(); });
  const auto r = importacao::executaAParte(dm, f, diretas(37), 37, 1, regra);
  ASSERT_EQ(r.estado, importacao::Resultado::Estado::Pronto) << r.erro.toStdString();
  EXPECT_EQ(r.gravadas, 4);
  EXPECT_EQ(regra.codigo, maior + 7) << "past the six codes of the sheet";
  QList<int> daPlanilha;
  for (const data::Row& c :
       data::Records(dm.main()).list("CLIENTE", data::Where().add("CODIGO", data::Where::Op::Gt, maior), {QStringLiteral("CODIGO")}))
    if (c.toText("NOME").startsWith(QStringLiteral("CLIENTE "))) daPlanilha << c.toInt("CODIGO");
  EXPECT_EQ(daPlanilha, (QList<int>{maior + 1, maior + 2, maior + 3, maior + 4}));
  // the two left over stay drawn: another desk drew after them
  EXPECT_EQ(proximoCodigo(), maior + 8);

  // alone, a run's leftovers go back; a segment link an earlier customer
  // of a code left gives way to the new customer's
  const int depois = maiorCodigo();
  data::Records(dm.trans()).insert("SEGMENTO", {{"CODIGO", 7}, {"DESCRICAO", "LOJAS"}});
  data::Records(dm.trans()).insert("SEGCLI", {{"CODCLI", depois + 1}, {"CODSEG", 7}, {"DESCRICAO", "VELHO"}});
  QStringList a = cliente(100), b = cliente(101);
  a[36] = b[36] = QStringLiteral("7");
  clientes::Regra sozinha(true);
  ASSERT_EQ(importacao::executaAParte(dm, folha({a, b, a, b}), diretas(37), 37, 1, sozinha).gravadas, 2);
  EXPECT_EQ(proximoCodigo(), depois + 3);
  const auto ligacoes = data::Records(dm.trans()).list("SEGCLI", data::Where::eq("CODCLI", depois + 1));
  ASSERT_EQ(ligacoes.size(), 1);
  EXPECT_EQ(ligacoes[0].toText("DESCRICAO"), QStringLiteral("LOJAS"));
  EXPECT_EQ(data::Records(dm.trans()).count("SEGCLI", data::Where::eq("CODCLI", depois + 2)), 1);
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
