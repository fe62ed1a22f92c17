// Orders put back from the XML copies the calculation writes: the same
// rows come back, and copies that are not an order's, are cut short or
// name a number another order holds now are refused without a change.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

#include "app/WindowRegistry.h"
#include "data/Records.h"
#include "documents/Calculation.h"
#include "documents/DocFixture.h"
#include "documents/XmlCopy.h"
#include "platform/paths/Paths.h"
#include "support/TestEnv.h"
#include "tracking/RepIteDet041.h"
#include "tracking/Recuperacao.h"

using namespace tracking::recuperacao;
using namespace docfixture;

namespace {

const documents::DocumentKind& pedidos() { return documents::orderKind(); }

class Recuperacao : public ::testing::Test {
 protected:
  void SetUp() override {
    addCustomer(dm(), 1);
    addCustomer(dm(), 2);
    addManufacturer(dm(), 10);
  }
  data::DataModule& dm() { return inst.dm(); }

  // An order with two items, item discounts and a final one, calculated:
  // its copy is written. Returns the copy's header file.
  QString documento(const documents::DocumentKind& k, int numero) {
    addHeader(dm(), k, numero, 1, 10, 0, QStringLiteral("Entregar à tarde"));
    addItem(dm(), k, numero, {.item = 1, .valor = 100, .qtd = 3, .sizes = {2, 1}, .percDes = 10, .ipi = 10,
                              .cor = QStringLiteral("AZUL")});
    addItem(dm(), k, numero, {.item = 2, .produto = QStringLiteral("P2"), .valor = 80.5, .qtd = 1});
    db::Connection& c = documents::documentConnection(dm(), k);
    documents::insertItemDiscount(c, k, numero, 1, QStringLiteral("P1"), QStringLiteral("AZUL"), 1, 5);
    documents::insertFinalDiscount(c, k, numero, 1, 3);
    documents::CalcOptions o = documents::CalcOptions::fromWindow(k, false, false, false, 0, 0);
    o.writeCopy = true;
    const auto r = documents::calculaTotaisPedido(dm(), k, numero, o);
    EXPECT_TRUE(r.copyError.isEmpty()) << r.copyError.toStdString();
    return documents::copyFiles(k, numero, r.valor).header;
  }

  // Every row of the order in the four tables, column by column.
  QVector<QVariantMap> linhas(int numero) {
    data::Records r(dm().main());
    QVector<QVariantMap> out;
    for (const char* t : {"CAPPED", "IMPPED", "PERMUL", "PERMULFIN"})
      for (const data::Row& row : r.list(QString::fromLatin1(t), data::Where::eq("PEDIDO", numero))) {
        QVariantMap m = row.toMap();
        m.insert(QStringLiteral("#TABELA"), QString::fromLatin1(t));
        out << m;
      }
    return out;
  }

  void apaga(int numero) {
    for (const char* t : {"IMPPED", "PERMUL", "PERMULFIN", "CAPPED"})
      db::execute(dm().main(), QStringLiteral("delete from %1 where PEDIDO = %2").arg(QString::fromLatin1(t)).arg(numero));
  }

  static void mesmas(const QVector<QVariantMap>& a, const QVector<QVariantMap>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i)
      for (auto it = a[i].cbegin(); it != a[i].cend(); ++it) {
        // the copy never keeps the header's in-use mark
        if (it.key() == QLatin1String("SEL") && a[i].value(QStringLiteral("#TABELA")) == QStringLiteral("CAPPED")) {
          if (it.value() != b[i].value(it.key())) {
            EXPECT_EQ(b[i].value(it.key()).toString(), QStringLiteral(" "));
          }
          continue;
        }
        const QVariant x = it.value(), y = b[i].value(it.key());
        const QString onde = a[i].value(QStringLiteral("#TABELA")).toString() + QLatin1Char('.') + it.key();
        if (x.metaType().id() == QMetaType::Double && !x.isNull())
          EXPECT_NEAR(x.toDouble(), y.toDouble(), 1e-4 * std::max(1.0, std::abs(x.toDouble()))) << onde.toStdString();
        else
          EXPECT_EQ(x, y) << onde.toStdString() << " [" << x.toString().toStdString() << "] [" << y.toString().toStdString() << "]";
      }
  }

  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

}  // namespace

