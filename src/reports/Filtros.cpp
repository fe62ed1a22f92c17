/*
 * Works out a window's period dates, ties filters to their lookups and codes, and checks a
 * question before its rows are gathered. A Periodo supplies the dates for empty fields, codigo and
 * setCodigo give uniform access to the separate code fields of Filtros, and consultaDe names the
 * table a code belongs to. confere needs no database and can run first; confereCodigos then
 * combines codigo and consultaDe to query the given connections. In both checks an empty string
 * means accepted.
 */
#include "reports/Filtros.h"

#include "data/Records.h"
#include "data/Tables.h"
#include "platform/db/Db.h"

namespace reports {

const QString kDataInvalida = QStringLiteral("Data Inválida");

// Only the filling on entry is switched off: padraoDias keeps its 30, so the first activation
// still gets both dates.
Periodo Periodo::pedidos(const QString& complemento) {
  Periodo p;
  p.aoEntrar = AoEntrar::Nada;
  p.fimHojeAoEntrar = false;
  p.rotuloInicio += complemento;
  p.rotuloFim += complemento;
  p.nomeBotaoInicio = QStringLiteral("BotIni");
  p.nomeBotaoFim = QStringLiteral("BotFin");
  return p;
}

// With padraoDias 30 and today 31/03/2026 the start is 01/03/2026; 0 gives today, and a negative
// number gives the invalid date that leaves the field empty.
QDate Periodo::padraoInicio(const QDate& hoje) const { return padraoDias < 0 ? QDate() : hoje.addDays(-padraoDias); }

QDate Periodo::padraoFim(const QDate& hoje) const { return padraoDias < 0 ? QDate() : hoje; }

QDate Periodo::aoEntrarInicio(const QDate& hoje) const {
  switch (aoEntrar) {
    case AoEntrar::DiasAtras: return hoje.addDays(-aoEntrarN);
    case AoEntrar::Hoje: return hoje;
    // addMonths stops at the month's last day: one month back from 31/03/2026 is 28/02/2026.
    case AoEntrar::MesesAtras: return hoje.addMonths(-aoEntrarN);
    case AoEntrar::Nada: break;
  }
  return QDate();
}

QDate Periodo::aoEntrarFim(const QDate& hoje) const { return fimHojeAoEntrar ? hoje : QDate(); }

Consulta consultaDe(Filtro f) {
  switch (f) {
    case Filtro::Representada: return {23, QStringLiteral("NOME"), QStringLiteral("REPRES")};
    case Filtro::Cliente: return {31, QStringLiteral("NOME"), QStringLiteral("CLIENTE")};
    case Filtro::Vendedor: return {9, QStringLiteral("NOME"), QStringLiteral("VENDEDOR")};
    case Filtro::Regiao: return {11, QStringLiteral("DESCRICAO"), QStringLiteral("REGIAO")};
    case Filtro::Grupo: return {17, QStringLiteral("DESCRICAO"), QStringLiteral("GRUCLI")};
    case Filtro::Classe: return {25, QStringLiteral("DESCRICAO"), QStringLiteral("CLASSE")};
    case Filtro::Colecao: return {29, QStringLiteral("DESCRICAO"), QStringLiteral("LINHA")};
    case Filtro::Produto: return {33, QStringLiteral("DESCRICAO"), QStringLiteral("PRODUTO")};
    // There is no lookup window, hence the 0, but confereCodigos still needs the table.
    case Filtro::Segmento: return {0, QStringLiteral("DESCRICAO"), QStringLiteral("SEGMENTO")};
    case Filtro::Cidade:
    case Filtro::Estado: break;
  }
  return {};
}

const QStringList& ufs() {
  // In the order of the states' full names, not of the codes, so AP comes before AM.
  static const QStringList l = {
      QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
      QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
      QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
      QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
      QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
      QStringLiteral("SE"), QStringLiteral("TO")};
  return l;
}

int Filtros::codigo(Filtro f) const {
  switch (f) {
    case Filtro::Representada: return codRep;
    case Filtro::Cliente: return codCli;
    case Filtro::Vendedor: return codVen;
    case Filtro::Regiao: return codReg;
    case Filtro::Grupo: return codGru;
    case Filtro::Segmento: return codSeg;
    case Filtro::Colecao: return codCol;
    case Filtro::Produto: return codPro;
    // Of several classes only the first is returned: 4 and 7 give 4. Code that must see them all
    // reads classes itself.
    case Filtro::Classe: return classes.isEmpty() ? 0 : classes.first();
    case Filtro::Cidade:
    case Filtro::Estado: break;
  }
  return 0;
}

void Filtros::setCodigo(Filtro f, int c) {
  switch (f) {
    case Filtro::Representada: codRep = c; break;
    case Filtro::Cliente: codCli = c; break;
    case Filtro::Vendedor: codVen = c; break;
    case Filtro::Regiao: codReg = c; break;
    case Filtro::Grupo: codGru = c; break;
    case Filtro::Segmento: codSeg = c; break;
    case Filtro::Colecao: codCol = c; break;
    case Filtro::Produto: codPro = c; break;
    case Filtro::Classe:
      classes.clear();
      // A 0 means no filter and must not enter the list, since confereCodigos looks up its classes
      // without a test for 0.
      if (c != 0) classes << c;
      break;
    case Filtro::Cidade:
    case Filtro::Estado: break;
  }
}

QString Filtros::periodoTexto() const {
  const QString formato = QStringLiteral("dd/MM/yyyy");
  return inicio.toString(formato) + QStringLiteral(" A ") + fim.toString(formato);
}

QString confere(const Periodo& p, const Filtros& f) {
  if (!p.presente) return QString();
  // Equal dates pass, as a period of one day.
  if (!f.inicio.isValid() || !f.fim.isValid() || f.inicio > f.fim) return p.mensagemInvalida;
  return QString();
}

QString confereCodigos(db::Connection& main, db::Connection& trans, const Filtros& f) {
  data::Records rMain(main), rTrans(trans);
  auto existe = [&](const QString& tabela, int codigo) {
    const data::TableDef& t = data::tableDef(tabela);
    // The table's definition tells which of the two databases holds it, so the code is queried
    // there.
    data::Records& r = t.db == data::DbKind::Trans ? rTrans : rMain;
    return r.exists(tabela, data::Where().andEq("CODIGO", codigo));
  };
  // Classe is left out because codigo would give only its first; the loop below takes the whole
  // list.
  for (Filtro fil : {Filtro::Representada, Filtro::Cliente, Filtro::Vendedor, Filtro::Regiao, Filtro::Grupo,
                     Filtro::Segmento, Filtro::Colecao}) {
    const int c = f.codigo(fil);
    if (c != 0 && !existe(consultaDe(fil).tabela, c)) return QStringLiteral("Registro Inexiste");
  }
  for (int c : f.classes)
    if (!existe(QStringLiteral("CLASSE"), c)) return QStringLiteral("Registro Inexiste");
  return QString();
}

}  // namespace reports
