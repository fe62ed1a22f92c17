// A salesperson-installation update end to end: the office writes into a
// shared cloud folder, the salesperson's installation sees the stamp,
// replaces its databases from checked copies, imports its file and takes
// the stamp.
#include <QTemporaryDir>

#include "Fixture.h"
#include "data/Origem.h"
#include "data/Parametro.h"
#include "exchange/Atualizacao.h"
#include "platform/core/Text.h"

namespace troca {
namespace {

namespace at = exchange::atualizacao;
namespace remoto = exchange::remoto;
using data::DbKind;

// Two installations share one cloud folder. The roles cross the names: the office's folders come
// from the installation called vendedor and the salesperson's from the one called central. In the
// tests origem() sends and destino() receives.
class Atualizacao : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    // Order 1 and salesperson 8 exist at the sender before any test runs; finding them at
    // destino() later is the proof that the import and the database replacement worked.
    pedido(origem(), {.numero = 1, .cliente = 1});
    // something only the office's transfer database holds
    data::Records(origem().trans()).insert("VENDEDOR", {{"CODIGO", 8}, {"NOME", "NOVO DA CENTRAL"}});
  }
  // each installation's own files (ArqDir.txt names them by the program
  // folder, which is the last installation's); the cloud folder shared
  at::Pastas pastas(testsupport::TestInstallation& inst) {
    at::Pastas p;
    p.nuvem = nuvem.path();
    p.bancos = {inst.dm().main().database(), inst.dm().trans().database(), inst.dm().local().database()};
    // The folder is taken from the transfer database's own file, so each installation keeps its
    // DatAtuLoc.txt apart from the other's.
    p.pastaTransferencia = QFileInfo(data::copia::arquivoLocal(p.bancos.transferencia)).path();
    return p;
  }
  at::Pastas escritorio() { return pastas(*vendedor); }
  at::Pastas preposto() { return pastas(*central); }
  // Sends as the office. A code such as 3 makes that salesperson's update, and 0 makes the general
  // one. The tests take an empty result as success. The fixed default time gives the stamp
  // 18/12/202609:00:00, date and time with no space between them.
  QStringList envia(int codigo, const QDateTime& quando = QDateTime(QDate(2026, 12, 18), QTime(9, 0, 0))) {
    return at::enviaAtualizacao(origem(), escritorio(),
                                {.vendedor = codigo, .inicio = QDate(2026, 12, 1), .fim = QDate(2026, 12, 31)},
                                quando, origem().password());
  }
  QString naNuvem(const QString& nome) const { return nuvem.filePath(nome); }
  QStringList linhasDe(const QString& arquivo) { return core::readWin1252Lines(arquivo); }

  QTemporaryDir nuvem;
};

