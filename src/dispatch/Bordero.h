#pragma once
#include <QDateTime>
#include <QString>
#include <QVector>
#include <memory>

#include "data/DataModule.h"
#include "data/Session.h"
#include "platform/report/Report.h"
#include "tracking/Pesquisa.h"

// The borderô: the list of the orders marked for one manufacturer, in
// order-date order, with the sums of pieces and value; previewed or written
// as "BOREDERO_" + date and time digits + ".pdf" and mailed.
namespace dispatch {

inline const QString kBorderoSemEmpresa = QStringLiteral("VOCÊ DEVE FILTRAR A EMPRESA E DEPOIS ENVIAR O BORDERÔ");

// The report of these rows under the manufacturer's name.
std::unique_ptr<report::Report> bordero(QVector<tracking::LinhaPedido> linhas, const QString& representada);
// "BOREDERO_18122026083000".
QString nomeBordero(const QDateTime& quando);

// The firm's name (USUARIO of the session's firm).
QString nomeDaFirma(data::DataModule& dm, const data::Session& s);

// The borderô written into the e-mail folder and the mail that carries it:
// to the manufacturer, "BORDERÔ de " + the firm's name.
struct ErroBordero {
  QString texto;
};
struct EmailBordero {
  QString para, assunto, corpo;
  QStringList anexos;
};
EmailBordero borderoParaEmail(data::DataModule& dm, const data::Session& s, const QVector<tracking::LinhaPedido>& linhas,
                              int representada, const QDateTime& quando = QDateTime::currentDateTime());

}  // namespace dispatch
