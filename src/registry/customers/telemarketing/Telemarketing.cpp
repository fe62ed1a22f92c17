/*
 * Reads, compares and saves the telemarketing sheets in TELMAR, and builds the printed list of
 * calls to return. A sheet travels as a Ficha: ficha turns a row into one, abreNegociacao prepares
 * its log for the day, and textosDaFicha turns the screen's texts back into column values.
 * fichaComoLida pairs the row read with those values, and grava needs that pair to tell the user's
 * edits from another workstation's. Two conversions must stay mirrored between reading and saving:
 * the line breaks of the texts, and semRetorno() for a blank call-back date.
 */
#include "registry/customers/telemarketing/Telemarketing.h"

#include "data/DataModule.h"
#include "platform/core/Text.h"
#include "platform/report/Report.h"

namespace registry::telemarketing {

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");

QString memo(const data::Row& r, const char* coluna) { return core::fromCrLf(r.toText(coluna)); }

}  // namespace

Ficha ficha(db::Connection& main, int codCli, data::Row* linha) {
  Ficha f;
  // Emptied first, so that a customer without a sheet doesn't leave the caller with an earlier
  // row. In that case f.id stays at its initial value, which abreNegociacao tests against 0.
  if (linha) *linha = {};
  const auto r = data::Records(main).read("TELMAR", data::Where::eq("CODCLI", codCli));
  if (!r) return f;
  if (linha) *linha = *r;
  f.id = r->toInt("ID");
  f.negociacao = memo(*r, "NEGOCIACAO");
  f.familia = memo(*r, "FAMILIA");
  f.preferencia = memo(*r, "PREFERENCIA");
  f.datRet = r->toDate("DATRET");
  // The stored mark for no call-back becomes an invalid date, which the window shows as a blank
  // field.
  if (f.datRet == semRetorno()) f.datRet = QDate();
  f.datUltGra = r->toDate("DATULTGRA");
  return f;
}

std::optional<data::Row> cliente(db::Connection& main, int codCli) {
  return data::Records(main).read("CLIENTE", data::Where::eq("CODIGO", codCli));
}

QString dados(const data::Row& c) {
  const auto campo = [&](const char* coluna) { return core::fromStored(c.toText(coluna)); };
  return QStringList{QStringLiteral("Telefone: ") + campo("TELEFONE"), QStringLiteral(" "),
                     QStringLiteral("Email: ") + campo("EMAIL"), QStringLiteral(" "),
                     QStringLiteral("Celular: ") + campo("FAX")}
      .join(QLatin1Char('\n'));
}

QString separador(const QDate& hoje) {
  const QString barra = QStringLiteral("=======================");
  return barra + QLatin1Char(' ') + hoje.toString(kData) + QLatin1Char(' ') + barra;
}

// Prepares the log for the day's notes. A new sheet starts with the separator and a line holding
// one space. A log saved today, or one without a save date, comes back unchanged, so reopening it
// adds no second separator. Otherwise one final line break is dropped and a spaced line and the
// separator follow: "Ligou\n" from an earlier day becomes "Ligou", a line with one space, then
// today's separator.
QString abreNegociacao(const Ficha& f, const QDate& hoje) {
  if (f.id == 0) return separador(hoje) + QStringLiteral("\n ");
  if (!f.datUltGra.isValid() || f.datUltGra >= hoje) return f.negociacao;
  QString log = f.negociacao;
  if (log.endsWith(QLatin1Char('\n'))) log.chop(1);
  return (log.isEmpty() ? QString() : log + QLatin1Char('\n')) + QStringLiteral(" \n") + separador(hoje);
}

namespace {

// The texts and the call-back date as a save stores them.
data::Values textosDaFicha(const Ficha& textos) {
  return {{"NEGOCIACAO", core::toCrLf(textos.negociacao)},
          {"FAMILIA", core::toCrLf(textos.familia)},
          {"PREFERENCIA", core::toCrLf(textos.preferencia)},
          {"DATRET", textos.datRet.isValid() ? textos.datRet : semRetorno()}};
}

}  // namespace

data::AsLoaded fichaComoLida(const data::Row& linha, const Ficha& naTela) {
  // Uses the same conversion as a save, so that grava compares like with like.
  const data::Values v = textosDaFicha(naTela);
  data::AsLoaded l{linha, v};
  if (l.isEmpty()) {
    // no sheet then: every text was empty, the call-back date none
    auto nomes = QSharedPointer<QStringList>::create();
    QVariantList valores;
    // Gives the missing sheet a row with the same columns as v: null texts and semRetorno() as
    // date. If another workstation creates the sheet before this one saves, grava finds it and
    // still has a starting point to compare with.
    for (const auto& [coluna, valor] : v.items()) {
      *nomes << coluna;
      valores << (coluna == QLatin1String("DATRET") ? QVariant(semRetorno()) : QVariant());
    }
    l.row = data::Row(nomes, valores);
  }
  return l;
}

