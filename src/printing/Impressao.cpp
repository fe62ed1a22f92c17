/*
 * Turns one document into a preview, a print job or a PDF, and can leave a copy of that PDF in a
 * configured folder under the customer's name. The public print calls and copiaPdf all go through
 * gera, which refuses what it can early, clears the user's hand-off file, has montaDocumento load
 * the data and build the report, and then serves the destination. montaDocumento reports failure
 * by throwing; gera turns those exceptions into the text of Resultado. The Estado created with the
 * report is shared with its preparation steps, so warnings are complete only once the report has
 * run.
 */
#include "printing/Impressao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include "data/Records.h"
#include "data/Session.h"
#include "documents/DocumentTables.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/paths/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ReportPreview.h"
#include "printing/Catalogo.h"

namespace printing {

namespace {

// QSaveFile writes to a temporary file and puts it in place on commit, so a failure at any point
// leaves an existing file at path as it was. A short write counts as a failure too. erro may be
// null.
bool grava(const QString& path, const QByteArray& bytes, QString* erro) {
  QSaveFile f(path);
  if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()) return true;
  if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, f.errorString());
  return false;
}

// The print itself; dados receives the document's data when asked.
Resultado gera(data::DataModule& dm, documents::Kind kind, int numero, Destino destino, const Opcoes& opcoes,
               DadosDocumento* dados = nullptr) {
  Resultado res;
  // Without an installed session the print still runs, with firm 1, an empty Par and user code 0,
  // which gives the plain hand-off name.
  const data::Session* sessao = data::Session::installed() ? &data::Session::current() : nullptr;
  Origem origem;
  origem.firma = sessao ? sessao->CodUS : 1;
  origem.par = sessao ? sessao->Par : QString();
  origem.notaFiscal = opcoes.notaFiscal;
  origem.itensPorItem = opcoes.itensPorItem;
  origem.codigoSeDiferente = opcoes.codigoSeDiferente;
  origem.lista9 = opcoes.lista9;
  const Perfil* p = perfil(kind);
  if (!p) {
    res.erro = QStringLiteral("Impressão de %1 ainda não disponível nesta versão.").arg(documents::kindOf(kind).name);
    return res;
  }

  // a kind that refuses a document without items does so before it
  // touches the hand-off file
  if (!p->semItens.isEmpty()) {
    // Only a document that exists and has no items is refused here. A number that does not exist
    // passes, so that montaDocumento reports it with its own error.
    try {
      db::Connection& c = documents::documentConnection(dm, *p->kind);
      const data::Records rec(c);
      if (rec.exists(p->kind->headerTable, data::Where::eq("PEDIDO", numero)) &&
          rec.count(p->kind->itemTable, data::Where::eq("PEDIDO", numero)) == 0) {
        res.erro = p->semItens;
        return res;
      }
    } catch (const db::Error& e) {
      res.erro =
          QStringLiteral("Não foi possível ler %1 %2: %3").arg(documents::comArtigo(*p->kind)).arg(numero).arg(e.text());
      return res;
    }
  }

  // every print starts by taking the user's hand-off file away
  QString pasta, passagem;
  // passagem stays empty only for a PDF written to a file the caller named; the Pdf case below
  // relies on that to skip the hand-off.
  if (destino != Destino::Pdf || opcoes.arquivoPdf.isEmpty()) {
    pasta = pastaEmail();
    if (!QDir().mkpath(pasta)) {
      res.erro = QStringLiteral("Não Pude Criar o diretório ") + pasta;
      return res;
    }
    passagem = QDir(pasta).filePath(arquivoPassagem(*p, sessao ? sessao->CodUsu : 0));
    // A file that cannot be removed stops the print, since it would go on naming an earlier PDF.
    if (QFileInfo::exists(passagem) && !QFile::remove(passagem)) {
      res.erro = QStringLiteral("Não foi possível apagar o arquivo %1; nada foi impresso.").arg(passagem);
      return res;
    }
  }

  Documento doc;
  try {
    doc = montaDocumento(dm, kind, numero, opcoes.layout, origem);
  } catch (const documents::Error& e) {
    res.erro = e.text();
    return res;
  } catch (const db::Error& e) {
    res.erro = QStringLiteral("Não foi possível ler %1 %2: %3")
                   .arg(documents::comArtigo(documents::kindOf(kind)))
                   .arg(numero)
                   .arg(e.text());
    return res;
  }
  // Set before the destination runs, so a cancelled or failed print still carries the customer's
  // name.
  res.nomeCliente = doc.dados.nomeCliente;
  report::Report& r = *doc.relatorio;
  QString erro;
  switch (destino) {
    case Destino::Visualizacao:
      // The preview receives the report unprepared; the two other destinations call prepare
      // themselves.
      if (!ui::showPreview(r, opcoes.janela, &erro)) res.erro = erro;
      break;
    case Destino::Impressora: {
      // Preparing before the dialog opens means a report that fails does so before the user has
      // chosen a printer.
      if (!r.prepare(&erro)) {
        res.erro = erro;
        break;
      }
      QPrinter printer(QPrinter::HighResolution);
      printer.setDocName(r.name);
      QPrintDialog dialogo(&printer, opcoes.janela);
      if (ui::Dialogs::exec(dialogo) != QDialog::Accepted) {
        // Cancelling leaves ok false and erro empty; cancelado is what tells it from a failure.
        res.cancelado = true;
        return res;
      }
      if (!r.document().print(printer, &erro)) res.erro = erro;
      break;
    }
    case Destino::Pdf: {
      const QString base = nomeBasePdf(*p, numero, QDateTime::currentDateTime());
      const QString arquivo = opcoes.arquivoPdf.isEmpty() ? QDir(pasta).filePath(base + QStringLiteral(".pdf"))
                                                          : opcoes.arquivoPdf;
      if (!r.prepare(&erro) || !r.document().writePdf(arquivo, &erro)) {
        res.erro = erro;
        break;
      }
      // the hand-off file names the PDF for the window that asked for it
      if (!passagem.isEmpty() && !grava(passagem, core::toWin1252(base + QStringLiteral("\r\n")), &erro)) {
        QFile::remove(arquivo);
        res.erro = erro;
        break;
      }
      res.pdf = arquivo;
      break;
    }
  }
  if (!res.erro.isEmpty()) return res;
  res.ok = true;
  res.avisos = doc.avisos();
  if (dados) *dados = doc.dados;
  return res;
}

