#pragma once
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
}

// What the list and report windows ask before a run: a period and the
// filters they declare. Widget-free: the gathering routines take it as it is.
namespace reports {

extern const QString kDataInvalida;  // "Data Inválida"

// The period of a window, with the variants the windows differ in.
struct Periodo {
  // What an empty start field gets when it is entered.
  enum class AoEntrar { DiasAtras, Hoje, MesesAtras, Nada };
  bool presente = true;
  // The period set at the first activation: today - padraoDias to today;
  // -1 leaves the fields empty.
  int padraoDias = 30;
  AoEntrar aoEntrar = AoEntrar::DiasAtras;
  int aoEntrarN = 30;  // days or months back
  // An empty end field gets today on entering it.
  bool fimHojeAoEntrar = true;
  bool calendario = true;
  QString mensagemInvalida = kDataInvalida;
  QString rotuloInicio = QStringLiteral("Data inicial");
  QString rotuloFim = QStringLiteral("Data final");
  // The date fields' names ("DatPedIni"/"DatPedFin", "DatIni"/"DatFin").
  QString nomeInicio = QStringLiteral("DatPedIni");
  QString nomeFim = QStringLiteral("DatPedFin");
  QString nomeBotaoInicio = QStringLiteral("SpeedButton23");
  QString nomeBotaoFim = QStringLiteral("SpeedButton8");

  // The order lists' period: no dates filled on entry, "F2" buttons BotIni
  // and BotFin, the labels ending in complemento.
  static Periodo pedidos(const QString& complemento = QString());

  // The first activation's dates (invalid: left empty).
  QDate padraoInicio(const QDate& hoje) const;
  QDate padraoFim(const QDate& hoje) const;
  // What an empty start field gets on entry (invalid: stays empty).
  QDate aoEntrarInicio(const QDate& hoje) const;
  QDate aoEntrarFim(const QDate& hoje) const;
};

// The filters a window can declare, each with its lookup.
enum class Filtro { Representada, Cliente, Vendedor, Regiao, Grupo, Segmento, Classe, Colecao, Produto, Cidade, Estado };

// The lookup that picks a filter's row and the field its caption comes from
// (0 for the filters picked in the window itself: segment, cities, state).
struct Consulta {
  int janela = 0;
  QString campoNome;
  QString tabela;  // where a code is looked up
};
Consulta consultaDe(Filtro f);

// The 27 state codes in the order the state box lists them.
const QStringList& ufs();

// One run's question.
struct Filtros {
  QDate inicio, fim;
  int codRep = 0, codCli = 0, codVen = 0, codReg = 0, codGru = 0, codSeg = 0, codCol = 0, codPro = 0;
  QList<int> classes;
  QStringList cidades;
  QString uf;
  // Whether the salesperson lookup lists inactive salespeople too.
  bool vendedoresInativos = false;
  // The window's own options, by name.
  QVariantMap opcoes;
  // The key values of the rows marked in the window's grid, in its order.
  QList<qint64> marcados;
  // The outputs the run was asked for (Saida values): a routine whose
  // workbook lists more than its report reads it.
  int saidas = 0;
  // The captions the filters showed ("SEM FILTRO" when none), for the
  // printed title and the workbook's title rows.
  QMap<Filtro, QString> legendas;

  int codigo(Filtro f) const;
  void setCodigo(Filtro f, int codigo);
  // "01/03/2026 A 31/03/2026"
  QString periodoTexto() const;
  QVariant opcao(const QString& nome) const { return opcoes.value(nome); }
};

// The period's refusal: mensagemInvalida when a date is missing, impossible
// or the start is after the end; empty when the period is good.
QString confere(const Periodo& p, const Filtros& f);

// The first chosen code that does not exist in its table, with the lookup's
// message ("Registro Inexiste"); empty when all exist. Reads the name tables
// once each, on the given connections (main, transfer).
QString confereCodigos(db::Connection& main, db::Connection& trans, const Filtros& f);

}  // namespace reports
