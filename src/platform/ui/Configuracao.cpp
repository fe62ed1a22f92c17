#include "platform/ui/Configuracao.h"

#include <QApplication>
#include <QMutex>
#include <QSet>
#include <QThread>

#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

namespace ui {

qint64 numeroConfigurado(const QString& chave, qint64 padrao, qint64 minimo, qint64 maximo) {
  const QVariant guardado = shell::Settings::value(chave);
  if (!guardado.isValid()) return padrao;
  const QString texto = guardado.toString().trimmed();
  bool ok = false;
  const qint64 n = texto.toLongLong(&ok);
  if (ok && n >= minimo && n <= maximo) return n;
  // read at every connection and every poll: said once, not at each
  static QMutex trava;
  static QSet<QString> ditos;
  const QString aviso = QStringLiteral("O valor \"%1\" de %2 no reppelm.ini não é um número inteiro de %3 a %4: "
                                       "vale o padrão, %5. Corrija-o no reppelm.ini.")
                            .arg(texto, chave)
                            .arg(minimo)
                            .arg(maximo)
                            .arg(padrao);
  {
    QMutexLocker l(&trava);
    if (ditos.contains(chave + QLatin1Char('=') + texto)) return padrao;
    ditos.insert(chave + QLatin1Char('=') + texto);
  }
  qWarning("%s", qPrintable(aviso));
  // a program without windows (a workstation's tool) has only the log
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) &&
      QThread::currentThread() == QCoreApplication::instance()->thread())
    Dialogs::messageBox(aviso, Icon::Warning);
  return padrao;
}

}  // namespace ui