// A missing, unreadable or unnamed file gives an empty string, the same as a blank first line.
QString primeiraLinha(const QString& arquivo) {
  QFile f(arquivo);
  if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
  return core::fromWin1252(f.readLine()).trimmed();
}

}  // namespace

// The data's warnings come first, then a single line naming all the items without a picture.
QStringList Documento::avisos() const {
  QStringList out = dados.avisos;
  if (estado && !estado->semFigura.isEmpty())
    out << QStringLiteral("Figura não encontrada ou ilegível (nem a figura padrão C:\\RepPelm\\IMAIND.JPG) para: %1.")
               .arg(estado->semFigura.join(QStringLiteral(", ")));
  return out;
}

Documento montaDocumento(data::DataModule& dm, documents::Kind kind, int numero, int layout, const Origem& origem) {
  const Catalogo* cat = origem.lista9 ? catalogoLista9(kind) : catalogo(kind);
  if (!cat)
    throw documents::Error(
        QStringLiteral("Impressão de %1 ainda não disponível nesta versão.").arg(documents::kindOf(kind).name));
  Documento d;
  d.dados = carregaDados(dm, cat->perfil(), numero, layout, origem);
  // The layout asked for may be -1, so from here on the one settled while loading the data is
  // used; the variant depends on it.
  d.layout = d.dados.layout;
  d.variante = cat->variante(d.layout, d.dados.variante);
  QString erro;
  d.relatorio = cat->cria(d.layout, d.variante, &erro);
  if (!d.relatorio) {
    // the manufacturer's TIPEND is empty: so is the variant the message names
    if (d.variante == kSemVariante) erro = QStringLiteral("Layout de relatório %1/ não existe.").arg(d.layout);
    throw documents::Error(erro);
  }
  d.relatorio->name = QStringLiteral("%1 %2").arg(cat->perfil().documento()).arg(numero);
  d.dados.liga(*d.relatorio);
  // Held by both the Documento and the installed steps: what they record while the report runs is
  // read back by avisos().
  d.estado = std::make_shared<Estado>();
  d.estado->parEmp = d.dados.parEmp;
  d.estado->numCliImp = d.dados.numCliImp;
  d.estado->numCli = d.dados.numCli;
  d.estado->codigoSeDiferente = origem.codigoSeDiferente;
  instalaPreparo(*d.relatorio, *cat->modelo(d.layout, d.variante), d.estado);
  return d;
}

Resultado imprimeDocumento(data::DataModule& dm, documents::Kind kind, int numero, Destino destino,
                           const Opcoes& opcoes) {
  return gera(dm, kind, numero, destino, opcoes);
}

Resultado imprimeDocumento(documents::Kind kind, int numero, Destino destino, const Opcoes& opcoes) {
  return gera(data::DMTab(), kind, numero, destino, opcoes);
}

QString pastaEmail() { return paths::toLocal(QStringLiteral("C:\\RepPelm\\Email")); }

