/*
 * Turns a Mensagem into the bytes sent over SMTP. monta() first runs confere(), which stops at the
 * first problem, then writes the header lines, the text in base64 and, when there are attachments,
 * a multipart/mixed body around them all. The helpers in the unnamed namespace rely on confere()
 * having passed: by then addresses are ASCII, and the sender's name, the subject and the
 * attachment names hold no line break. The hidden copy gets no header line; destinatarios() hands
 * it to the envelope.
 */
#include "platform/mail/Mensagem.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUuid>

namespace mail {

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// A line break inside a header value would start a header line of its own. NUL counts as a break
// here.
bool temQuebra(const QString& s) {
  return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

// Printable ASCII and tab pass, and so does empty text. "é", DEL (127) and line breaks do not,
// which sends the value down the encoded path.
bool ascii(const QString& s) {
  for (QChar c : s)
    if (c.unicode() > 126 || (c.unicode() < 32 && c != QLatin1Char('\t'))) return false;
  return true;
}

// base64 in lines of 76 characters.
QByteArray base64Linhas(const QByteArray& dados) {
  const QByteArray b = dados.toBase64();
  QByteArray out;
  // 58 bytes give 80 base64 characters, in lines of 76 and 4: 80 + 2 + 2 = 84 bytes, just what is
  // reserved.
  out.reserve(b.size() + b.size() / 76 * 2 + 2);
  // The last line ends in CR LF too, so a boundary can follow directly. Empty input gives no line
  // at all.
  for (qsizetype i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + kCrLf;
  return out;
}

// "Nome" <email>, the name encoded when it is not plain ASCII.
QByteArray enderecoComNome(const Endereco& e) {
  const QByteArray email = e.email.trimmed().toLatin1();
  const QString nome = e.nome.trimmed();
  if (nome.isEmpty()) return email;
  QByteArray n;
  if (ascii(nome)) {
    QString q = nome;
    // Backslashes go first: done second, the ones just put before the quotes would be doubled as
    // well.
    q.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    n = '"' + q.toLatin1() + '"';
  } else {
    // Left without quotes, because mail readers do not decode an encoded word inside a quoted
    // string.
    n = codificaCabecalho(nome);
  }
  return n + " <" + email + '>';
}

QByteArray listaDeEnderecos(const QStringList& lista) {
  QByteArray out;
  for (const QString& e : lista) {
    // The leading blank marks a folded line, so the list stays one header with one address on each
    // line.
    if (!out.isEmpty()) out += ",\r\n ";
    out += e.toLatin1();
  }
  return out;
}

// RFC 2231: the file name in UTF-8, percent-encoded, in continuations short
// enough for a header line.
QByteArray nomeRfc2231(const QByteArray& param, const QString& nome) {
  const QByteArray codificado = nome.toUtf8().toPercentEncoding(QByteArrayLiteral("!#$&+-.^_`|~"));
  QList<QByteArray> partes;
  for (qsizetype i = 0; i < codificado.size();) {
    qsizetype n = std::min<qsizetype>(60, codificado.size() - i);
    // never split a %XX
    if (i + n < codificado.size()) {
      // The cut may fall after "%" or after "%X"; it then moves back to before the "%". For "a"
      // and ten "é" (61 characters encoded) the cut at 60 falls inside "%A9", so the parts are 58
      // and 3 long.
      if (codificado.at(i + n - 1) == '%') n -= 1;
      else if (n >= 2 && codificado.at(i + n - 2) == '%') n -= 2;
    }
    partes << codificado.mid(i, n);
    i += n;
  }
  if (partes.size() == 1) return param + "*=UTF-8''" + partes.front();
  QByteArray out;
  for (int i = 0; i < partes.size(); ++i) {
    if (i) out += ";\r\n ";
    // Only part 0 names the charset. The star after the number says that the part is
    // percent-encoded: filename*0*=UTF-8''..., then filename*1*=...
    out += param + '*' + QByteArray::number(i) + '*' + '=' + (i == 0 ? QByteArrayLiteral("UTF-8''") : QByteArray()) +
           partes[i];
  }
  return out;
}

QByteArray aspas(const QString& s) {
  QString q = s;
  q.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return '"' + q.toLatin1() + '"';
}

// The C locale keeps day and month names in English, as mail dates require. The sign is written
// apart from the absolute value: -210 minutes becomes "-0330".
QByteArray data(const QDateTime& agora) {
  const int offset = agora.offsetFromUtc() / 60;
  const int a = std::abs(offset);
  return QLocale::c().toString(agora, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() + ' ' +
         (offset < 0 ? '-' : '+') + QByteArray::number(a / 60).rightJustified(2, '0') +
         QByteArray::number(a % 60).rightJustified(2, '0');
}

// confere() and monta() both take the name from here, so the name checked is the name sent.
QString nomeDoAnexo(const Anexo& a) { return a.nome.isEmpty() ? QFileInfo(a.caminho).fileName() : a.nome; }

}  // namespace

// Malformed entries and duplicates are kept: confere() refuses the first, destinatarios() drops
// the second.
QStringList separaEnderecos(const QString& campo) {
  QStringList out;
  for (const QString& parte : campo.split(QRegularExpression(QStringLiteral("[;,]")))) {
    const QString e = parte.trimmed().toLower();
    if (!e.isEmpty()) out << e;
  }
  return out;
}

// Only ASCII matches, so the later toLatin1() calls lose nothing. The domain needs at least one
// dot: "ana@servidor" is refused.
bool enderecoValido(const QString& email) {
  static const QRegularExpression re(QStringLiteral(
      "^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
      "@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
  return email.size() <= 254 && re.match(email).hasMatch();
}

QByteArray codificaCabecalho(const QString& valor) {
  if (ascii(valor)) return valor.toLatin1();
  // encoded words of at most 45 bytes (75 characters), never splitting a character
  QByteArray out;
  QByteArray pedaco;
  // Closes the current encoded word. Later words start on a folded line; readers drop the white
  // space between adjacent encoded words, so the text joins up again.
  auto fecha = [&] {
    if (pedaco.isEmpty()) return;
    if (!out.isEmpty()) out += "\r\n ";
    out += "=?UTF-8?B?" + pedaco.toBase64() + "?=";
    pedaco.clear();
  };
  for (qsizetype i = 0; i < valor.size(); ++i) {
    // A surrogate pair is taken whole, since half of one has no UTF-8 form.
    qsizetype n = valor.at(i).isHighSurrogate() && i + 1 < valor.size() ? 2 : 1;
    const QByteArray c = valor.mid(i, n).toUtf8();
    // The word is closed before the character that would overflow it: with 44 bytes held, a
    // two-byte "é" starts the next word.
    if (pedaco.size() + c.size() > 45) fecha();
    pedaco += c;
    i += n - 1;
  }
  fecha();
  return out;
}

// Addresses are not trimmed here, so a blank around one refuses the message. The body is not
// checked, as base64 can carry any text.
QString confere(const Mensagem& m) {
  if (temQuebra(m.remetente.nome)) return QStringLiteral("o nome do remetente não pode ter quebra de linha");
  if (!enderecoValido(m.remetente.email))
    return QStringLiteral("o endereço do remetente não é válido: \"%1\"").arg(m.remetente.email);
  if (temQuebra(m.assunto)) return QStringLiteral("o assunto não pode ter quebra de linha");
  if (m.para.isEmpty() && m.copia.isEmpty() && m.copiaOculta.isEmpty())
    return QStringLiteral("não há destinatário");
  for (const QStringList* lista : {&m.para, &m.copia, &m.copiaOculta})
    for (const QString& e : *lista)
      if (!enderecoValido(e)) return QStringLiteral("endereço inválido: \"%1\"").arg(e);
  for (const Anexo& a : m.anexos) {
    const QString nome = nomeDoAnexo(a);
    if (temQuebra(nome) || nome.isEmpty()) return QStringLiteral("nome de anexo inválido: \"%1\"").arg(a.caminho);
    const QFileInfo f(a.caminho);
    if (!f.isFile()) return QStringLiteral("anexo não encontrado: %1").arg(a.caminho);
    if (!f.isReadable()) return QStringLiteral("não foi possível ler o anexo: %1").arg(a.caminho);
  }
  return {};
}

// Order is to, copy, hidden copy. Case is ignored and the first spelling is kept, so an address in
// both "to" and "copy" gets the message once.
QStringList destinatarios(const Mensagem& m) {
  QStringList out;
  for (const QStringList* lista : {&m.para, &m.copia, &m.copiaOculta})
    for (const QString& e : *lista)
      if (!out.contains(e, Qt::CaseInsensitive)) out << e;
  return out;
}

QByteArray monta(const Mensagem& m, QString* erro) {
  if (const QString e = confere(m); !e.isEmpty()) {
    if (erro) *erro = e;
    return {};
  }
  QByteArray cab;
  cab += "Date: " + data(QDateTime::currentDateTime()) + kCrLf;
  cab += "From: " + enderecoComNome(m.remetente) + kCrLf;
  if (!m.para.isEmpty()) cab += "To: " + listaDeEnderecos(m.para) + kCrLf;
  if (!m.copia.isEmpty()) cab += "Cc: " + listaDeEnderecos(m.copia) + kCrLf;
  cab += "Subject: " + codificaCabecalho(m.assunto) + kCrLf;
  const QByteArray id = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
  const QString dominio = m.remetente.email.section(QLatin1Char('@'), 1);
  cab += "Message-ID: <" + id + '@' + dominio.toLatin1() + '>' + kCrLf;
  if (m.confirmacaoLeitura) cab += "Disposition-Notification-To: " + m.remetente.email.toLatin1() + kCrLf;
  cab += "MIME-Version: 1.0" + kCrLf;

  QString corpo = m.corpo;
  // The order matters: replacing lone CR first would turn each CR LF into two breaks. "a\r\nb\rc"
  // becomes "a\nb\nc" and then gets CR LF throughout.
  corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  corpo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  // Begins with its own content headers, so the same block can end the main header of a plain
  // message or be the first part of a multipart one.
  const QByteArray texto = "Content-Type: text/plain; charset=UTF-8" + kCrLf +
                           "Content-Transfer-Encoding: base64" + kCrLf + kCrLf + base64Linhas(corpo.toUtf8());
  if (m.anexos.isEmpty()) return cab + texto;

  // "_" is not in the base64 alphabet, so no encoded line can be mistaken for the boundary. The
  // "=" in it is why the header puts it in quotes.
  const QByteArray fronteira = "=_RepPelm_" + QUuid::createUuid().toByteArray(QUuid::Id128);
  QByteArray out = cab + "Content-Type: multipart/mixed; boundary=\"" + fronteira + '"' + kCrLf + kCrLf;
  out += "--" + fronteira + kCrLf + texto;
  QMimeDatabase tipos;
  for (const Anexo& a : m.anexos) {
    QFile f(a.caminho);
    // confere() saw the file earlier, but it may have gone since. What was built so far is
    // dropped, not returned in part.
    if (!f.open(QIODevice::ReadOnly)) {
      if (erro) *erro = QStringLiteral("não foi possível ler o anexo: %1").arg(a.caminho);
      return {};
    }
    const QString nome = nomeDoAnexo(a);
    // The type comes from the extension of the name the recipient sees; the file's content is not
    // read for it.
    const QByteArray tipo = tipos.mimeTypeForFile(nome, QMimeDatabase::MatchExtension).name().toLatin1();
    out += "--" + fronteira + kCrLf;
    if (ascii(nome)) {
      out += "Content-Type: " + tipo + "; name=" + aspas(nome) + kCrLf;
      out += "Content-Disposition: attachment; filename=" + aspas(nome) + kCrLf;
    } else {
      out += "Content-Type: " + tipo + ";\r\n " + nomeRfc2231("name", nome) + kCrLf;
      out += "Content-Disposition: attachment;\r\n " + nomeRfc2231("filename", nome) + kCrLf;
    }
    out += "Content-Transfer-Encoding: base64" + kCrLf + kCrLf + base64Linhas(f.readAll());
  }
  // The trailing "--" marks the end of the last part.
  out += "--" + fronteira + "--" + kCrLf;
  if (erro) erro->clear();
  return out;
}

}  // namespace mail