// Sends first for salesperson 3 and then in general into the same folder, checking what each
// writes and that the files planted by the user survive the salesperson's sending.
TEST_F(Atualizacao, EnvioDoVendedorEGeralSoTrocamOsArquivosDoSistema) {
  QDir().mkpath(naNuvem(QStringLiteral("VEN003")));
  for (const QString& alheio : {QStringLiteral("meu.doc"), QStringLiteral("VEN003/planilha.xls")}) {
    QFile f(naNuvem(alheio));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_TRUE(envia(3).isEmpty());
  // the office's order, stored before the origin was kept, goes as the office's own
  const auto capa = data::Records(origem().main()).read("CAPPED", data::Where::eq("PEDIDO", 1));
  EXPECT_EQ(capa->toText("ORIGEM"), data::origem::identidade());
  EXPECT_EQ(capa->toInt("ORIGEMNUMERO"), 1);
  EXPECT_TRUE(QFile::exists(naNuvem(QStringLiteral("VEN003/VEN003.Txt"))));
  EXPECT_TRUE(QFile::exists(naNuvem(QStringLiteral("QUIMBPELMTRANS_FB.FDB"))));
  // A salesperson's update carries the transfer database but not the main one; the general sending
  // further down brings all three.
  EXPECT_FALSE(QFile::exists(naNuvem(QStringLiteral("QUIMBPELM_FB.FDB"))));
  EXPECT_EQ(linhasDe(naNuvem(QStringLiteral("DatAtu.txt"))), QStringList{QStringLiteral("18/12/202609:00:00")});
  // The sender records the same stamp locally too, beside its transfer database.
  EXPECT_EQ(linhasDe(QDir(escritorio().pastaTransferencia).filePath(QStringLiteral("DatAtuLoc.txt"))),
            QStringList{QStringLiteral("18/12/202609:00:00")});
  EXPECT_TRUE(QFile::exists(naNuvem(QStringLiteral("meu.doc"))));
  EXPECT_TRUE(QFile::exists(naNuvem(QStringLiteral("VEN003/planilha.xls"))));

  // the general file: the stamp and the password as typed, or none
  struct Caso {
    std::optional<QVariant> senha;  // nullopt: no row 999
    QStringList linhas;
  };
  const QString carimbo = QStringLiteral("18/12/202610:00:00");
  for (const Caso& c : {Caso{std::nullopt, {carimbo}}, Caso{QVariant(), {carimbo, QStringLiteral("SEM SENHA")}},
                        Caso{QStringLiteral("Ab12"), {carimbo, QStringLiteral("Ab12")}}}) {
    data::Records t(origem().trans());
    // The rounds share one database, so the row of the previous round goes first. Without this the
    // insert would meet an existing 999, and the case that needs no row would depend on the order
    // of the cases.
    t.remove("VENSEN", data::Where::eq("CODVEN", 999));
    if (c.senha) t.insert("VENSEN", {{"CODVEN", 999}, {"NOME", "FIRMA"}, {"SENHA", *c.senha}});
    // One hour after the salesperson's sending, so the expected 10:00:00 cannot come from the
    // earlier 09:00:00 stamp.
    envia(0, QDateTime(QDate(2026, 12, 18), QTime(10, 0, 0)));
    EXPECT_EQ(linhasDe(naNuvem(QStringLiteral("GERAL/GERAL.Txt"))), c.linhas);
  }
  for (const char* banco : {"QUIMBPELM_FB.FDB", "QUIMBPELMLOCAL_FB.FDB", "QUIMBPELMTRANS_FB.FDB"})
    EXPECT_TRUE(QFile::exists(naNuvem(QString::fromLatin1(banco)))) << banco;
  // The general sending leaves the salesperson's file from the earlier one in place.
  EXPECT_TRUE(QFile::exists(naNuvem(QStringLiteral("VEN003/VEN003.Txt"))));
}

// Sets the local stamp against the cloud's. A later day in the cloud is offered, an earlier day is
// not, and within one day any difference counts: local 10:00:00 against cloud 09:00:00 is still an
// offer, while equal stamps are not. The general file turns an offer into a general one but
// creates none when the stamps are equal.
TEST_F(Atualizacao, OQueAVerificacaoOferece) {
  struct Caso {
    const char* nome;
    const char* local;  // nullptr: no DatAtuLoc.txt
    const char* nuvem;  // nullptr: no DatAtu.txt
    const char* geral;  // first line of GERAL.Txt; nullptr: none
    at::Oferta oferta;
  };
  const Caso casos[] = {
      {"sem carimbo local", nullptr, "01/06/200100:00:00", nullptr, at::Oferta::Vendedor},
      {"nuvem mais nova", "10/12/202608:00:00", "18/12/202609:00:00", nullptr, at::Oferta::Vendedor},
      {"mesmo dia, outra hora", "18/12/202610:00:00", "18/12/202609:00:00", nullptr, at::Oferta::Vendedor},
      {"mesmo carimbo", "18/12/202609:00:00", "18/12/202609:00:00", nullptr, at::Oferta::Nada},
      {"nuvem mais velha", "19/12/202608:00:00", "18/12/202609:00:00", nullptr, at::Oferta::Nada},
      {"geral mais nova", "10/12/202608:00:00", "18/12/202609:00:00", "18/12/202609:00:00", at::Oferta::Geral},
      {"geral e mesmo dia", "18/12/202610:00:00", "18/12/202609:00:00", "01/01/202000:00:00", at::Oferta::Geral},
      {"geral antiga", "18/12/202609:00:00", "18/12/202609:00:00", "01/01/202000:00:00", at::Oferta::Nada},
      {"nada na nuvem", "18/12/202609:00:00", nullptr, nullptr, at::Oferta::Nada},
  };
  const at::Pastas p = preposto();
  const QString loc = QDir(p.pastaTransferencia).filePath(QStringLiteral("DatAtuLoc.txt"));
  for (const Caso& c : casos) {
    // The cases share the same folders, so leftovers are cleared first; a nullptr in the table
    // then really means an absent file.
    QFile::remove(loc);
    QFile::remove(naNuvem(QStringLiteral("DatAtu.txt")));
    QDir(naNuvem(QStringLiteral("GERAL"))).removeRecursively();
    if (c.local) core::writeWin1252Lines(loc, {QString::fromLatin1(c.local)});
    // The stamp goes on the second line, after a line that is no stamp, so the cases that expect
    // an offer also require the reader to get past the first line.
    if (c.nuvem) core::writeWin1252Lines(naNuvem(QStringLiteral("DatAtu.txt")), {QStringLiteral("x"), QString::fromLatin1(c.nuvem)});
    if (c.geral) {
      QDir().mkpath(naNuvem(QStringLiteral("GERAL")));
      // Spelled Geral.txt here, while the sending test finds GERAL.Txt; the general cases need the
      // check to accept this spelling as well.
      core::writeWin1252Lines(naNuvem(QStringLiteral("GERAL/Geral.txt")), {QString::fromLatin1(c.geral), QStringLiteral("Ab12")});
    }
    const auto v = at::verificaAtualizacao(p, true);
    EXPECT_EQ(v.oferta, c.oferta) << c.nome;
    if (c.oferta == at::Oferta::Geral) {
      EXPECT_EQ(v.senhaGeral, QStringLiteral("Ab12")) << c.nome;
    }
    // the office's own installation never looks
    EXPECT_EQ(at::verificaAtualizacao(p, false).oferta, at::Oferta::Nada);
  }
}

// Follows the receiving side in its working order: check, replace the database, import the file,
// take the stamp. The stamp comes last because taking it ends the offer; taken earlier, a failed
// import would no longer be offered again.
TEST_F(Atualizacao, PrepostoRecebeConfereImportaETomaOCarimbo) {
  ASSERT_TRUE(envia(3).isEmpty());
  const at::Pastas p = preposto();
  ASSERT_EQ(at::verificaAtualizacao(p, true).oferta, at::Oferta::Vendedor);
  // Just the transfer database is asked for, since a salesperson's sending puts no other in the
  // cloud.
  at::substituiDaNuvem(destino(), p, {DbKind::Trans});
  EXPECT_TRUE(data::Records(destino().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 8)));
  // The database that was replaced stays beside the new one under the .anterior suffix.
  EXPECT_TRUE(QFile::exists(data::copia::arquivoLocal(p.bancos.de(DbKind::Trans)) + QStringLiteral(".anterior")));
  const auto r = remoto::importaArquivo(destino(), remoto::arquivoDeDados(p.nuvem, 3), 3);
  ASSERT_TRUE(r.concluida) << r.erro.toStdString();
  EXPECT_TRUE(data::Records(destino().main()).exists("CAPPED", data::Where::eq("PEDIDO", 1)));
  at::tomaCarimbo(p);
  EXPECT_EQ(at::verificaAtualizacao(p, true).oferta, at::Oferta::Nada);

  // row 1's own string, only its position 38
  data::parametro::ensureRow(destino().local(), 1, 50);
  // Fifty times N, so that a change to any other position would show up in the comparison below.
  data::parametro::store(destino().local(), 1, QString(50, QLatin1Char('N')));
  at::marcaPreposto(destino().local());
  QString esperado(50, QLatin1Char('N'));
  // Index 37 is position 38 counted from 1.
  esperado[37] = QLatin1Char('S');
  EXPECT_EQ(data::parametro::load(destino().local(), 1), esperado);
}

