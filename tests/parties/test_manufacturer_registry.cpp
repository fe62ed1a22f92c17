// The manufacturer registry 022 and the deletion of a manufacturer with
// everything tied to it.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

#include "data/Records.h"
#include "patterns/Helpers.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "registry/parties/EliminacaoRepresentada.h"
#include "registry/parties/ParEmp.h"
#include "registry/parties/RepIteDet022.h"
#include "registry/parties/Representada.h"
#include "support/TestEnv.h"

using namespace patterns;
namespace paremp = registry::paremp;
namespace rep = registry::representada;

namespace {

class ManufacturerRegistry : public ::testing::Test {
 protected:
  void SetUp() override { inst.dm(); }
  db::Connection& trans() { return inst.dm().trans(); }
  // A column of a manufacturer as stored (a memo as its text).
  QVariant coluna(int cod, const char* c) {
    const auto r = data::Records(trans()).read("REPRES", data::Where::eq("CODIGO", cod));
    if (!r) return {};
    const data::ColumnDef* def = data::tableDef(QStringLiteral("REPRES")).column(QString::fromLatin1(c));
    if (def && def->isBlob() && qstrcmp(c, "FIGURA") != 0) return r->toText(c);
    return r->value(c);
  }
  int quantas() { return data::Records(trans()).count("REPRES"); }
  QString parEmp(int cod) {
    const auto r = data::Records(trans()).read("PAREMP", data::Where::eq("CODIGO", cod));
    return r ? r->toText("PARAMETRO") : QStringLiteral("<sem linha>");
  }
  TRepForDet022& janela() {
    w = std::make_unique<TRepForDet022>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(w.get());
    return *w;
  }
  void codigo(const QString& text) {
    w->Tela1->setCurrentIndex(TRepForDet022::Dados);
    w->Codigo->setFocus();
    w->Codigo->clear();
    digita(w->Codigo, text);
    tecla(w->Codigo, Qt::Key_Return);
    processa();
  }
  QByteArray jpeg(const char* nome) {
    const QString path = inst.file(QString::fromLatin1(nome));
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    EXPECT_TRUE(img.save(path, "JPG"));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    m_arquivo = path;
    return f.readAll();
  }
  db::Connection& de(const char* tabela) {
    return inst.dm().connection(data::tableDef(QString::fromLatin1(tabela)).db);
  }
  // Makes the database refuse the statements of the table ("delete",
  // "insert or update") with its own message.
  void recusa(const char* tabela, const char* quando = "delete") {
    db::Connection& c = de(tabela);
    db::execute(c, QStringLiteral("create exception E_TESTE 'Exclusao recusada pelo teste'"));
    db::execute(c, QStringLiteral("create trigger T_TESTE for %1 before %2 as begin exception E_TESTE; end")
                       .arg(QString::fromLatin1(tabela), QString::fromLatin1(quando)));
  }
  void aceita(const char* tabela) {
    db::Connection& c = de(tabela);
    db::execute(c, QStringLiteral("drop trigger T_TESTE"));
    db::execute(c, QStringLiteral("drop exception E_TESTE"));
  }
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  std::unique_ptr<TRepForDet022> w;
  QString m_arquivo;
};

// One field of the window: what is typed or chosen, the column it goes to
// and the value stored there, and what the window shows when it loads it.
struct Campo {
  const char* coluna;
  std::function<void(TRepForDet022&)> poe;
  QVariant gravado;
  std::function<QString(TRepForDet022&)> mostra;
  QString mostrado;
};

QString caixa(QCheckBox* c) { return c->isChecked() ? QStringLiteral("sim") : QStringLiteral("não"); }

const std::vector<Campo>& campos() {
  auto texto = [](QLineEdit* TRepForDet022::*campo, const char* coluna, const char* valor) {
    const QString v = QString::fromUtf8(valor);
    return Campo{coluna, [=](TRepForDet022& j) { (j.*campo)->setText(v); }, v,
                 [=](TRepForDet022& j) { return (j.*campo)->text(); }, v};
  };
  auto marca = [](QCheckBox* TRepForDet022::*c, const char* coluna, QVariant gravado) {
    return Campo{coluna, [=](TRepForDet022& j) { (j.*c)->setChecked(true); }, gravado,
                 [=](TRepForDet022& j) { return caixa(j.*c); }, QStringLiteral("sim")};
  };
  auto radio = [](ui::RadioGroup* TRepForDet022::*r, const char* coluna, int item) {
    return Campo{coluna, [=](TRepForDet022& j) { (j.*r)->setItemIndex(item); }, item,
                 [=](TRepForDet022& j) { return QString::number((j.*r)->itemIndex()); }, QString::number(item)};
  };
  using J = TRepForDet022;
  static const std::vector<Campo> c{
      // "Dados"
      texto(&J::Nome, "NOME", "CALÇADOS SUL LTDA"),
      texto(&J::NomeFantasia, "NOMEFANTASIA", "CALSUL"),
      texto(&J::Email, "EMAIL", "pedidos@calsul.com.br"),
      texto(&J::Site, "SITE", "www.calsul.com.br"),
      texto(&J::Ie, "IE", "123.456.789"),
      {"CNPJ", [](J& j) { j.CNPJ->setStoredText(QStringLiteral("11.222.333/0001-81")); },
       QStringLiteral("11.222.333/0001-81"), [](J& j) { return j.CNPJ->storedText(); },
       QStringLiteral("11.222.333/0001-81")},
      texto(&J::Endereco, "ENDERECO", "RUA DAS FLORES, 10"),
      texto(&J::Bairro, "BAIRRO", "CENTRO"),
      texto(&J::Cidade, "CIDADE", "NOVO HAMBURGO"),
      texto(&J::Uf, "UF", "RS"),
      {"CEP", [](J& j) { j.Cep->setStoredText(QStringLiteral("93310-000")); }, QStringLiteral("93310-000"),
       [](J& j) { return j.Cep->storedText(); }, QStringLiteral("93310-000")},
      radio(&J::SitCab, "PRIORIDADE", rep::NomeFantasia),
      marca(&J::Estado, "ESTADO", 1),
      // "Dados complementares"
      texto(&J::NrRepresentada, "NRREPRESENTADA", "R-77"),
      {"TIPCAR", [](J& j) { j.TipCar->setText(QStringLiteral("12")); }, 12,
       [](J& j) { return j.TipCar->text(); }, QStringLiteral("12")},
      texto(&J::NumEmp, "NUMEMP", "44"),
      texto(&J::TabPreVig, "TABPREVIG", "TAB 2025"),
      texto(&J::DirEmail, "DIREMAIL", "Copias/Pdf"),
      {"PEDSEQ", [](J& j) { j.PedSeqCpo->setText(QStringLiteral("350")); }, 350,
       [](J& j) { return j.PedSeqCpo->text(); }, QStringLiteral("350")},
      texto(&J::DirFig, "DIRFIG", "/dados/Fotos"),
      {"CODVEN", [](J& j) { j.CodVen->edit()->setText(QStringLiteral("4")); }, 4,
       [](J& j) -> QString { return j.CodVen->edit()->text() + QLatin1Char(' ') + j.LV->text(); }, QStringLiteral("4 JOANA")},
      texto(&J::TabEnv, "TABPREENVPED", "TAB ENVIO"),
      // "Configurações objetivas"
      marca(&J::TipEnd, "TIPEND", 1),
      marca(&J::CasaDecimal, "CASADECIMAL", 1),
      marca(&J::ConCli, "CONCLI", 1),
      marca(&J::Item, "ITEM", QStringLiteral("S")),
      marca(&J::PedBlo, "PEDREP", rep::SoDigitado),
      // "Observações"
      {"OBSERVACAO", [](J& j) { j.Observacao->setPlainText(QStringLiteral("Frete às sextas\nSem troca")); },
       QStringLiteral("Frete às sextas\r\nSem troca"), [](J& j) { return j.Observacao->toPlainText(); },
       QStringLiteral("Frete às sextas\nSem troca")},
      marca(&J::ObsPed, "OBSPED", 1),
      {"OBSERVACAOORC", [](J& j) { j.ObservacaoOrc->setPlainText(QStringLiteral("Validade 10 dias")); },
       QStringLiteral("Validade 10 dias"), [](J& j) { return j.ObservacaoOrc->toPlainText(); },
       QStringLiteral("Validade 10 dias")},
      marca(&J::ObsOrc, "OBSORC", 1),
      // "Tipo relatório - IPI - Outros"
      {"TIPORELATORIO", [](J& j) { j.TipoRel->setCurrentIndex(12); }, 12,
       [](J& j) { return QString::number(j.TipoRel->currentIndex()); }, QStringLiteral("12")},
      radio(&J::ConPro, "CONPRO", 2),
      radio(&J::TipoLancamento, "TIPOLANCAMENTO", 0),
      marca(&J::Ipi, "IPI", 1),
      marca(&J::IpiIncide, "IPIINCIDE", QStringLiteral("S")),
      {"PERCIPI", [](J& j) { j.PercIpi->setText(QStringLiteral("7,5")); }, 7.5,
       [](J& j) { return j.PercIpi->text(); }, QStringLiteral("7,5")},
      // "Comissão"
      {"PERCENTUALCOMISSAO", [](J& j) { j.PercentualComissao->setText(QStringLiteral("4,25")); }, 4.25,
       [](J& j) { return j.PercentualComissao->text(); }, QStringLiteral("4,25")},
      marca(&J::ComIpi, "COMIPI", 1),
      {"PERCOMFAT", [](J& j) { j.PerComFat->setText(QStringLiteral("50")); }, 50.0,
       [](J& j) { return j.PerComFat->text(); }, QStringLiteral("50")},
      {"DIADOMES", [](J& j) { j.DiaDoMes->setText(QStringLiteral("15")); }, 15,
       [](J& j) { return j.DiaDoMes->text(); }, QStringLiteral("15")},
      marca(&J::PagCom, "PAGCOM", 1),
  };
  return c;
}

}  // namespace

