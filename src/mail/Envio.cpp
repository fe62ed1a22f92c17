/*
 * Turns a composed mail into messages, sends them and records the ones accepted. preparaEnvio does
 * the checking and fills a Preparo, entrega sends from that alone, and registraEntregues then
 * takes the results back to the databases. Settings are judged before the message, so a user
 * without a usable account hears of that first. Sending and recording are separate steps, so a
 * failed record never undoes or repeats a send.
 */
#include "mail/Envio.h"

#include <QFileInfo>

#include "data/DataModule.h"
#include "mail/Registro.h"
#include "mail/SenhaEmail.h"
#include "mail/Situacao.h"

namespace mail {

Preparo preparaEnvio(const std::optional<ConfEmail>& conf, const Composicao& c) {
  Preparo p;
  if (!conf) {
    p.configuracao = true;
    p.erro = QStringLiteral("o email deste usuário não está configurado (botão \"Configuração\")");
    return p;
  }
  if (conf->senhaIlegivel) {
    p.configuracao = true;
    p.erro = QStringLiteral("a senha do email gravada não pôde ser lida ") + senha::ondeNaoFoiLida(true) +
             QStringLiteral(": digite-a de novo em \"Configuração\"");
    return p;
  }
  if (!enderecoValido(conf->email.trimmed())) {
    p.configuracao = true;
    p.erro = QStringLiteral("o email da configuração não é válido: \"%1\"").arg(conf->email);
    return p;
  }
  p.servidor = servidorDe(*conf);
  Mensagem base;
  base.remetente = {conf->nomeRemetente.trimmed(), conf->email.trimmed()};
  base.copia = separaEnderecos(c.copia);
  base.copiaOculta = separaEnderecos(c.copiaOculta);
  base.assunto = c.assunto;
  base.corpo = c.corpo;
  base.confirmacaoLeitura = true;
  // The whole path is kept for reading the file, and its last part is the name given to the
  // attachment.
  for (const QString& a : c.anexos) base.anexos.append({a, QFileInfo(a).fileName()});
  const QStringList para = separaEnderecos(c.para);
  if (c.umPorDestinatario) {
    for (const QString& e : para) {
      Mensagem m = base;
      m.para = {e};
      p.mensagens << m;
    }
    if (p.mensagens.isEmpty()) p.mensagens << base;  // refused below: no recipient
  } else {
    base.para = para;
    p.mensagens << base;
  }
  for (const Mensagem& m : p.mensagens)
    if (const QString e = confere(m); !e.isEmpty()) {
      p.erro = e;
      // One bad message empties the list, so a mailing with a single wrong address among fifty
      // sends none of them.
      p.mensagens.clear();
      return p;
    }
  return p;
}

QVector<Entrega> entrega(const Preparo& p) {
  QVector<Entrega> out;
  for (const Mensagem& m : p.mensagens) {
    out.append({m.para.join(QLatin1Char(';')), envia(p.servidor, m)});
    // the server's answer outlives the message box (never the password: only replies are kept)
    if (const Entrega& e = out.back(); !e.resultado.ok())
      qWarning("Email nao enviado para %s (servidor %s:%d): %s", qPrintable(e.para), qPrintable(p.servidor.host),
               p.servidor.porta, qPrintable(descreve(e.resultado)));
  }
  return out;
}

// A time-out counts as a connection failure only when the server was never reached; once
// connected, it is not put down to the settings or the network.
bool falhaDeConexao(const Resultado& r) {
  switch (r.falha) {
    case Falha::Configuracao:
    case Falha::SenhaSemCriptografia:
    case Falha::Conexao:
    case Falha::Seguranca:
      return true;
    case Falha::TempoEsgotado:
      return !r.conectou;
    default:
      return false;
  }
}

QString registraEntregues(data::DataModule& dm, const Composicao& c, const QVector<Entrega>& entregas, int codUsu,
                          std::optional<bool> paraCliente) {
  QStringList nomes;
  for (const QString& a : c.anexos) nomes << QFileInfo(a).fileName();
  const QList<int> pedidos = situacao::pedidosDosAnexos(nomes);
  QStringList falhas;
  for (const Entrega& e : entregas) {
    if (!e.resultado.ok()) continue;
    try {
      // value_or evaluates its argument first, so the customer lookup runs even when paraCliente
      // is given, and a db::Error from it is caught here too.
      situacao::marca(dm.trans(), pedidos, paraCliente.value_or(situacao::ehCliente(dm.main(), e.para)));
    } catch (const db::Error& erro) {
      falhas << QStringLiteral("situação dos pedidos: ") + erro.text();
    }
    // A try of its own, so that the mail is still logged when marking its orders failed.
    try {
      registro::grava(dm.main(), {e.para, c.assunto, c.corpo, c.anexos}, codUsu);
    } catch (const db::Error& erro) {
      falhas << QStringLiteral("registro do email: ") + erro.text();
    }
  }
  // The same database error on thirty recipients is reported as one line.
  falhas.removeDuplicates();
  return falhas.join(QLatin1Char('\n'));
}

}  // namespace mail
