/*
 * Carries order packets out and in: packs orders and sends them to the FTP server or the cloud
 * folder, or fetches archives into one working folder, unpacks and imports them. Both receives
 * pass each archive through tomaArquivo, whose result or exception decides whether the origin is
 * deleted, kept or the archive set aside. They and reprocessa share the working folder and empty
 * it on starting, so two of them must not overlap. What happened to each archive gathers in a
 * Recebimento.
 */
#include "exchange/Intercambio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/InstallFiles.h"
#include "platform/paths/Paths.h"
#include "platform/ui/Dialogs.h"

namespace exchange::intercambio {

QString pastaNuvem() {
  const auto arq = data::readArqDir(QDir::currentPath());
  if (!arq) return {};
  // cleanPath leaves no trailing slash, which enviaPelaNuvem needs: it takes the parent of this
  // path to be the cloud folder.
  return QDir::cleanPath(paths::toLocal(arq->cloudUpdateFolder() + QStringLiteral("\\PEDIDOS")));
}

namespace {

// Copies a file into a folder under its name, replacing one there; written
// beside the final name first so nobody takes half a copy.
bool copiaPara(const QString& arquivo, const QString& pasta) {
  const QString destino = QDir(pasta).filePath(QFileInfo(arquivo).fileName());
  const QString parcial = destino + QStringLiteral(".parcial");
  // QFile::copy refuses to overwrite, so a partial copy left by an interrupted run would make each
  // later copy of this file fail.
  QFile::remove(parcial);
  if (!QFile::copy(arquivo, parcial)) return false;
  // QFile::rename does not replace an existing file either, so the old one goes first, and only
  // once the new copy is complete.
  QFile::remove(destino);
  return QFile::rename(parcial, destino);
}

void recusas(const pacote::Pacote& p) {
  for (const QString& r : p.recusas) ui::Dialogs::mensagem(r);
}

QString pastaTrabalho() { return pacote::criaPasta(pacote::kPastaTrabalho); }

}  // namespace

pacote::Pacote enviaPorFtp(data::DataModule& dm, const ftp::Servidor& s, const QList<int>& pedidos,
                           const EmFundo& emFundo) {
  pacote::Pacote p = pacote::geraPacotePedidos(dm, pedidos);
  recusas(p);
  if (p.pedidos.isEmpty()) return p;
  // A failure inside emFundo is kept here and thrown again after it returns, so no exception has
  // to pass through the busy bar.
  std::optional<Falha> falha;
  emFundo([&] {
    try {
      ftp::envia(s, pacote::kPastaServidor, p.arquivo, QFileInfo(p.arquivo).fileName());
    } catch (const Falha& f) {
      falha = f;
    }
  });
  if (falha) throw Falha(falha->text() + QStringLiteral("\nNenhum pedido foi marcado como enviado."));
  // Marks p.pedidos, not the list asked for: if 10, 11 and 12 were asked and 11 was refused, only
  // 10 and 12 are marked.
  pacote::marcaEnviados(dm, p.pedidos);
  return p;
}

pacote::Pacote enviaPelaNuvem(data::DataModule& dm, const QString& pastaPedidos, const QList<int>& pedidos) {
  // For "C:/Nuvem/PEDIDOS" this is "C:/Nuvem". It is checked because mkpath below creates missing
  // parents too, and would otherwise make up a cloud folder that nothing synchronises.
  const QString caminho = QFileInfo(pastaPedidos).absolutePath();
  if (pastaPedidos.isEmpty() || !QFileInfo(caminho).isDir())
    throw Falha(QStringLiteral("Não existe o caminhoa para o Aplicativo das nuvens!!! - PASTA PEDIDOS"));
  pacote::Pacote p = pacote::geraPacotePedidos(dm, pedidos, {.aceitaCpf = true, .valDesZero = true});
  recusas(p);
  if (p.pedidos.isEmpty()) return p;
  if (!QDir().mkpath(pastaPedidos) || !copiaPara(p.arquivo, pastaPedidos))
    throw Falha(QStringLiteral("Erro ao copiar  para ") + pastaPedidos +
                QStringLiteral("\nNenhum pedido foi marcado como enviado."));
  pacote::marcaEnviados(dm, p.pedidos);
  return p;
}

namespace {

// Unpacks, keeps a copy and imports one archive of the working folder.
// Returns whether it may leave its origin.
bool tomaArquivo(data::DataModule& dm, const QString& arquivo, const QString& copias, importa::Variante v,
                 Recebimento& r) {
  const QString sufixo = pacote::extraiPacotePedidos(arquivo);
  // Copied after unpacking and before importing: an archive that does not unpack leaves no copy,
  // while one whose import stops with a Falha keeps its copy for reprocessa.
  copiaPara(arquivo, copias);
  importa::Resultado res;
  try {
    res = importa::importaPacote(dm, QFileInfo(arquivo).absolutePath(), sufixo, v);
  } catch (const Recusa&) {
    // kept among the refused, not among the packets to take up again
    QFile::remove(QDir(copias).filePath(QFileInfo(arquivo).fileName()));
    throw;
  }
  r.importados << res.importados;
  r.relatorio << res.relatorio;
  if (res.incompleto) r.naoProcessados << QFileInfo(arquivo).fileName() + QStringLiteral(": pedido recusado");
  // Orders already imported stay imported even when this is false; the archive then simply remains
  // at its origin and is met again at the next receive.
  return !res.incompleto && !res.repetido;
}

// A packet refused for what it holds: moved out of the working folder into
// the refused ones, and the user told why and where it went. False when it
// could not be moved: its origin then keeps it.
bool poeDeLado(const QString& local, const QString& nome, const Recusa& e, Recebimento& r) {
  const QString destino = arquivo::poeDeLado(local);
  // the archive's own refusal names it already
  QString porque = e.text();
  const QString proprio = QStringLiteral("O arquivo ") + nome + QStringLiteral(" foi recusado: ");
  // Without this cut the message box would say twice that the same file was refused. The list
  // entry is built before the full stop is added.
  if (porque.startsWith(proprio)) porque = porque.mid(proprio.size());
  r.recusados << nome + QStringLiteral(": ") + porque;
  if (!porque.endsWith(QLatin1Char('.'))) porque += QLatin1Char('.');
  ui::Dialogs::messageBox(QStringLiteral("O pacote ") + nome + QStringLiteral(" foi recusado: ") + porque +
                              arquivo::avisoDeLado(destino),
                          ui::Icon::Warning);
  return !destino.isEmpty();
}

}  // namespace

QString recebimentoIncompleto(int importados, const QStringList& partes) {
  // The number is filled in before the free text, so a percent sign inside partes is never taken
  // for a placeholder.
  return QStringLiteral("RECEBIMENTO INCOMPLETO: %1 PEDIDO(S) IMPORTADO(S), %2 - VEJA AS MENSAGENS ANTERIORES")
      .arg(importados)
      .arg(partes.join(QStringLiteral(", ")));
}

Recebimento recebeDoFtp(data::DataModule& dm, const ftp::Servidor& s, const EmFundo& emFundo) {
  const QString pasta = pastaTrabalho();
  const QString copias = pacote::criaPasta(pacote::kPastaCopias);
  pacote::esvaziaPasta(pasta);
  Recebimento r;
  QStringList nomes;
  std::optional<Falha> falha;
  emFundo([&] {
    try {
      nomes = ftp::lista(s, pacote::kPastaServidor);
    } catch (const Falha& f) {
      falha = f;
    }
  });
  if (falha) throw *falha;
  for (const QString& nome : nomes) {
    // The name comes from the server and is joined to the local folder, so one that is not a plain
    // file name could lead outside it. Skipped names do not set achou.
    if (pacote::sufixoDe(nome).isEmpty() || !paths::isSafeFileName(nome)) continue;
    r.achou = true;
    const QString local = QDir(pasta).filePath(nome);
    try {
      emFundo([&] {
        try {
          ftp::baixa(s, pacote::kPastaServidor, nome, local);
        } catch (const Falha& f) {
          falha = f;
        }
      });
      // The exchange clears falha as it throws; otherwise this archive's failure would be reported
      // again for the next one. The throw lands in the Falha handler below, and the loop goes on.
      if (falha) throw *std::exchange(falha, std::nullopt);
      // Runs outside emFundo because the import may ask the user questions through ui::Dialogs.
      if (tomaArquivo(dm, local, copias, importa::Variante::Ftp, r)) {
        emFundo([&] {
          try {
            ftp::apaga(s, pacote::kPastaServidor, nome);
          } catch (const Falha& f) {
            falha = f;
          }
        });
        // The orders are already in the database here; a failed delete only lists the archive as
        // not processed.
        if (falha) throw *std::exchange(falha, std::nullopt);
      }
    } catch (const Recusa& e) {
      if (!poeDeLado(local, nome, e, r)) continue;
      emFundo([&] {
        try {
          ftp::apaga(s, pacote::kPastaServidor, nome);
        } catch (const Falha& f) {
          falha = f;
        }
      });
      if (falha)
        r.naoProcessados << nome + QStringLiteral(": ") + std::exchange(falha, std::nullopt)->text();
    } catch (const Falha& f) {
      r.naoProcessados << nome + QStringLiteral(": ") + f.text();
    }
  }
  return r;
}

Recebimento recebeDaNuvem(data::DataModule& dm, const QString& pastaPedidos) {
  const QString pasta = pastaTrabalho();
  const QString copias = pacote::criaPasta(pacote::kPastaCopias);
  pacote::esvaziaPasta(pasta);
  Recebimento r;
  if (pastaPedidos.isEmpty()) return r;
  for (const QFileInfo& f : QDir(pastaPedidos).entryInfoList(QDir::Files, QDir::Name)) {
    const QString destino = QDir(pasta).filePath(f.fileName());
    if (QFileInfo::exists(destino) || !QFile::copy(f.absoluteFilePath(), destino))
      ui::Dialogs::messageBox(QStringLiteral("Erro ao copiar  para ") + destino, ui::Icon::Warning);
  }
  // The list is taken once, before the first archive is unpacked, so files that appear in the
  // folder during the loop are not visited.
  for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files, QDir::Name)) {
    if (!f.fileName().endsWith(QLatin1String(".rar"))) continue;
    r.achou = true;
    try {
      // Deletes the cloud's file, not the working copy; a Falha skips this and leaves it there for
      // the next receive.
      if (tomaArquivo(dm, f.absoluteFilePath(), copias, importa::Variante::Nuvem, r))
        QFile::remove(QDir(pastaPedidos).filePath(f.fileName()));
    } catch (const Recusa& e) {
      if (poeDeLado(f.absoluteFilePath(), f.fileName(), e, r)) QFile::remove(QDir(pastaPedidos).filePath(f.fileName()));
    } catch (const Falha& e) {
      r.naoProcessados << f.fileName() + QStringLiteral(": ") + e.text();
    }
  }
  pacote::esvaziaPasta(pasta);
  return r;
}

importa::Resultado reprocessa(data::DataModule& dm, const QString& arquivo, importa::Variante variante) {
  const QString pasta = pastaTrabalho();
  pacote::esvaziaPasta(pasta);
  // The archive must lie outside the working folder, which has just been emptied. Nothing is
  // caught here: refusals and failures go to the caller, and the given archive stays where it is.
  if (!copiaPara(arquivo, pasta)) throw Falha(QStringLiteral("Não foi possível copiar ") + arquivo);
  const QString local = QDir(pasta).filePath(QFileInfo(arquivo).fileName());
  return importa::importaPacote(dm, pasta, pacote::extraiPacotePedidos(local), variante);
}

}  // namespace exchange::intercambio