TEST_F(ManufacturerRegistry, EveryPageSavesTheWholeRecordAndLoadsItBack) {
  db::execute(inst.dm().trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOANA')"));
  auto& j = janela();
  codigo(QString());
  ASSERT_EQ(j.Codigo->text(), QStringLiteral("INC"));
  for (const Campo& c : campos()) c.poe(j);
  const QByteArray logo = jpeg("logo.jpg");
  dlg.queue(m_arquivo);
  j.LogoClick();
  EXPECT_EQ(j.SitCab->itemIndex(), rep::Logotipo);
  j.SitCab->setItemIndex(rep::NomeFantasia);
  // saved from a page other than the first: the record stays, under its new code
  j.Tela1->setCurrentIndex(TRepForDet022::Comissao);
  j.GravaRepresentada(TRepForDet022::Comissao);
  ASSERT_EQ(quantas(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(j.Codigo->text(), QStringLiteral("1"));
  EXPECT_TRUE(j.PercentualComissao->hasFocus());
  for (const Campo& c : campos()) EXPECT_EQ(coluna(1, c.coluna), c.gravado) << c.coluna;
  EXPECT_EQ(coluna(1, "FIGURA").toByteArray(), logo);
  EXPECT_EQ(coluna(1, "REFERENCIABANCARIA").toString(), QStringLiteral(" "));
  EXPECT_EQ(parEmp(1), QString(70, QLatin1Char('0')));  // its options under its new code

  // every page's GRAVA updates the same record and keeps the logo
  for (int p = TRepForDet022::Comissao; p >= TRepForDet022::Dados; --p) {
    codigo(QStringLiteral("1"));
    j.Tela1->setCurrentIndex(p);
    j.GravaRepresentada(p);
  }
  EXPECT_EQ(quantas(), 1);
  EXPECT_EQ(coluna(1, "FIGURA").toByteArray(), logo);
  // from the first page the window empties for the next manufacturer
  EXPECT_TRUE(j.Codigo->hasFocus());
  EXPECT_TRUE(j.Nome->text().isEmpty());

  // a new window shows what was stored
  janela();
  codigo(QStringLiteral("1"));
  for (const Campo& c : campos()) EXPECT_EQ(c.mostra(*w), c.mostrado) << c.coluna;
  EXPECT_EQ(w->figuraMostrada(), logo);
  EXPECT_FALSE(w->Logo->pixmap().isNull());
}

TEST_F(ManufacturerRegistry, EmptyFieldsAreStoredWithTheirDefaults) {
  auto& j = janela();
  codigo(QString());
  // without its name nothing is stored, and the name field is pointed out
  j.GravaRepresentada(TRepForDet022::Dados);
  EXPECT_EQ(quantas(), 0);
  EXPECT_TRUE(j.Nome->hasFocus());
  j.Nome->setText(QStringLiteral("SUL"));
  j.GravaRepresentada(TRepForDet022::Dados);
  ASSERT_EQ(quantas(), 1);
  EXPECT_EQ(coluna(1, "NOME").toString(), QStringLiteral("SUL"));
  for (const char* c : {"NOMEFANTASIA", "EMAIL", "CNPJ", "DIREMAIL", "DIRFIG", "TABPREENVPED", "OBSERVACAO"})
    EXPECT_EQ(coluna(1, c).toString(), QStringLiteral("..")) << c;
  EXPECT_EQ(coluna(1, "CEP").toString(), QStringLiteral("00000-000"));
  EXPECT_EQ(coluna(1, "NRREPRESENTADA").toString(), QStringLiteral("0"));
  EXPECT_EQ(coluna(1, "PRIORIDADE").toInt(), rep::SemEscolha);  // no header chosen
  EXPECT_EQ(coluna(1, "TIPORELATORIO").toInt(), 1);
  EXPECT_EQ(coluna(1, "TIPOLANCAMENTO").toInt(), 1);
  EXPECT_EQ(coluna(1, "PEDREP").toInt(), rep::Ambos);
  EXPECT_TRUE(coluna(1, "FIGURA").isNull());
  // the next one takes the next code
  codigo(QString());
  j.Nome->setText(QStringLiteral("NORTE"));
  j.GravaRepresentada(TRepForDet022::Dados);
  EXPECT_EQ(quantas(), 2);
  EXPECT_TRUE(coluna(2, "CODIGO").isValid());
}

TEST_F(ManufacturerRegistry, EveryOptionBoxIsStoredAtItsPositionAndTheOtherPositionsStay) {
  rep::insere(trans(), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("NOME"), QStringLiteral("SUL")}}, false);
  QString guardado = paremp::kNovo;
  paremp::define(guardado, 2, QLatin1Char('S'));   // not the window's
  paremp::define(guardado, 50, QLatin1Char('X'));  // not the window's
  paremp::define(guardado, 11, QLatin1Char('S'));  // a document window's "sem ipi"
  paremp::carrega(trans(), 1);
  paremp::grava(trans(), 1, guardado);

  auto& j = janela();
  // the window edits exactly the registry's positions, the first by its radio group
  for (int p = 1; p <= paremp::kTamanho; ++p)
    EXPECT_EQ(j.opcao(p) != nullptr, paremp::posicoesDaJanela022().contains(p)) << p;
  QList<int> posicoes = paremp::posicoesDaJanela022();
  posicoes.prepend(paremp::DataFaturamento);
  for (int p : posicoes) {
    codigo(QStringLiteral("1"));
    for (int q : paremp::posicoesDaJanela022()) j.opcao(q)->setChecked(q == p);
    j.Cp1->setItemIndex(p == paremp::DataFaturamento ? 1 : 0);
    j.Tela1->setCurrentIndex(TRepForDet022::Configuracoes);
    j.GravaRepresentada(TRepForDet022::Configuracoes);
    QString esperado = guardado;
    paremp::define(esperado, 11, QLatin1Char('0'));  // the window's '0'/'1' over the 'S'
    paremp::define(esperado, p, QLatin1Char('1'));
    EXPECT_EQ(parEmp(1), esperado) << p;
    codigo(QStringLiteral("1"));
    EXPECT_EQ(j.Cp1->itemIndex(), p == paremp::DataFaturamento ? 1 : 0) << p;
    for (int q : paremp::posicoesDaJanela022()) EXPECT_EQ(j.opcao(q)->isChecked(), q == p) << p << " " << q;
  }
}

// The manufacturer open here while another desk works: the order numbers
// its orders took and the options it changed survive this save, which
// writes what was typed here; a field typed at both is refused.
TEST_F(ManufacturerRegistry, ASaveKeepsTheOtherDesksOrderSequenceAndOptions) {
  rep::insere(trans(), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("NOME"), QStringLiteral("SUL")},
                        {QStringLiteral("PEDSEQ"), 57}, {QStringLiteral("EMAIL"), QStringLiteral("a@sul.com")}},
              false);
  // columns never filled in, as an older installation left them
  db::execute(trans(), QStringLiteral("update REPRES set SITE = null, CEP = null, IE = null where CODIGO = 1"));
  paremp::carrega(trans(), 1);
  db::Connection outra(QStringLiteral("outra"));
  outra.open(trans().database(), inst.dm().password());
  auto& j = janela();
  codigo(QStringLiteral("1"));
  ASSERT_EQ(j.PedSeqCpo->text(), QStringLiteral("57"));
  // the other desk's orders take 58 to 60; its user ticks an option
  db::execute(outra, QStringLiteral("update REPRES set PEDSEQ = 60 where CODIGO = 1"));
  QString outraPar = paremp::kNovo;
  paremp::define(outraPar, paremp::ExigeColecao, QLatin1Char('1'));
  paremp::grava(outra, 1, outraPar);

  j.Tela1->setCurrentIndex(TRepForDet022::Dados);
  j.Email->setText(QStringLiteral("pedidos@sul.com"));
  j.opcao(paremp::OrdemCodigo)->setChecked(true);
  j.Tela1->setCurrentIndex(TRepForDet022::Configuracoes);
  j.GravaRepresentada(TRepForDet022::Configuracoes);
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
  EXPECT_EQ(coluna(1, "PEDSEQ").toInt(), 60);
  EXPECT_EQ(coluna(1, "EMAIL").toString(), QStringLiteral("pedidos@sul.com"));
  EXPECT_TRUE(paremp::ligado(parEmp(1), paremp::ExigeColecao));
  EXPECT_TRUE(paremp::ligado(parEmp(1), paremp::OrdemCodigo));
  // the empty fields nobody touched stay empty (NULL): no change of anyone's
  for (const char* c : {"SITE", "CEP", "IE"}) EXPECT_TRUE(coluna(1, c).isNull()) << c;
  // saved again from the same page, the window goes from its own save
  j.opcao(paremp::OrdemCodigo)->setChecked(false);
  j.GravaRepresentada(TRepForDet022::Configuracoes);
  EXPECT_FALSE(paremp::ligado(parEmp(1), paremp::OrdemCodigo));
  EXPECT_EQ(coluna(1, "EMAIL").toString(), QStringLiteral("pedidos@sul.com"));

  // both change the e-mail: the later save is refused and shows what is stored
  db::execute(outra, QStringLiteral("update REPRES set EMAIL = 'vendas@sul.com' where CODIGO = 1"));
  j.Tela1->setCurrentIndex(TRepForDet022::Dados);
  j.Email->setText(QStringLiteral("compras@sul.com"));
  j.GravaRepresentada(TRepForDet022::Dados);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO")});
  EXPECT_EQ(coluna(1, "EMAIL").toString(), QStringLiteral("vendas@sul.com"));
  EXPECT_EQ(j.Email->text(), QStringLiteral("vendas@sul.com"));
  EXPECT_EQ(j.Codigo->text(), QStringLiteral("1"));
}

