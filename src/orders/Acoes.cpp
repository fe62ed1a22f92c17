/*
 * Carries out the print, e-mail, spreadsheet and PDF-copy requests for a document by calling
 * routines held in one shared table, and reports a function as unavailable when its slot is empty.
 * The PDF copy builds on the print routine: it settles the target folder, has the PDFs written,
 * then copies them to their final name and removes the sources. The folder comes from a one-line
 * text file, which can also be rewritten here, or else from the manufacturer's record. Slots are
 * tested at call time, so a routine has to be installed before the request that needs it.
 */
#include "orders/Acoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/Records.h"
#include "documents/DocumentTables.h"
#include "orders/Capa.h"
#include "platform/paths/Paths.h"
#include "platform/ui/Dialogs.h"

namespace orders {

// Built on the first call, so code that installs a routine during static initialisation finds the
// table ready whatever the order of the source files.
AcoesDocumento& acoes() {
  static AcoesDocumento a;
  return a;
}

void visualiza(const documents::DocumentKind& kind, int pedido, int layout, const QString& nome) {
  if (!acoes().imprime) {
    app::avisaIndisponivel(QStringLiteral("visualização ") + nome);
    return;
  }
  acoes().imprime(kind, pedido, layout, false);
}

void enviaPorEmail(const documents::DocumentKind& kind, int pedido, int layout, const QString& nome) {
  if (!acoes().enviaEmail) {
    app::avisaIndisponivel(QStringLiteral("envio por e-mail ") + nome);
    return;
  }
  acoes().enviaEmail(kind, pedido, layout);
}

void exportaExcel(const documents::DocumentKind& kind, int pedido, const QString& nome) {
  if (!acoes().exportaExcel) {
    app::avisaIndisponivel(QStringLiteral("exportação para o Excel ") + nome);
    return;
  }
  const QString arquivo = paths::toLocal(QStringLiteral("C:\\RepPelm\\Email\\P_%1").arg(pedido));
  // A second export of the same order maps to the same path, so the earlier file is cleared first.
  QFile::remove(arquivo);
  acoes().exportaExcel(kind, pedido, arquivo);
}

// For order 123 of customer "A/B Ltda" the result is "PED_123_AB Ltda.pdf". Control characters
// below 32 are dropped along with the listed ones.
QString nomeCopiaPdf(const documents::DocumentKind& kind, int pedido, const QString& cliente) {
  QString limpo;
  for (const QChar c : cliente)
    if (!QStringLiteral("\\/:*?\"<>|").contains(c) && c.unicode() >= 32) limpo += c;
  const QString prefixo = kind.kind == documents::Kind::Order ? QStringLiteral("PED_") : kind.copyPrefix + QLatin1Char('_');
  return prefixo + QString::number(pedido) + QLatin1Char('_') + limpo.trimmed() + QStringLiteral(".pdf");
}

namespace {
QString arquivoPasta() { return paths::toLocal(QStringLiteral("C:\\RepPelm\\ArqConPas.TXT")); }
}  // namespace

QString pastaArquivoCopiaPdf() {
  QFile f(arquivoPasta());
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QTextStream(&f).readLine().trimmed();
}

bool gravaPastaCopiaPdf(const QString& pasta) {
  if (pasta.isEmpty()) {
    QFile::remove(arquivoPasta());
    return true;
  }
  if (!QDir().mkpath(paths::toLocal(pasta))) return false;
  QFile f(arquivoPasta());
  // The path is stored as it was given, not in its toLocal form; pastaCopiaPdf converts it when it
  // reads it back.
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) QTextStream(&f) << pasta << "\r\n";
  return true;
}

QString pastaCopiaPdf(data::DataModule& dm, int fornecedor) {
  QString pasta = pastaArquivoCopiaPdf();
  if (pasta.isEmpty()) {
    // A database error here counts as no folder configured; the caller then sees an empty text.
    try {
      if (const auto r = data::consulta::representada(dm.trans(), fornecedor)) pasta = r->toText("DIREMAIL").trimmed();
    } catch (const db::Error&) {
    }
  }
  // A folder given as ".." also means none.
  if (pasta.isEmpty() || pasta == QLatin1String("..")) return {};
  pasta = paths::toLocal(pasta);
  // The separator lets copiaPdf append the file name directly.
  if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
  return pasta;
}

void copiaPdf(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int fornecedor, int layout,
              const QString& nome) {
  if (!acoes().imprime) {
    app::avisaIndisponivel(QStringLiteral("cópia em PDF ") + nome);
    return;
  }
  const QString pasta = pastaCopiaPdf(dm, fornecedor);
  QString cliente;
  // The customer's name serves the file name alone, so a failed read does not stop the copy: order
  // 123 then becomes "PED_123_.pdf".
  try {
    if (const auto capa = leCapa(documents::documentConnection(dm, kind), kind, pedido))
      if (const auto c = leCliente(dm.main(), capa->cliente)) cliente = c->nome;
  } catch (const db::Error&) {
  }
  const QStringList escritos = acoes().imprime(kind, pedido, layout, true);
  for (const QString& base : escritos) {
    if (base.trimmed().isEmpty()) continue;
    const QString origem = paths::toLocal(QStringLiteral("C:\\RepPelm\\Email\\")) + QLatin1Char('/') + base.trimmed() +
                           QStringLiteral(".pdf");
    // Tested inside the loop, so the warning appears only when a PDF was actually named by the
    // print routine.
    if (pasta.isEmpty() || !QDir(pasta).exists()) {
      ui::Dialogs::mensagem(QStringLiteral("COPIA NÃO REALIZADA - VERIFIQUE CONFIGURAÇÃO EM AJUSTAR!!!"));
      QFile::remove(origem);
      return;
    }
    const QString destino = pasta + nomeCopiaPdf(kind, pedido, cliente);
    if (QFileInfo::exists(destino)) {
      if (ui::Dialogs::question(QStringLiteral("Foi encontrado um arquivo com o mesmo nome, deseja substituir o arquivo?")) !=
          ui::Answer::Yes) {
        ui::Dialogs::messageBox(QStringLiteral("#Atenção# - Cópia não realizada."));
        QFile::remove(origem);
        continue;
      }
      // the old file goes only once the new one is there
      const QString novo = destino + QStringLiteral(".novo");
      // QFile::copy does not overwrite, so a ".novo" left by an interrupted run would block this
      // one.
      QFile::remove(novo);
      // QFile::rename does not overwrite either, which is why the old file has to go between the
      // copy and the rename.
      if (QFile::copy(origem, novo) && QFile::remove(destino) && QFile::rename(novo, destino))
        ui::Dialogs::messageBox(QStringLiteral("Arquivo substituído com sucesso. Para: ") + pasta);
    } else if (QFile::copy(origem, destino)) {
      ui::Dialogs::mensagem(QStringLiteral("COPIA E F E T I V A D A !!! Para: ") + pasta);
    }
    QFile::remove(origem);
  }
}

}  // namespace orders
