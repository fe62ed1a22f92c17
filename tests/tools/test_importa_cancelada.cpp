// Every sheet-import window walked twice: a run on a workbook, then
// "PROCESSA" again, on the same workbook or with its file dialog cancelled.
// The same sheet again adds no row twice and says how many it passed over;
// a cancelled dialog runs nothing (no question, no rows) and says nothing
// was imported, whatever sheet the first run left in the grid.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "Planilhas.h"
#include "app/MapaPlanilha.h"
#include "patterns/Helpers.h"
#include "tools/cadastros/RepIteDet151.h"
#include "tools/cadastros/RepIteDet179.h"
#include "tools/clientes/RepIteDet050.h"
#include "tools/pedidos/RepIteDet169.h"
#include "tools/pedidos/RepIteDet178.h"
#include "tools/produtos/RepIteDet051.h"

namespace {

using namespace Qt::StringLiterals;
using importa_teste::Base;

const QString kCnpj = u"11.222.333/0001-81"_s;

class ImportaCancelada : public Base {
 protected:
  void SetUp() override {
    data::Records t(dm.trans()), m(dm.main());
    t.insert("REPRES", {{"CODIGO", 10}, {"NOME", "FÁBRICA"}, {"IPIINCIDE", "N"}});
    for (int seq : {1, 2})
      t.insert("PRODUTO", {{"COD_LINHA", 10}, {"COD_CLASSE", 0}, {"SEQ_USUARIO", seq},
                           {"COD_DA_FABRICA", QStringLiteral("P%1").arg(seq)}, {"DESCRICAO", QStringLiteral("P%1").arg(seq)},
                           {"UNIDADE", "PC"}, {"PRECO_VENDA", 100.0}, {"LINHA", "VERAO"}, {"ATIVADO", 0}});
    m.insert("GRUCLI", {{"CODIGO", 2}, {"DESCRICAO", "SEM MÍNIMO"}});
    m.insert("CLIENTE", {{"CODIGO", 1}, {"NOME", "LOJA"}, {"CGC", kCnpj}, {"CODGRU", 2}, {"CODVEN", 4},
                         {"CONTATO", "ZÉ"}, {"SITIPI", 0}});
  }
};

// The map: field k in column k for the first n fields.
void mapeia(tools::ImportaPlanilhaForm& w, int n) {
  QAbstractItemModel* m = w.DBGrid1->model();
  ASSERT_GE(m->rowCount(), n);
  for (int k = 0; k < n; ++k) m->setData(m->index(k, 1), QString::number(k + 1), Qt::EditRole);
}

// A window of the table, shown, its own fields prepared, and its map: field
// k in column k for the first n fields.
template <class W>
std::function<std::unique_ptr<tools::ImportaPlanilhaForm>()> janela(int n, std::function<void(W&)> prepara = {}) {
  return [n, prepara] {
    auto w = std::make_unique<W>();
    patterns::abre(w.get());
    if (prepara) prepara(*w);
    mapeia(*w, n);
    return std::unique_ptr<tools::ImportaPlanilhaForm>(std::move(w));
  };
}

// The manufacturer typed into its field and left, as a user does.
void representada(QLineEdit* campo, QWidget* seguinte) {
  campo->setFocus();
  patterns::digita(campo, u"10"_s);
  seguinte->setFocus();
  patterns::processa();
}

}  // namespace