TEST_F(ManufacturerRegistry, ARefusedOptionStringLeavesTheManufacturerUnsavedToo) {
  recusa("PAREMP", "insert or update");
  auto& j = janela();
  codigo(QString());
  j.Nome->setText(QStringLiteral("SUL"));
  j.Tela1->setCurrentIndex(TRepForDet022::Complementares);
  j.GravaRepresentada(TRepForDet022::Complementares);
  EXPECT_TRUE(dlg.texts().last().contains(QStringLiteral("Exclusao recusada pelo teste")));
  EXPECT_EQ(quantas(), 0);
  aceita("PAREMP");
  // still a new manufacturer: the next save inserts it, under a code of its
  // own (the refused save's is not given again)
  j.GravaRepresentada(TRepForDet022::Complementares);
  EXPECT_EQ(quantas(), 1);
  EXPECT_EQ(j.Codigo->text(), QStringLiteral("2"));
  EXPECT_EQ(parEmp(2), QString(70, QLatin1Char('0')));
}

TEST_F(ManufacturerRegistry, APercentageThatIsNoNumberStoresNothing) {
  auto& j = janela();
  codigo(QString());
  j.Nome->setText(QStringLiteral("SUL"));
  j.opcao(paremp::OcultaVendedor)->setChecked(true);
  j.PercIpi->setText(QStringLiteral("7,5,1"));
  j.GravaRepresentada(TRepForDet022::Relatorio);
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Número inválido"));
  EXPECT_EQ(quantas(), 0);
  EXPECT_EQ(data::Records(trans()).count("PAREMP"), 0);
  EXPECT_TRUE(j.PercIpi->hasFocus());
}