// Tries the replacement first with no copy in the cloud and then with a 64 KB file that is no
// database. Salesperson 9 exists at the destination alone, so finding that row afterwards shows
// the old database is still in use.
TEST_F(Atualizacao, CopiaDanificadaOuAusenteNaoSubstituiNada) {
  const at::Pastas p = preposto();
  data::Records(destino().trans()).insert("VENDEDOR", {{"CODIGO", 9}, {"NOME", "SO DAQUI"}});
  EXPECT_THROW(at::substituiDaNuvem(destino(), p, {DbKind::Trans}), data::copia::Falha);  // none there
  {
    // The inner block closes the file, so its bytes are written out before the replacement reads
    // it.
    QFile f(naNuvem(QStringLiteral("QUIMBPELMTRANS_FB.FDB")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(64 * 1024, 'x'));  // half-synced
  }
  EXPECT_THROW(at::substituiDaNuvem(destino(), p, {DbKind::Trans}), data::copia::Falha);
  EXPECT_TRUE(data::Records(destino().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 9)));
}

// A copy the cloud has cut short (half of a real database): refused in the
// user's words, without the engine's English or the machine's paths, and
// nothing replaced.
TEST_F(Atualizacao, CopiaCortadaDitaSemOTextoDoEngine) {
  ASSERT_TRUE(envia(3).isEmpty());
  const at::Pastas p = preposto();
  const QString copia = naNuvem(QStringLiteral("QUIMBPELMTRANS_FB.FDB"));
  // Cutting the end off leaves the beginning of a genuine database intact, unlike the filler bytes
  // of the previous test, so a look at the start of the file would not reveal the damage.
  ASSERT_TRUE(QFile::resize(copia, QFileInfo(copia).size() / 2));
  data::Records(destino().trans()).insert("VENDEDOR", {{"CODIGO", 9}, {"NOME", "SO DAQUI"}});
  QString texto;
  try {
    at::substituiDaNuvem(destino(), p, {DbKind::Trans});
  } catch (const data::copia::Falha& f) {
    // If nothing is thrown, texto stays empty and the check on the message below fails.
    texto = f.texto();
  }
  EXPECT_TRUE(texto.contains(QStringLiteral("O ARQUIVO QUIMBPELMTRANS_FB.FDB DA CÓPIA NÃO SERVE PARA RESTAURAR: o "
                                            "arquivo está incompleto")))
      << texto.toStdString();
  // Fragments of the engine's message, the cloud folder and the database's folder must all be
  // absent from what the user reads.
  for (const QString& nao : {QStringLiteral("I/O error"), QStringLiteral("File size"), QStringLiteral("operation"),
                             p.nuvem, QFileInfo(destino().trans().database()).absolutePath()})
    EXPECT_FALSE(texto.contains(nao)) << texto.toStdString();
  EXPECT_TRUE(data::Records(destino().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 9)));
}