// Code 7 gives ArqTra007.TXT and 1234 gives ArqTra1234.TXT; 0 stands for no user.
QString arquivoPassagem(int codUsu) {
  if (codUsu == 0) return QStringLiteral("ArqTra.TXT");
  return QStringLiteral("ArqTra%1.TXT").arg(codUsu, 3, 10, QLatin1Char('0'));
}

QString arquivoPassagem(const Perfil& perfil, int codUsu) {
  return arquivoPassagem(perfil.passagemSemUsuario ? 0 : codUsu);
}

QString nomeBasePdf(const Perfil& perfil, int numero, const QDateTime& quando) {
  return perfil.prefixoPdf + QString::number(numero) + QLatin1Char('_') + core::stamp(quando);
}

// The result keeps the path as it was configured, for showing to the user; callers pass it through
// paths::storedFolder before touching the disk.
QString pastaCopia(const Perfil& perfil, const QString& dirEmail) {
  const QString local = paths::toLocal(perfil.arquivoPastaCopia);
  QString pasta = primeiraLinha(paths::findFileNoCase(paths::folderOf(local), QFileInfo(local).fileName()));
  // a blank line or a blank folder ("..") names no folder
  if (paths::storedFolder(pasta).isEmpty()) pasta = dirEmail.trimmed();
  if (paths::storedFolder(pasta).isEmpty()) return {};
  // Either slash counts as final: "C:\Copias" gains a backslash, "C:/Copias/" stays as it is.
  if (!pasta.endsWith(QLatin1Char('\\')) && !pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('\\');
  return pasta;
}

// Control characters and those Windows forbids in file names each become an underscore: with
// prefix "PED_", number 12 and customer "A/B: Ltda" the name is "PED_12_A_B_ Ltda.pdf".
QString nomeCopia(const Perfil& perfil, int numero, const QString& nomeCliente) {
  QString nome = nomeCliente.trimmed();
  for (QChar& c : nome)
    if (c < QChar(32) || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
  return perfil.prefixoCopia + QString::number(numero) + QLatin1Char('_') + nome + QStringLiteral(".pdf");
}

Copia copiaPdf(data::DataModule& dm, documents::Kind kind, int numero, int layout,
               const std::function<bool()>& substituir) {
  Copia c;
  Opcoes o;
  o.layout = layout;
  DadosDocumento dados;
  const Resultado r = gera(dm, kind, numero, Destino::Pdf, o, &dados);
  // situacao is still its default, Falhou.
  if (!r.ok) {
    c.mensagem = r.erro;
    return c;
  }
  // Deletes the e-mail folder's PDF on every return from here on, whether or not a copy was made,
  // so the copy must be complete before the function ends.
  struct Apaga {
    QString arquivo;
    ~Apaga() { QFile::remove(arquivo); }
  } apaga{r.pdf};
  const report::DataSet* rep = dados.conjunto(conjunto::representada);
  const QString pasta = pastaCopia(*perfil(kind), rep ? rep->value(0, QStringLiteral("DIREMAIL")).toString() : QString());
  const QString local = paths::storedFolder(pasta);
  if (local.isEmpty() || !QFileInfo(local).isDir()) {
    c.situacao = Copia::Situacao::SemPasta;
    c.mensagem = QStringLiteral("COPIA NÃO REALIZADA - VERIFIQUE CONFIGURAÇÃO EM AJUSTAR!!!");
    return c;
  }
  c.arquivo = QDir(local).filePath(nomeCopia(*perfil(kind), numero, dados.nomeCliente));
  const bool existe = QFileInfo::exists(c.arquivo);
  // An empty substituir counts as a refusal, and the existing copy is kept.
  if (existe && !(substituir && substituir())) {
    c.situacao = Copia::Situacao::Mantida;
    c.mensagem = QStringLiteral("#Atenção# - Cópia não realizada.");
    return c;
  }
  QFile origem(r.pdf);
  QString erro;
  if (!origem.open(QIODevice::ReadOnly) || !grava(c.arquivo, origem.readAll(), &erro)) {
    c.situacao = Copia::Situacao::Falhou;
    // grava fills erro whenever it fails, so an empty erro means the source PDF could not be
    // opened.
    c.mensagem = erro.isEmpty() ? QStringLiteral("Não foi possível ler o PDF %1.").arg(r.pdf) : erro;
    return c;
  }
  // existe was read before the write; by now the file is there in both cases.
  c.situacao = existe ? Copia::Situacao::Substituida : Copia::Situacao::Copiada;
  c.mensagem = (existe ? QStringLiteral("Arquivo substituído com sucesso. Para: ") : perfil(kind)->mensagemCopiada) +
               pasta;
  return c;
}

}  // namespace printing