// A company number whose check digits are wrong is refused on the data
// page, nothing stored; a right one saves.
TEST_F(ManufacturerRegistry, ACompanyNumberWithWrongCheckDigitsStoresNothing) {
  auto& j = janela();
  codigo(QString());
  j.Nome->setText(QStringLiteral("SUL"));
  j.CNPJ->setStoredText(QStringLiteral("11.222.333/0001-82"));
  j.GravaRepresentada(TRepForDet022::Comissao);
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Cnpj inválido"));
  EXPECT_EQ(quantas(), 0);
  EXPECT_EQ(j.Tela1->currentIndex(), int(TRepForDet022::Dados));
  EXPECT_TRUE(j.CNPJ->hasFocus());
  j.CNPJ->setStoredText(QStringLiteral("11.222.333/0001-81"));
  j.GravaRepresentada(TRepForDet022::Dados);
  EXPECT_EQ(quantas(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
}

// The check digits checked as the field is left with Enter, in a box that
// stays until it is closed; the focus stays for the number to be mended.
TEST_F(ManufacturerRegistry, AWrongCheckDigitIsSaidAsTheCompanyNumberIsLeft) {
  auto& j = janela();
  codigo(QString());
  j.CNPJ->setFocus();
  QCoreApplication::processEvents();
  digita(j.CNPJ, QStringLiteral("11222333000182"));
  dlg.clear();
  tecla(j.CNPJ, Qt::Key_Return);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  ASSERT_EQ(dlg.records().size(), 1);
  EXPECT_EQ(dlg.records().first().kind, ui::Dialogs::Kind::MessageBox);
  EXPECT_EQ(dlg.records().first().text, QStringLiteral("Cnpj inválido"));
  EXPECT_TRUE(j.CNPJ->hasFocus());
  // mended: Enter moves on without a word
  j.CNPJ->setStoredText(QStringLiteral("11.222.333/0001-81"));
  dlg.clear();
  tecla(j.CNPJ, Qt::Key_Return);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(dlg.records().isEmpty());
  EXPECT_FALSE(j.CNPJ->hasFocus());
}

TEST_F(ManufacturerRegistry, UnknownCodesAreRefused) {
  auto& j = janela();
  codigo(QStringLiteral("9"));
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Inexiste"));
  EXPECT_TRUE(j.Codigo->hasFocus());
  codigo(QString());
  j.Tela1->setCurrentIndex(TRepForDet022::Complementares);
  j.CodVen->edit()->setFocus();
  digita(j.CodVen->edit(), QStringLiteral("5"));
  tecla(j.CodVen->edit(), Qt::Key_Return);
  processa();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Inexiste"));
  EXPECT_TRUE(j.CodVen->edit()->hasFocus());
}

TEST_F(ManufacturerRegistry, ConsultaOffersDeactivatedOnesAndTheContactsAreTheManufacturersOwn) {
  auto& j = janela();
  dlg.onModal = [](QDialog* d) {
    d->show();
    d->close();
    return 0;
  };
  j.SpeedButton2Click();  // nothing to choose
  EXPECT_TRUE(j.Codigo->hasFocus());
  EXPECT_EQ(j.Cod, 0);

  rep::insere(trans(), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("NOME"), QStringLiteral("SUL")},
                        {QStringLiteral("ESTADO"), 1}},
              false);
  data::Records main(inst.dm().main());
  int contato = 0;
  for (auto [associa, codass, nome] : {std::tuple{0, 1, "ANA"}, {1, 1, "CLIENTE UM"}, {0, 2, "OUTRA REPRESENTADA"},
                                       {0, 1, "BRUNO"}})
    main.insert("CONTATOS", {{"CODIGO", ++contato}, {"ASSOCIA", associa}, {"CODASS", codass},
                             {"NOME", QString::fromUtf8(nome)}, {"CARGO", ".."}, {"TELEFONE", ".."},
                             {"RAMAL", ".."}, {"CELULAR", ".."}, {"EMAIL", ".."}, {"DIAMESANI", "00/00"},
                             {"OBSERVACAO", ".."}});
  j.SpeedButton2Click();  // the deactivated one is offered
  EXPECT_EQ(j.Cod, 1);
  EXPECT_EQ(j.Nome->text(), QStringLiteral("SUL"));
  EXPECT_TRUE(j.Nome->hasFocus());
  QStringList nomes;
  for (int r = 0; r < j.GradeContatos->rows()->rowCount(); ++r)
    nomes << j.GradeContatos->rows()->value(r, QStringLiteral("NOME")).toString();
  EXPECT_EQ(nomes, (QStringList{QStringLiteral("ANA"), QStringLiteral("BRUNO")}));
}