TEST_F(ImportaCancelada, DialogoCanceladoNaoImportaDeNovo) {
  struct Caso {
    const char* janela;
    std::function<std::unique_ptr<tools::ImportaPlanilhaForm>()> cria;
    QVector<QStringList> planilha;
    // the rows the run stores, counted
    std::function<double(data::DataModule&)> conta;
  };
  auto soma = [](data::DbKind k, const char* sql) {
    return [k, sql](data::DataModule& dm) {
      return db::scalar(dm.connection(k), QString::fromLatin1(sql))->toDouble();
    };
  };
  const Caso casos[] = {
      {"050", janela<TRepForDet050>(4), {{u"NOVA LOJA"_s, {}, {}, u"04.599.741/0001-91"_s}},
       soma(data::DbKind::Main, "select count(*) from CLIENTE")},
      {"051", janela<TRepForDet051>(3, [](TRepForDet051& w) { representada(w.CodigoRep, w.CodCla); }),
       {{u"A1"_s, {}, u"BOLSA"_s}}, soma(data::DbKind::Trans, "select count(*) from PRODUTO")},
      {"151", janela<TRepForDet151>(10), {{u"2"_s, u"1"_s, u"ANA"_s}, {u"2"_s, u"1"_s, u"BIA"_s}},
       soma(data::DbKind::Main, "select count(*) from CONTATOS")},
      {"169", janela<TRepForDet169>(6, [](TRepForDet169& w) { representada(w.CodigoFornecedor, w.Inicio); }),
       {{kCnpj, u"30/60"_s, u"15/06/2026"_s, u"1.234,56"_s, u"NF77"_s}},
       soma(data::DbKind::Main, "select count(*) from CAPPED")},
      {"178", janela<TRepForDet178>(4, [](TRepForDet178& w) { representada(w.CodigoFornecedor, w.Inicio); }),
       {{kCnpj, u"P1"_s, u"1"_s, u"4510"_s}}, soma(data::DbKind::Main, "select coalesce(sum(QTDTOTAL), 0) from IMPPED")},
      {"179", janela<TRepForDet179>(6), {{u"01310-100"_s, u"av"_s, u"paulista"_s, {}, u"são paulo"_s, u"sp"_s}},
       soma(data::DbKind::Trans, "select count(*) from CEPPELM")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.janela);
    const QString arq = grava(c.planilha, QStringLiteral("planilha%1.xlsx").arg(QLatin1String(c.janela)));
    dlg.clear();
    auto w = c.cria();
    w->Inicio->clear();
    w->Inicio->setFocus();
    patterns::digita(w->Inicio, u"1"_s);
    const double antes = c.conta(dm);
    dlg.queue(arq);
    QTest::mouseClick(w->SpeedButtonCancela, Qt::LeftButton);
    w->esperaProcesso();
    const double depois = c.conta(dm);
    ASSERT_GT(depois, antes) << dlg.texts().join(u" / "_s).toStdString();

    // the same button again, the dialog answered Cancelar
    dlg.clear();
    dlg.queue(QString());
    QTest::mouseClick(w->SpeedButtonCancela, Qt::LeftButton);
    EXPECT_FALSE(w->rodando());
    w->esperaProcesso();
    EXPECT_EQ(c.conta(dm), depois);
    ASSERT_EQ(dlg.records().size(), 2) << dlg.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(dlg.records()[0].kind, ui::Dialogs::Kind::OpenFile);
    EXPECT_EQ(dlg.records()[1].text.toStdString(), app::planilha::kNenhumaPlanilha.toStdString());
    EXPECT_TRUE(w->Inicio->hasFocus());
  }
}

