/*
 * Rebuilds the selection marks of the active customers from a segment's membership, then reads the
 * marked ones back and sorts them into mailable and not. Membership comes from the transfer
 * connection, while marks and addresses live in the main one.
 */
#include "mail/Segmento.h"

#include <QSet>

#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/mail/Mensagem.h"

namespace mail::segmento {

namespace {

// Active customers: neither deactivated nor prospective.
data::Where ativos() {
  data::Where w;
  w.add("SITUACAO", data::Where::Op::Ne, 1).add("SITUACAO", data::Where::Op::Ne, 3);
  return w;
}

}  // namespace

Destinatarios prepara(data::DataModule& dm, int codSeg) {
  QVariantList membros;
  for (const data::Row& r : data::Records(dm.trans()).list("SEGCLI", data::Where::eq("CODSEG", codSeg)))
    membros << r.toInt("CODCLI");

  db::Transaction t(dm.main());
  data::Records cli(dm.main());
  // Clearing first drops marks left by an earlier segment; with no members everyone active stays
  // unmarked and both lists return empty.
  cli.update("CLIENTE", ativos(), {{"SELECIONADO", 0}});
  // IN lists kept short for the database
  for (qsizetype i = 0; i < membros.size(); i += 500) {
    // 1200 members go as 500, 500 and 200. The active filter is repeated because a segment may
    // list inactive customers.
    data::Where w = ativos();
    w.in("CODIGO", membros.mid(i, 500));
    cli.update("CLIENTE", w, {{"SELECIONADO", 1}});
  }
  t.commit();

  Destinatarios d;
  QSet<QString> vistos;
  data::Where marcados = ativos();
  marcados.andEq("SELECIONADO", 1);
  for (const data::Row& r : cli.list("CLIENTE", marcados, {QStringLiteral("NOME"), QStringLiteral("CODIGO")})) {
    const QString email = r.toText("EMAIL").trimmed().toLower();
    const QString nome = r.toText("NOME");
    if (email.isEmpty() || email == QStringLiteral("..") || email == QStringLiteral(".") || !enderecoValido(email)) {
      d.semEndereco << nome;
      continue;
    }
    // The first customer in name order keeps a shared address; later ones enter neither list.
    if (vistos.contains(email)) continue;
    vistos.insert(email);
    d.comEndereco.append({r.toInt("CODIGO"), nome, email});
  }
  return d;
}

}  // namespace mail::segmento