TEST_F(ManufacturerRegistry, F12AndEscWalkThePages) {
  auto& j = janela();
  codigo(QStringLiteral(""));
  j.Nome->setFocus();
  for (int p : {1, 2, 3, 4, 5, 0}) {
    tecla(j.focusWidget(), Qt::Key_F12);
    EXPECT_EQ(j.Tela1->currentIndex(), p);
  }
  EXPECT_TRUE(j.Nome->hasFocus());
  j.Tela1->setCurrentIndex(TRepForDet022::Comissao);
  j.PercentualComissao->setFocus();
  tecla(j.PercentualComissao, Qt::Key_Escape);
  EXPECT_EQ(j.Tela1->currentIndex(), int(TRepForDet022::Relatorio));
  EXPECT_TRUE(j.TipoRel->hasFocus());
  tecla(j.TipoRel, Qt::Key_Escape);
  EXPECT_TRUE(j.Observacao->hasFocus());
  tecla(j.Observacao, Qt::Key_Escape);
  EXPECT_EQ(j.Tela1->currentIndex(), int(TRepForDet022::Configuracoes));
  tecla(j.focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(j.NrRepresentada->hasFocus());
  tecla(j.NrRepresentada, Qt::Key_Escape);
  EXPECT_TRUE(j.Nome->hasFocus());
  // Esc outside the fields goes back to one and never closes the window
  j.Estado->setFocus();
  tecla(j.Estado, Qt::Key_Escape);
  EXPECT_TRUE(j.Cep->hasFocus());
  j.findChild<QTabBar*>()->setFocus();
  tecla(j.findChild<QTabBar*>(), Qt::Key_Escape);
  EXPECT_TRUE(j.Nome->hasFocus());
  EXPECT_TRUE(j.isVisible());
  // from the commission page a few Esc close the window (it took 15)
  j.Tela1->setCurrentIndex(TRepForDet022::Comissao);
  j.PercentualComissao->setFocus();
  int escs = 0;
  while (j.isVisible() && escs < 20) {
    tecla(j.focusWidget(), Qt::Key_Escape);
    ++escs;
  }
  EXPECT_FALSE(j.isVisible());
  EXPECT_EQ(escs, 7);
}

// --- deletion

namespace {

// The rows that carry a manufacturer, by the column that carries it.
struct Tabela {
  const char* tabela;
  const char* coluna;
};
const Tabela kDoFabricante[] = {
    {"CAPPED", "CODIGOFORNECEDOR"}, {"BONIFCAP", "CODIGOFORNECEDOR"}, {"GARCAP", "CODIGOFORNECEDOR"},
    {"ORCCAP", "CODIGOFORNECEDOR"}, {"CONSIGCAP", "CODIGOFORNECEDOR"},
    {"PERMUL", "PEDIDO"}, {"PERMULFIN", "PEDIDO"}, {"IMPPED", "PEDIDO"}, {"COMVEN", "PEDIDO"}, {"RATCOM", "PEDIDO"},
    // what an order's deletion takes by any road: its complement, history and sent status
    {"PEDCOM", "PEDIDO"}, {"HISCLI", "PEDIDO"}, {"SITPED", "PEDIDO"},
    {"BONIFPERMUL", "PEDIDO"}, {"BONIFPERMULFIN", "PEDIDO"}, {"BONIFCOR", "PEDIDO"},
    {"GARPERMUL", "PEDIDO"}, {"GARPERMULFIN", "PEDIDO"}, {"GARCOR", "PEDIDO"},
    {"ORCPERMUL", "PEDIDO"}, {"ORCPERMULFIN", "PEDIDO"}, {"ORCCOR", "PEDIDO"},
    {"CONSIGPERMUL", "PEDIDO"}, {"CONSIGPERMULFIN", "PEDIDO"}, {"CONSIGCOR", "PEDIDO"},
    {"DEBCLI", "REPRESENTADA"}, {"NFPED", "REP"}, {"IMPPROEXC", "REPRESENTADA"}, {"NUMCLI", "CODIGOREPRES"},
    {"VENREPCLI", "CODREP"}, {"VENREPCOM", "CODREP"}, {"CONPGT", "REP"}, {"REPTAM", "CODIGOREP"},
    {"SUBTRIEMPCLI", "CODREP"}, {"CLASSE", "REPRESENTADA"}, {"LINHA", "REPRESENTADA"}, {"PRODUTO", "COD_LINHA"},
    {"PREPRO", "LINHA"}, {"CORPRO", "CODIGOFORNECEDOR"}, {"TAMPRO", "CODIGOFORNECEDOR"}, {"COR", "REP"},
    // what a new manufacturer given the same code must not inherit
    {"PAREMP", "CODIGO"}, {"CLIOBS", "CODREP"}, {"COTREA", "REPRES"}, {"COTREAVEN", "REPRES"},
    {"COTACLASSE", "CODREP"}, {"POLVEN", "CODREP"}, {"POLVENCONPAG", "CODREP"}, {"POLVENCLA", "CODREP"},
    {"PRODESDAT", "CODREP"}, {"IMPREPVEN", "CODREP"}, {"DADOSAMAZON", "CODREP"},
    {"REPRES", "CODIGO"},
};

// Each manufacturer's documents are numbered like the other's code, so a
// deletion by the wrong number takes the other's rows.
int documento(int rep) { return 3 - rep; }

class ManufacturerDeletion : public ManufacturerRegistry {
 protected:
  void SetUp() override {
    ManufacturerRegistry::SetUp();
    for (int rep : {1, 2}) {
      for (const Tabela& t : kDoFabricante) linha(t, rep);
    }
  }
  // A row of the table whose every value tells the manufacturer apart.
  void linha(const Tabela& t, int rep) {
    data::Values v;
    for (const data::ColumnDef& c : data::tableDef(QString::fromLatin1(t.tabela)).columns) {
      if (c.name == QLatin1String(t.coluna)) v.set(c.name, c.name == QLatin1String("PEDIDO") ? documento(rep) : rep);
      else if (c.name == QLatin1String("PEDIDO")) v.set(c.name, documento(rep));
      else if (c.isWhole()) v.set(c.name, 7000 + 10 * rep);
      else if (c.isDecimal()) v.set(c.name, 1.5);
      else if (c.isText()) v.set(c.name, QStringLiteral("R%1").arg(rep).left(c.length));
      else if (c.isBlob()) v.set(c.name, QByteArray("x"));
      else if (c.type == data::ColumnType::Time) v.set(c.name, QTime(10, rep));
      else if (c.type == data::ColumnType::Timestamp) v.set(c.name, QDateTime(QDate(2024, 5, rep), QTime(10, 0)));
      else if (c.type == data::ColumnType::Boolean) v.set(c.name, true);
      else v.set(c.name, QDate(2024, 5, rep));
    }
    data::Records(de(t.tabela)).insert(t.tabela, v);
  }
  // The manufacturers whose rows the table holds, in order.
  QList<int> donos(const Tabela& t) {
    QList<int> out;
    for (const data::Row& r : data::Records(de(t.tabela)).list(t.tabela)) {
      const int v = r.toInt(t.coluna);
      out << (QLatin1String(t.coluna) == QLatin1String("PEDIDO") ? documento(v) : v);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  void todasAsLinhasFicaram() {
    for (const Tabela& t : kDoFabricante) EXPECT_EQ(donos(t), (QList<int>{1, 2})) << t.tabela;
  }
};

}  // namespace

TEST_F(ManufacturerDeletion, RemovesExactlyTheManufacturersRowsInBothDatabases) {
  auto& j = janela();
  codigo(QStringLiteral("1"));
  ASSERT_EQ(j.Nome->text(), QStringLiteral("R1"));
  j.SpeedDelClick();  // answered Yes
  ASSERT_FALSE(dlg.records().isEmpty());
  const QString pergunta = dlg.records().first().text;
  EXPECT_TRUE(pergunta.startsWith(
      QStringLiteral("Elimina a representada E TODOS OS ASSOCIADOS (EX. PEDIDOS.. PRODUTOS.. ETC)")));
  // what goes with it, each kind counted once
  for (const char* parte : {"1 pedido,", "1 garantia,", "1 título em aberto,", "2 percentuais de comissão,", "1 produto", "1 cor."})
    EXPECT_TRUE(pergunta.contains(QString::fromUtf8(parte))) << pergunta.toStdString();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("REPRESENTADA E ASSOCIADOS EXCLUÍDOS!!!"));
  for (const Tabela& t : kDoFabricante) EXPECT_EQ(donos(t), QList<int>{2}) << t.tabela;
  EXPECT_TRUE(j.Codigo->hasFocus());
  EXPECT_TRUE(j.SpeedDel->isEnabled());
  EXPECT_EQ(j.SpeedDel->text(), QStringLiteral("EXCLUIR"));
}

// Its titles named by whether they were paid, and the load order of its
// order named; the load order keeps the other manufacturer's order.
TEST_F(ManufacturerDeletion, TheQuestionNamesThePaidTitleAndTheLoadOrder) {
  data::Records(inst.dm().trans())
      .insert("DEBCLI", {{"REPRESENTADA", 1}, {"SEQ", 2}, {"NRPEDIDO", documento(1)}, {"SITUACAO", 1}, {"VALOR", 10.0},
                         {"DATAVENCIMENTO", QDate(2024, 6, 1)}, {"SALDOPEDIDO", 0.0}, {"CODCLI", 7}, {"CODVEN", 1},
                         {"TIPO", 0}});
  for (int rep : {1, 2})
    data::Records(inst.dm().main())
        .insert("ORDCAR", {{"ORDCAR", 9}, {"PEDNOMCLI", QStringLiteral("%1 - 7 - LOJA").arg(documento(rep))}, {"ITEM", 1}});
  auto& j = janela();
  codigo(QStringLiteral("1"));
  j.SpeedDelClick();  // answered Yes
  ASSERT_FALSE(dlg.records().isEmpty());
  const QString pergunta = dlg.records().first().text;
  for (const char* parte : {"1 título em aberto, 1 título pago,", " e 1 ordem de carga (nr. 9)."})
    EXPECT_TRUE(pergunta.contains(QString::fromUtf8(parte))) << pergunta.toStdString();
  const auto ordcar = data::Records(inst.dm().main()).list("ORDCAR");
  ASSERT_EQ(ordcar.size(), 1);
  EXPECT_EQ(ordcar.first().toText("PEDNOMCLI"), QStringLiteral("%1 - 7 - LOJA").arg(documento(2)));
}

TEST_F(ManufacturerDeletion, TellsEachStepAsItStarts) {
  QStringList etapas;
  rep::elimina(inst.dm(), 2, [&](const QString& e) { etapas << e; });
  EXPECT_EQ(etapas, (QStringList{QStringLiteral("PEDIDOS"), QStringLiteral("BONIFICAÇÃO"), QStringLiteral("GARANTIA"),
                                 QStringLiteral("ORÇAMENTO"), QStringLiteral("CONSIGNAÇÃO"), QStringLiteral("COLEÇÃO"),
                                 QStringLiteral("PRODUTO"), QStringLiteral("PREPRO"), QStringLiteral("CORPRO"),
                                 QStringLiteral("TAMANHOS"), QStringLiteral("CORES")}));
  // the other manufacturer's rows stay; of this one nothing is left to name
  for (const Tabela& t : kDoFabricante) EXPECT_EQ(donos(t), QList<int>{1}) << t.tabela;
  EXPECT_TRUE(rep::associados(inst.dm(), 2).isEmpty());
}

TEST_F(ManufacturerDeletion, AStatementRefusedOnEitherDatabaseLeavesEveryRow) {
  // the first and the last step of each database
  for (const char* tabela : {"PERMUL", "VENREPCOM", "GARPERMUL", "REPRES"}) {
    recusa(tabela);
    auto& j = janela();
    codigo(QStringLiteral("1"));
    dlg.clear();
    j.SpeedDelClick();
    ASSERT_FALSE(dlg.records().isEmpty()) << tabela;
    EXPECT_EQ(dlg.records().last().kind, ui::Dialogs::Kind::MessageBox) << tabela;
    EXPECT_TRUE(dlg.texts().last().contains(QStringLiteral("Exclusao recusada pelo teste"))) << tabela;
    todasAsLinhasFicaram();
    EXPECT_TRUE(j.SpeedDel->isEnabled());
    EXPECT_EQ(j.SpeedDel->text(), QStringLiteral("EXCLUIR"));
    EXPECT_EQ(j.Nome->text(), QStringLiteral("R1")) << "the manufacturer stays on screen";
    aceita(tabela);
  }
}

TEST_F(ManufacturerDeletion, NoOrCancelKeepsEverything) {
  auto& j = janela();
  for (ui::Answer a : {ui::Answer::No, ui::Answer::Cancel}) {
    codigo(QStringLiteral("1"));
    dlg.queue(int(a));
    j.SpeedDelClick();
    todasAsLinhasFicaram();
    EXPECT_TRUE(j.Codigo->hasFocus());
  }
  // nothing on screen: nothing asked, nothing deleted
  codigo(QString());
  dlg.clear();
  j.SpeedDelClick();
  EXPECT_EQ(dlg.records().size(), 1);
  EXPECT_EQ(dlg.records().first().kind, ui::Dialogs::Kind::Mensagem);
  todasAsLinhasFicaram();
}

TEST_F(ManufacturerDeletion, TakesItsOwnContactPersonsOnly) {
  data::Records main(inst.dm().main());
  const auto contato = [&](int codigo, int associa, int codass) {
    main.insert("CONTATOS", {{"CODIGO", codigo}, {"ASSOCIA", associa}, {"CODASS", codass}, {"NOME", "X"},
                             {"CARGO", "."}, {"TELEFONE", "."}, {"RAMAL", "."}, {"CELULAR", "."},
                             {"EMAIL", "."}, {"DIAMESANI", "."}, {"OBSERVACAO", "."}});
  };
  contato(901, 0, 1);  // the manufacturer's
  contato(902, 1, 1);  // customer 1's
  contato(903, 2, 1);  // group 1's
  contato(904, 0, 2);  // the other manufacturer's
  rep::elimina(inst.dm(), 1, {});
  QList<int> ficaram;
  for (const auto& r : main.list("CONTATOS", data::Where().add("CODIGO", data::Where::Op::Ge, 901)))
    ficaram << r.toInt("CODIGO");
  EXPECT_EQ(ficaram, (QList<int>{902, 903, 904}));
}

// A new manufacturer typed on "Dados" without its name, every other page
// visited with a click on its tab, GRAVA pressed on "Comissão": the window
// asks for the name and brings "Dados" forward with everything as it was
// typed (no ".." in the fields left empty); with the name typed, GRAVA
// stores it all. The short way (Dados, Comissão, GRAVA) alike.
TEST_F(ManufacturerRegistry, TheLongWayToGravaKeepsWhatWasTypedOnDados) {
  for (const bool longo : {true, false}) {
    auto& j = janela();
    codigo(QString());
    ASSERT_EQ(j.Codigo->text(), QStringLiteral("INC"));
    j.CNPJ->setFocus();
    digita(j.CNPJ, QStringLiteral("11222333000181"));
    j.Cidade->setFocus();
    digita(j.Cidade, QStringLiteral("FRANCA"));
    j.Uf->setFocus();
    digita(j.Uf, QStringLiteral("SP"));
    j.SitCab->setItemIndex(rep::NomeFantasia);
    QTabBar* abas = j.Tela1->tabBar();
    const auto clica = [&](int pagina) {
      QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier, abas->tabRect(pagina).center());
      processa();
    };
    if (longo)
      for (int p : {TRepForDet022::Complementares, TRepForDet022::Configuracoes, TRepForDet022::Observacoes,
                    TRepForDet022::Relatorio})
        clica(p);
    clica(TRepForDet022::Comissao);
    dlg.clear();
    j.BitBtn.at(TRepForDet022::Comissao)->click();
    processa();
    ASSERT_EQ(dlg.texts().value(0), QStringLiteral("Preencha o campo \"Razão Social\" antes de gravar")) << longo;
    EXPECT_EQ(j.Tela1->currentIndex(), int(TRepForDet022::Dados)) << longo;
    EXPECT_TRUE(j.Nome->hasFocus()) << longo;
    EXPECT_EQ(j.CNPJ->storedText(), QStringLiteral("11.222.333/0001-81")) << longo;
    EXPECT_EQ(j.Cidade->text(), QStringLiteral("FRANCA")) << longo;
    EXPECT_EQ(j.Uf->text(), QStringLiteral("SP")) << longo;
    EXPECT_EQ(j.SitCab->itemIndex(), int(rep::NomeFantasia)) << longo;
    // the fields left empty stay empty: no default before the save goes on
    for (QLineEdit* e : {j.Nome, j.NomeFantasia, j.Email, j.Endereco, j.Bairro})
      EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString() << " " << longo;
    EXPECT_EQ(quantas(), 0);
    digita(j.Nome, QStringLiteral("CALCADOS FRANCA"));
    clica(TRepForDet022::Comissao);
    j.BitBtn.at(TRepForDet022::Comissao)->click();
    processa();
    const int cod = j.Codigo->text().toInt();
    ASSERT_GT(cod, 0) << dlg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coluna(cod, "NOME").toString(), QStringLiteral("CALCADOS FRANCA"));
    EXPECT_EQ(coluna(cod, "CIDADE").toString(), QStringLiteral("FRANCA"));
    EXPECT_EQ(coluna(cod, "UF").toString(), QStringLiteral("SP"));
    EXPECT_EQ(coluna(cod, "CNPJ").toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(coluna(cod, "PRIORIDADE").toInt(), int(rep::NomeFantasia));
    data::Records(trans()).remove("REPRES", data::Where::eq("CODIGO", cod));
  }
}

// What is typed stays through the page changes of a user: a new
// manufacturer's name typed on "Dados", "Dados complementares" clicked and
// "Dados" again, then "Comissão" and its GRAVA; a loaded one changed the
// same way. Only the code emptied (a new record asked for) empties them.
TEST_F(ManufacturerRegistry, APageChangeKeepsWhatWasTyped) {
  auto& j = janela();
  QTabBar* abas = j.Tela1->tabBar();
  const auto clica = [&](int pagina) {
    QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier, abas->tabRect(pagina).center());
    processa();
  };
  codigo(QString());
  ASSERT_EQ(j.Codigo->text(), QStringLiteral("INC"));
  ASSERT_TRUE(j.Nome->hasFocus());
  digita(j.Nome, QStringLiteral("FABRICA NOVA"));
  tecla(j.Nome, Qt::Key_Return);
  digita(j.NomeFantasia, QStringLiteral("NOVA"));
  clica(TRepForDet022::Complementares);
  EXPECT_TRUE(j.NrRepresentada->hasFocus());
  clica(TRepForDet022::Dados);
  EXPECT_EQ(j.Codigo->text(), QStringLiteral("INC"));
  EXPECT_EQ(j.Nome->text(), QStringLiteral("FABRICA NOVA"));
  EXPECT_EQ(j.NomeFantasia->text(), QStringLiteral("NOVA"));
  // the focus passing through the code field (Esc back to it, Enter on)
  j.Nome->setFocus();
  tecla(j.Nome, Qt::Key_Escape);
  ASSERT_TRUE(j.Codigo->hasFocus());
  tecla(j.Codigo, Qt::Key_Return);
  processa();
  EXPECT_EQ(j.Nome->text(), QStringLiteral("FABRICA NOVA"));
  clica(TRepForDet022::Comissao);
  ASSERT_TRUE(j.PercentualComissao->hasFocus());
  digita(j.PercentualComissao, QStringLiteral("5"));
  dlg.clear();
  QTest::mouseClick(j.BitBtn.at(TRepForDet022::Comissao), Qt::LeftButton);
  processa();
  ASSERT_EQ(quantas(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  const int cod = j.Codigo->text().toInt();
  EXPECT_EQ(coluna(cod, "NOME").toString(), QStringLiteral("FABRICA NOVA"));
  EXPECT_EQ(coluna(cod, "NOMEFANTASIA").toString(), QStringLiteral("NOVA"));
  EXPECT_DOUBLE_EQ(coluna(cod, "PERCENTUALCOMISSAO").toDouble(), 5.0);

  // loaded, changed, a page away and back: the change is saved
  codigo(QString::number(cod));
  ASSERT_EQ(j.Nome->text(), QStringLiteral("FABRICA NOVA"));
  j.Nome->setFocus();
  j.Nome->selectAll();
  digita(j.Nome, QStringLiteral("FABRICA VELHA"));
  clica(TRepForDet022::Observacoes);
  clica(TRepForDet022::Dados);
  EXPECT_EQ(j.Codigo->text(), QString::number(cod));
  EXPECT_EQ(j.Nome->text(), QStringLiteral("FABRICA VELHA"));
  QTest::mouseClick(j.BitBtn.at(TRepForDet022::Dados), Qt::LeftButton);
  processa();
  EXPECT_EQ(coluna(cod, "NOME").toString(), QStringLiteral("FABRICA VELHA"));
  EXPECT_EQ(quantas(), 1);

  // the code emptied and Enter: a new manufacturer on an empty window
  codigo(QString::number(cod));
  j.Codigo->setFocus();
  j.Codigo->selectAll();
  tecla(j.Codigo, Qt::Key_Backspace);
  tecla(j.Codigo, Qt::Key_Return);
  processa();
  EXPECT_EQ(j.Codigo->text(), QStringLiteral("INC"));
  EXPECT_TRUE(j.Nome->text().isEmpty());
  EXPECT_TRUE(j.PercentualComissao->text().isEmpty());
}