TEST_F(ImportaCancelada, AMesmaPlanilhaDeNovoNaoGravaNadaDuasVezes) {
  struct Caso {
    const char* janela;
    std::function<std::unique_ptr<tools::ImportaPlanilhaForm>()> cria;
    QVector<QStringList> planilha;
    std::function<double(data::DataModule&)> conta;  // the rows the run stores, counted
    double primeira;                                 // after the first run
    QString segunda;  // the second run's last message (empty: not looked at)
  };
  auto soma = [](data::DbKind k, const char* sql) {
    return [k, sql](data::DataModule& dm) {
      return db::scalar(dm.connection(k), QString::fromLatin1(sql))->toDouble();
    };
  };
  const auto comNada = [](const QString& fim) { return u"NENHUMA LINHA FOI GRAVADA - "_s + fim; };
  const Caso casos[] = {
      {"050", janela<TRepForDet050>(4), {{u"NOVA LOJA"_s, {}, {}, u"04.599.741/0001-91"_s}},
       soma(data::DbKind::Main, "select count(*) from CLIENTE"), 2,
       comNada(u"1 LINHA(S) DEIXADA(S) DE LADO POR JÁ ESTAR(EM) CADASTRADA(S)"_s)},
      // the products are brought up to date, never added again
      {"051", janela<TRepForDet051>(3, [](TRepForDet051& w) { representada(w.CodigoRep, w.CodCla); }),
       {{u"A1"_s, {}, u"BOLSA"_s}}, soma(data::DbKind::Trans, "select count(*) from PRODUTO"), 3, {}},
      // the same person of the same owner, whatever the case
      {"151", janela<TRepForDet151>(10),
       {{u"2"_s, u"1"_s, u"ANA"_s}, {u"2"_s, u"1"_s, u"BIA"_s}, {u"1"_s, u"10"_s, u"ANA"_s}, {u"2"_s, u"1"_s, u"ana "_s}},
       soma(data::DbKind::Main, "select count(*) from CONTATOS"), 3, comNada(u"4 LINHA(S) JÁ IMPORTADA(S)"_s)},
      {"169", janela<TRepForDet169>(6, [](TRepForDet169& w) { representada(w.CodigoFornecedor, w.Inicio); }),
       {{kCnpj, u"30/60"_s, u"15/06/2026"_s, u"1.234,56"_s, u"NF77"_s, u"901"_s},
        {kCnpj, u"A VISTA"_s, u"16/06/2026"_s, u"99,50"_s, u"NF78"_s, u"902"_s}},
       soma(data::DbKind::Main, "select count(*) from CAPPED"), 2, comNada(u"2 LINHA(S) JÁ IMPORTADA(S)"_s)},
      // two lines of one manufacturer's order both go into the open order;
      // run again, neither is added to it a second time
      {"178", janela<TRepForDet178>(4, [](TRepForDet178& w) { representada(w.CodigoFornecedor, w.Inicio); }),
       {{kCnpj, u"P1"_s, u"1"_s, u"4510"_s}, {kCnpj, u"P2"_s, u"2"_s, u"4510"_s}},
       soma(data::DbKind::Main, "select coalesce(sum(QTDTOTAL), 0) from IMPPED"), 3,
       comNada(u"2 LINHA(S) JÁ IMPORTADA(S)"_s)},
      {"179", janela<TRepForDet179>(6), {{u"01310-100"_s, u"av"_s, u"paulista"_s, {}, u"são paulo"_s, u"sp"_s}},
       soma(data::DbKind::Trans, "select count(*) from CEPPELM"), 1, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.janela);
    const QString arq = grava(c.planilha, QStringLiteral("repetida%1.xlsx").arg(QLatin1String(c.janela)));
    auto w = c.cria();
    w->Inicio->clear();
    w->Inicio->setFocus();
    patterns::digita(w->Inicio, u"1"_s);
    for (int vez = 1; vez <= 2; ++vez) {
      SCOPED_TRACE(vez);
      dlg.clear();
      dlg.queue(arq);
      QTest::mouseClick(w->SpeedButtonCancela, Qt::LeftButton);
      w->esperaProcesso();
      EXPECT_EQ(c.conta(dm), c.primeira) << dlg.texts().join(u" / "_s).toStdString();
    }
    if (!c.segunda.isEmpty()) {
      ASSERT_FALSE(dlg.texts().isEmpty());
      EXPECT_EQ(dlg.texts().last().toStdString(), c.segunda.toStdString());
    }
  }
  // the orders' headers of 178 stay one, its observation naming the number once
  const auto capas = data::Records(dm.main()).list("CAPPED", data::Where::eq("PEDIDOVENDEDOR", -1));
  ASSERT_EQ(capas.size(), 1);
  EXPECT_EQ(capas[0].toText("OBSERVACAO").count(u"4510"_s), 1);
}
