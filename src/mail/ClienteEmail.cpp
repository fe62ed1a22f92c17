#include "mail/ClienteEmail.h"

#include <QFileInfo>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "platform/mail/Mensagem.h"

namespace mail::cliente {

QStringList argumentos(const Composicao& c, Modo m) {
  QStringList a{QStringLiteral("--utf8")};
  const QStringList para = separaEnderecos(c.para);
  if (m == Modo::Completo) {
    for (const QString& e : separaEnderecos(c.copia)) a << QStringLiteral("--cc") << e;
    for (const QString& e : separaEnderecos(c.copiaOculta)) a << QStringLiteral("--bcc") << e;
  }
  if (m == Modo::Oculto)
    for (const QString& e : para) a << QStringLiteral("--bcc") << e;
  if (!c.assunto.isEmpty()) a << QStringLiteral("--subject") << c.assunto;
  if (!c.corpo.isEmpty()) a << QStringLiteral("--body") << c.corpo;
  for (const QString& f : c.anexos)
    if (QFileInfo(f).isFile()) a << QStringLiteral("--attach") << QFileInfo(f).absoluteFilePath();
  if (m != Modo::Oculto) a << para;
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
