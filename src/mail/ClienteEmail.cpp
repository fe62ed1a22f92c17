#include "mail/ClienteEmail.h"

#include <QFileInfo>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include "platform/mail/Mensagem.h"

namespace mail::cliente {

namespace {

// Each address whole inside the URI: its "?", "&", "," and "=" encoded, so
// that an address can neither add a header nor become an argument.
QByteArray enderecos(const QStringList& lista) {
  QByteArrayList partes;
  for (const QString& e : lista) partes << QUrl::toPercentEncoding(e, "@");
  return partes.join(',');
}

}  // namespace

QString uri(const Composicao& c, Modo m) {
  const QStringList para = separaEnderecos(c.para);
  QByteArray u = "mailto:";
  if (m != Modo::Oculto) u += enderecos(para);
  QByteArrayList campos;
  if (m == Modo::Completo) {
    if (const QStringList cc = separaEnderecos(c.copia); !cc.isEmpty()) campos << "cc=" + enderecos(cc);
    if (const QStringList bcc = separaEnderecos(c.copiaOculta); !bcc.isEmpty()) campos << "bcc=" + enderecos(bcc);
  }
  if (m == Modo::Oculto && !para.isEmpty()) campos << "bcc=" + enderecos(para);
  if (!campos.isEmpty()) u += '?' + campos.join('&');
  return QString::fromLatin1(u);
}

QStringList argumentos(const Composicao& c, Modo m) {
  QStringList a{QStringLiteral("--utf8")};
  if (!c.assunto.isEmpty()) a << QStringLiteral("--subject") << c.assunto;
  if (!c.corpo.isEmpty()) a << QStringLiteral("--body") << c.corpo;
  for (const QString& f : c.anexos)
    if (QFileInfo(f).isFile()) a << QStringLiteral("--attach") << QFileInfo(f).absoluteFilePath();
  // the recipients last, as one argument: nothing typed in an address is
  // ever read as an option or a file
  a << uri(c, m);
  return a;
}

bool entrega(const Composicao& c, Modo m, QString* erro) {
  // parented to the application: a client that keeps xdg-email waiting
  // while its window is open must not be killed with this call
  auto* p = new QProcess(QCoreApplication::instance());
  p->setProgram(QStringLiteral("xdg-email"));
  p->setArguments(argumentos(c, m));
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  p->start();
  if (!p->waitForStarted(10000)) {
    if (erro) *erro = QStringLiteral("o programa xdg-email não foi encontrado");
    delete p;
    return false;
  }
  // the window repaints meanwhile; a client still open after the wait took the mail
  QEventLoop espera;
  QTimer::singleShot(10000, &espera, &QEventLoop::quit);
  QObject::connect(p, &QProcess::finished, &espera, &QEventLoop::quit);
  if (p->state() != QProcess::NotRunning) espera.exec(QEventLoop::ExcludeUserInputEvents);
  if (p->state() != QProcess::NotRunning) {
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    return true;
  }
  const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
  if (!ok && erro)
    *erro = p->exitCode() == 3 ? QStringLiteral("não há programa de email padrão configurado")
                               : QStringLiteral("o programa de email padrão não abriu a mensagem (código %1)")
                                     .arg(p->exitCode());
  delete p;
  return ok;
}

}  // namespace mail::cliente
