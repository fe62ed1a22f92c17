// A registry never saves a record without its name: "GRAVA" on a window
// left empty refuses and says which field is missing, in every registry.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "Helpers.h"
#include "app/WindowRegistry.h"
#include "data/Records.h"
#include "data/Tables.h"
#include "platform/db/Db.h"
#include "support/TestEnv.h"

using namespace patterns;

namespace {

// Opens one registry window after another by its number, starts a new record, presses the save
// button and checks that the table has as many rows as before and that the refusal names the
// missing field. A Caso row holds what differs between the windows: the table, the object names of
// the widgets and the caption expected in the message. Widgets are looked up by object name, so
// renaming one in a window makes its case fail here.
struct Caso {
  int janela;
  const char* tabela;
  const char* chave;      // the field typed first: the code (Enter: a new record) or the manufacturer
  const char* valor;      // what is typed there
  const char* grava;      // the button "GRAVA"
  const char* campo;      // the field the refusal names
};

int conta(db::Connection& c, const char* tabela) {
  // A table name cannot be a bound parameter, so it goes into the SQL text; the names come from
  // the fixed list below.
  const auto v = db::scalar(c, QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela)));
  return v ? v->toInt() : -1;
}

}  // namespace

TEST(RegistroEmBranco, GravaOnAnEmptyWindowSavesNothingAndNamesTheField) {
  const Caso casos[] = {
      {14, "REGIAO", "Codigo", "", "Grava", "Nome da Região"},
      {16, "GRUCLI", "Codigo", "", "Grava", "Descrição"},
      {75, "SEGMENTO", "Codigo", "", "Grava", "Descrição"},
      {18, "CIDADE", "Codigo", "", "Grava", "Nome"},
      {12, "VENDEDOR", "Codigo", "", "Grava", "Nome do Vendedor/Empresa"},
      {13, "TRANSP", "Codigo", "", "Grava", "Nome da Transportadora"},
      {21, "USUARIO", "Codigo", "", "Grava1", "Nome"},
      {22, "REPRES", "Codigo", "", "BitBtn1", "Razão Social"},
      {49, "USUSEN", "Codigo", "", "Grava", "Nome usuário"},
      {93, "CONTATOS", "Codigo", "", "Grava", "Nome"},
      {24, "CLASSE", "Codigo", "", "Grava", "Descrição"},
      {26, "COR", "Rep", "7", "BitBtn2", "Descrição da cor"},
      {28, "LINHA", "Representada", "7", "Grava", "Descrição da coleção"},
      {38, "CONPGT", "Rep", "7", "Grava", "Descrição"},
      {30, "REPTAM", "CodigoRep", "7", "Grava", "T1"},
      {72, "EMACON", "Codigo", "", "Grava", "Nome"},
  };
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  // The cases that type 7 first need this manufacturer, so it is stored before any window opens.
  db::Query rep(dm.trans(), QStringLiteral("insert into REPRES (CODIGO, NOME, ESTADO) values (7, 'FABRICA SETE', 0)"));
  rep.exec();
  testsupport::ScriptedDialogs dlg;
  auto& registry = app::WindowRegistry::instance();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.janela);
    // The tables lie in more than one database, and the table's definition tells which connection
    // to count on.
    db::Connection& banco = dm.connection(data::tableDef(QString::fromLatin1(c.tabela)).db);
    // Counted anew for each case, because a table need not be empty: REPRES already has the
    // manufacturer.
    const int antes = conta(banco, c.tabela);
    QDialog* w = registry.showModeless(c.janela);
    ASSERT_NE(w, nullptr);
    abre(w);
    auto* chave = w->findChild<QLineEdit*>(QString::fromLatin1(c.chave));
    auto* grava = w->findChild<QPushButton*>(QString::fromLatin1(c.grava));
    ASSERT_TRUE(chave && grava);
    chave->setFocus();
    processa();
    chave->setText(QString::fromLatin1(c.valor));
    // Enter on the key field is what puts the window into a new record; the save is pressed only
    // after that.
    tecla(chave, Qt::Key_Return);
    processa();
    // Drops messages from opening the window and leaving the key field, so the refusal found below
    // comes from the save.
    dlg.clear();
    grava->click();
    processa();
    EXPECT_EQ(conta(banco, c.tabela), antes);
    // Asks only that the refusal is among the messages, since a window may show others too. On
    // failure all of them are printed.
    EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Preencha o campo \"%1\" antes de gravar").arg(QString::fromUtf8(c.campo))))
        << dlg.texts().join(QLatin1Char('|')).toStdString();
    w->close();
    processa();
  }
}