TEST_F(Recuperacao, DeletedOrderComesBackWithTheSameRows) {
  const QString copia = documento(pedidos(), 1234);
  const auto antes = linhas(1234);
  ASSERT_EQ(antes.size(), 5);  // header, two items, one item discount, one final discount
  apaga(1234);
  Plano p = prepara(dm(), copia);
  EXPECT_FALSE(p.substitui);
  EXPECT_EQ(p.itens.size(), 2);
  EXPECT_TRUE(p.resumo().contains(QStringLiteral("será criado")));
  recupera(dm(), p);
  mesmas(antes, linhas(1234));

  // over the stored order: exactly the copy's rows stay, and twice is the same
  addItem(dm(), pedidos(), 1234, {.item = 3, .produto = QStringLiteral("P3")});
  p = prepara(dm(), copia);
  EXPECT_TRUE(p.substitui);
  EXPECT_EQ(p.itensAtuais, 3);
  recupera(dm(), p);
  recupera(dm(), prepara(dm(), copia));
  mesmas(antes, linhas(1234));
}

TEST_F(Recuperacao, RefusedCopiesChangeNothing) {
  const QString copia = documento(pedidos(), 1234);
  const auto antes = linhas(1234);
  auto recusa = [&](const QString& arquivo) -> QString {
    try {
      recupera(dm(), prepara(dm(), arquivo));
    } catch (const Recusa& e) {
      return e.text();
    }
    return QString();
  };

  // a quote's copy
  const QString orcamento = documento(documents::quoteKind(), 77);
  EXPECT_TRUE(recusa(orcamento).contains(QStringLiteral("não é a cópia de um pedido"))) << recusa(orcamento).toStdString();

  // a copy cut short, and one without its items file
  QTemporaryDir pasta;
  const QFileInfo info(copia);
  for (const QString& f : QDir(info.absolutePath()).entryList({QStringLiteral("*1234_*")}, QDir::Files))
    QFile::copy(info.dir().filePath(f), QDir(pasta.path()).filePath(f));
  const QString itens = QDir(pasta.path()).filePath(QStringLiteral("ITEM") + info.fileName().mid(1));
  {
    QFile f(itens);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 2);
  }
  const QString cortada = QDir(pasta.path()).filePath(info.fileName());
  EXPECT_TRUE(recusa(cortada).contains(QStringLiteral("danificada ou incompleta"))) << recusa(cortada).toStdString();
  QFile::remove(itens);
  EXPECT_TRUE(recusa(cortada).startsWith(QStringLiteral("Falta o arquivo ITEM1234_"))) << recusa(cortada).toStdString();

  // the number now holds another customer's order
  db::execute(dm().main(), QStringLiteral("update CAPPED set CODIGOCLIENTE = 2 where PEDIDO = 1234"));
  auto agora = linhas(1234);
  EXPECT_TRUE(recusa(copia).contains(QStringLiteral("é hoje de outro pedido"))) << recusa(copia).toStdString();
  mesmas(agora, linhas(1234));
  // also when it changed between the look and the restore
  db::execute(dm().main(), QStringLiteral("update CAPPED set CODIGOCLIENTE = 1 where PEDIDO = 1234"));
  const Plano p = prepara(dm(), copia);
  db::execute(dm().main(), QStringLiteral("update CAPPED set CODIGOCLIENTE = 2 where PEDIDO = 1234"));
  EXPECT_THROW(recupera(dm(), p), Recusa);
  db::execute(dm().main(), QStringLiteral("update CAPPED set CODIGOCLIENTE = 1 where PEDIDO = 1234"));
  mesmas(antes, linhas(1234));
}

TEST_F(Recuperacao, FolderRestoreFromTheWindow) {
  const QString a = documento(pedidos(), 501);
  const QString b = documento(pedidos(), 502);
  const auto antes501 = linhas(501), antes502 = linhas(502);
  apaga(501);
  apaga(502);
  auto* w = qobject_cast<TRepForDet041*>(app::WindowRegistry::instance().showModeless(41));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->RecuperaPasta(QFileInfo(a).absolutePath()), 2);
  mesmas(antes501, linhas(501));
  mesmas(antes502, linhas(502));
  // a folder without copies restores nothing and says so
  QTemporaryDir vazia;
  dlg.clear();
  EXPECT_EQ(w->RecuperaPasta(vazia.path()), 0);
  ASSERT_FALSE(dlg.texts().isEmpty());
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("Não há cópias de pedidos")));
  w->close();
  (void)b;
}