// Passwords are compared with case respected: Xy9 is accepted and XY9 refused. A salesperson
// stored without a password, or with no row at all, matches an empty entry.
TEST_F(Atualizacao, SenhasComoDigitadas) {
  data::Records t(destino().trans());
  t.insert("VENSEN", {{"CODVEN", 3}, {"NOME", "CARLOS"}, {"SENHA", "Xy9"}});
  t.insert("VENSEN", {{"CODVEN", 4}, {"NOME", "SEM"}});
  EXPECT_TRUE(at::senhaVendedorConfere(destino().trans(), 3, QStringLiteral("Xy9")));
  EXPECT_FALSE(at::senhaVendedorConfere(destino().trans(), 3, QStringLiteral("XY9")));
  EXPECT_TRUE(at::senhaVendedorConfere(destino().trans(), 4, QString()));
  EXPECT_TRUE(at::senhaVendedorConfere(destino().trans(), 5, QString()));  // no row
  // SEM SENHA is the marker the general file carries when row 999 has no password, so an empty
  // entry matches it.
  EXPECT_TRUE(at::senhaGeralConfere(QStringLiteral("SEM SENHA"), QString()));
  EXPECT_TRUE(at::senhaGeralConfere(QStringLiteral("Ab12"), QStringLiteral("Ab12")));
  EXPECT_FALSE(at::senhaGeralConfere(QStringLiteral("Ab12"), QStringLiteral("ab12")));
}

}  // namespace
}  // namespace troca