int grava(data::DataModule& dm, int codCli, const QString& nomCli, const Ficha& textos, const QDate& hoje,
          const data::AsLoaded* lida) {
  // The lambda may run more than once, so the values and the unit of work are made afresh inside
  // it and nothing carries over from a failed attempt.
  return data::againOnConflict([&] {
    data::Values v = textosDaFicha(textos);
    data::Work w(dm, {data::DbKind::Main});
    int id = 0;
    // The search goes by customer, and its result chooses between updating and inserting. A sheet
    // created since the window opened is therefore updated, not duplicated.
    if (const auto atual = w.read("TELMAR", data::Where::eq("CODCLI", codCli))) {
      id = atual->toInt("ID");
      const data::Where daFicha = data::Where::eq("ID", id);
      if (!lida) {
        // With no snapshot there is nothing to compare, so the texts replace whatever is stored.
        w.update("TELMAR", daFicha, v.set("DATULTGRA", hoje));
      } else {
        data::Records& r = w.on(data::DbKind::Main);
        data::Values escritos;
        // This return comes before w.commit(). On success escritos tells which columns were
        // written, which the separator test below relies on.
        if (r.saveChanges("TELMAR", daFicha, *lida, v, &escritos) != data::SaveOutcome::Saved)
          return kAlteradaEmOutraEstacao;
        data::Values carimbo{{"DATULTGRA", hoje}};
        // the day's separator the log opened with goes with the day's
        // stamp, unless another workstation wrote the log meanwhile (its
        // save stamped the day, its log has the separator)
        const QString log = QStringLiteral("NEGOCIACAO");
        // The log is missing from escritos when the user didn't edit it, even though the screen
        // shows a new separator. Stamping the day alone would lose that separator: abreNegociacao
        // would find today's date and add none for the rest of the day.
        if (!escritos.has(log)) {
          const data::ColumnDef& coluna = *data::tableDef(QStringLiteral("TELMAR")).column(log);
          const auto agora = r.read("TELMAR", daFicha, {log});
          // Compares the log as stored now with the log as first read, not with the screen's text,
          // which already has the separator.
          if (agora && lida->row.has(log) && data::sameShown(coluna, agora->value(log), lida->row.value(log)))
            carimbo.set(log, v.value(log));
        }
        w.update("TELMAR", daFicha, carimbo);
      }
    } else {
      // Only a new sheet receives the customer's code and name, the name cut to its first 90
      // characters. Later saves leave NOMCLI as it is.
      v.set("DATULTGRA", hoje).set("CODCLI", codCli).set("NOMCLI", nomCli.left(90));
      id = w.insertNextKey("TELMAR", "ID", v);
    }
    w.commit();
    return id;
  });
}

// Both ends of the period count, so equal dates give a single day. ID settles the order of sheets
// with the same date.
std::unique_ptr<db::Query> retornos(db::Connection& main, const QDate& inicio, const QDate& fim) {
  return data::Records(main).open(
      "TELMAR", data::Where().add("DATRET", data::Where::Op::Ge, inicio).add("DATRET", data::Where::Op::Le, fim),
      {QStringLiteral("DATRET"), QStringLiteral("ID")}, {QStringLiteral("CODCLI"), QStringLiteral("NOMCLI"), QStringLiteral("DATRET")});
}

std::unique_ptr<report::Report> relatorioRetornos(db::Query& sheets, const QString& firma, const QDate& inicio,
                                                  const QDate& fim) {
  using namespace report;
  auto r = std::make_unique<Report>(QStringLiteral("Retornos de telemarketing"));
  // A4 is 210 mm wide; less two margins of 10 that leaves 190, the width the headings and lines
  // below use.
  r->page().size = Page::a4();
  r->page().margins = {10, 10, 10, 10};
  // The data band and the bracketed fields refer to this data set by name, so the three must be
  // renamed together.
  r->addDataSet(QStringLiteral("QTelMar")).load(sheets);
  // Returns the memo by reference so that a call can go on to set its alignment.
  const auto texto = [](Band& b, const char* nome, const QRectF& rect, const QString& t, bool negrito = false,
                        double tamanho = 9) -> Memo& {
    Memo& m = b.addMemo(QLatin1String(nome), rect, t);
    m.font = Font::pt(QStringLiteral("Arial"), tamanho, negrito);
    return m;
  };
  Band& cabecalho = r->pageHeader(24);
  Memo& nome = texto(cabecalho, "Firma", {0, 0, 190, 7}, firma, true, 12);
  // The firm's name is data, so it is marked literal, unlike the bracketed texts further down.
  nome.literal = true;
  nome.align = HAlign::Center;
  texto(cabecalho, "Titulo", {0, 8, 190, 6},
        QStringLiteral("RETORNOS DE TELEMARKETING DE %1 A %2").arg(inicio.toString(kData), fim.toString(kData)), true)
      .align = HAlign::Center;
  texto(cabecalho, "TituloCliente", {0, 17, 150, 5}, QStringLiteral("Clente"), true);
  texto(cabecalho, "TituloRetorno", {150, 17, 40, 5}, QStringLiteral("Retorno"), true);
  cabecalho.addLine(QStringLiteral("LinhaCabecalho"), {0, 23, 190, 0}).width = 0.5;

  DataBand& linhas = r->addData(QStringLiteral("MasterData1"), QStringLiteral("QTelMar"), 5);
  // The row's widths add up to the page's 190: 18 for the code, 132 for the name and 40 for the
  // date. The client heading spans the first two, 150 in all, so changing one width means moving
  // the headings as well.
  texto(linhas, "CodCli", {0, 0, 18, 5}, QStringLiteral("[QTelMar.\"CODCLI\"]"));
  texto(linhas, "NomCli", {18, 0, 132, 5}, QStringLiteral("[QTelMar.\"NOMCLI\"]"));
  texto(linhas, "DatRet", {150, 0, 40, 5}, QStringLiteral("[QTelMar.\"DATRET\"]"));

  Band& rodape = r->pageFooter(7);
  rodape.addLine(QStringLiteral("LinhaRodape"), {0, 1, 190, 0}).width = 0.5;
  texto(rodape, "Impresso", {0, 2, 90, 4.5}, QStringLiteral("Impresso em: [Date]"), false, 8);
  texto(rodape, "Paginas", {100, 2, 90, 4.5}, QStringLiteral("Pagina [Page] de [TotalPages#]"), false, 8).align =
      HAlign::Right;
  return r;
}

}  // namespace registry::telemarketing
