/*
 * Fits a report to its data and to the company settings, in two stages. The first runs once before
 * the report is prepared: bits in the model choose which steps set texts, hide objects, change
 * formats or move columns. The second runs as bands print and rewrites the few objects that follow
 * the current item or class. Both stages share one Estado, which holds the settings text, the
 * customer numbers and the pictures already read, and one set of object pointers that the first
 * stage finds for the second.
 */
#include "printing/Preparo.h"

#include <QFileInfo>
#include <limits>

#include "documents/DocumentTables.h"
#include "platform/core/Text.h"
#include "printing/DadosDocumento.h"
#include "printing/Familias.h"
#include "registry/productlookup/Figuras.h"

namespace printing {

using namespace report;

using namespace curto;

namespace {

// A setting is on only when its character is exactly '1'; any other character counts as off.
bool em(const QString& parEmp, int posicao) { return documents::settingAt(parEmp, posicao) == QLatin1Char('1'); }

const DataSet* dados(const Report& r, const QString& conjunto) { return r.dataSet(conjunto); }

// A column of the first row of a data set; invalid when the set has no row.
QVariant valor(const Report& r, const QString& conjunto, const char* field) {
  // A missing set and an empty one look the same to callers: an invalid value, which is null and
  // converts to 0. With no manufacturer row, for instance, numeros reads PEDREP as 0 and shows
  // both numbers.
  const DataSet* d = dados(r, conjunto);
  return d && d->rowCount() > 0 ? d->value(0, QString::fromLatin1(field)) : QVariant();
}

bool temLinha(const Report& r, const QString& conjunto) {
  const DataSet* d = dados(r, conjunto);
  return d && d->rowCount() > 0;
}


// Sets a text that prints as it stands (names and codes are never expressions).
void define(Object* o, const QString& text) {
  // Layouts differ in the objects they have, so a name that is not found is skipped here and the
  // steps need not test for it.
  if (!o) return;
  o->text = text;
  if (o->kind() == Object::Kind::Memo) static_cast<Memo*>(o)->literal = true;
}
void define(const Report& r, const QString& name, const QString& text) { define(r.findObject(name), text); }
void mostra(const Report& r, const QString& name, bool visible) { r.object(name).setVisible(visible); }

// Heading texts by PRIORIDADE: 0 the legal name, 1 the trade name, 2 the logo, 3 nothing.
void cabecalho(const Report& r, const QString& conjunto, const QString& nome, const QString& imagem, bool sempreNome) {
  // sempreNome changes the text but not what is visible. With PRIORIDADE 1 the memo then prints
  // NOME instead of NOMEFANTASIA; with 2 the memo is still hidden and the logo shown. A null
  // priority counts as 0.
  const QVariant prio = valor(r, conjunto, "PRIORIDADE");
  const int p = prio.isNull() ? 0 : prio.toInt();
  QString text;
  auto ler = [&](const char* field) {
    const QVariant v = valor(r, conjunto, field);
    return v.isNull() ? QStringLiteral("..") : texto(v);
  };
  if (sempreNome) text = ler("NOME");
  else if (p == 0) text = ler("NOME");
  else if (p == 1) text = ler("NOMEFANTASIA");
  define(r, nome, text);
  mostra(r, nome, p == 0 || p == 1);
  mostra(r, imagem, p == 2);
}

// The net, IPI and ST columns when the gross column shows: IPI and ST move
// into the first places and the net value after them, in the room the three
// took, each with its own width (the net value's is money's).
void moveColunasValor(const Report& r) {
  // The order of the pairs is the new order from left to right; each caption travels with its
  // value.
  struct Par { const char* legenda; const char* valor; };
  const Par pares[] = {{"Memo40", "Memo32"}, {"Memo42", "Memo33"}, {"Memo38", "PreUni"}};
  double x = std::numeric_limits<double>::max();
  for (const Par& p : pares) {
    const Object* o = r.findObject(QLatin1String(p.valor));
    // Leaves before anything has moved when a value column is missing, which is also why the
    // second loop can use these objects without testing them again.
    if (!o) return;
    x = std::min(x, o->rect.left());
  }
  for (const Par& p : pares) {
    const double w = r.findObject(QLatin1String(p.valor))->rect.width();
    for (const char* n : {p.legenda, p.valor})
      if (Object* o = r.findObject(QLatin1String(n))) o->rect.moveLeft(x);
    // Only the value's width advances the position. If the leftmost column starts at 100 and the
    // widths are 40 for Memo32 and 45 for Memo33, they land at 100 and 140 and PreUni at 185.
    x += w;
  }
}

}  // namespace

namespace passo {

// The item column shows only when the manufacturer's row exists and its ITEM is not "S"; without a
// row it is hidden. Depending on the model's form, the heading follows by visibility or by
// swapping the whole "Cabecalho" text.
void colunaItem(Report& r, const Modelo& m) {
  if (m.colunaItem == FormaColunaItem::Nenhuma) return;
  const bool lido = temLinha(r, conjunto::representada);
  const bool mostrar = lido && texto(valor(r, conjunto::representada, "ITEM")) != QLatin1String("S");
  mostra(r, QStringLiteral("Item"), mostrar);
  if (m.colunaItem == FormaColunaItem::Visibilidade) {
    if (!m.tituloColunaItem.isEmpty()) mostra(r, m.tituloColunaItem, mostrar);
  } else {
    define(r, QStringLiteral("Cabecalho"), mostrar ? m.cabecalhoComItem : m.cabecalhoSemItem);
  }
}

// Only CASADECIMAL 1 selects the whole-number format; a null or missing value reads as 0 and keeps
// the decimal one.
void formatoQtd(Report& r) {
  r.object(QStringLiteral("QtdTot"))
      .setDisplayFormat(valor(r, conjunto::representada, "CASADECIMAL").toInt() == 1 ? kQtdInteira : kQtdDecimal);
}

void formatoValores(Report& r, const QString& parEmp) {
  const QString& f = em(parEmp, 11) ? kValores4 : kValores2;
  for (const char* n : {"ValDig", "PreUni", "Pretot"}) r.object(QLatin1String(n)).setDisplayFormat(f);
}

void vendedor(Report& r, const QString& parEmp) {
  if (!em(parEmp, 9)) return;
  mostra(r, QStringLiteral("TitNomVen"), false);
  mostra(r, QStringLiteral("NomVen"), false);
}

// A null IPI total is treated like zero. With any other total the caption stays as the model has
// it.
void legendaTotal(Report& r) {
  const QVariant ipi = valor(r, conjunto::capa, "TOTIPI");
  if (ipi.isNull() || ipi.toDouble() == 0) define(r, QStringLiteral("TotPed"), QStringLiteral("Tot. Pedido:"));
}

void notaFiscal(Report& r) {
  if (!temLinha(r, conjunto::nfeCliente)) return;
  const QVariant sit = valor(r, conjunto::nfeCliente, "SITNOT");
  // The null test has to come first, because a null would convert to 0 and print the text of case
  // 0. Codes outside 0 to 2 leave the memo's text alone.
  if (!sit.isNull()) {
    switch (sit.toInt()) {
      case 0: define(r, QStringLiteral("SitNf"), QStringLiteral("Regime Especial Tributário")); break;
      case 1: define(r, QStringLiteral("SitNf"), QStringLiteral("Simples Nacional")); break;
      case 2: define(r, QStringLiteral("SitNf"), QStringLiteral("Normal")); break;
      default: break;
    }
  }
  const QVariant email = valor(r, conjunto::nfeCliente, "EMAIL");
  if (!email.isNull()) define(r, QStringLiteral("EmailNF"), texto(email));
}

// Builds "number - name", with our own code after the number when the model, setting 6 and a
// filled customer number allow it. With numCliImp "123", numCli "123" and code 45 the line starts
// "123 / 45 - ". With codigoSeDiferente set, the code is left out when both numbers agree.
void cliente(Report& r, const Estado& e, bool comCodigo) {
  const QString nome = texto(valor(r, conjunto::cliente, "NOME"));
  QString numero = e.numCliImp;
  const int codigo = valor(r, conjunto::cliente, "CODIGO").toInt();
  const QString deles = e.numCli.isNull() ? QString() : texto(e.numCli);
  // Compares as numbers, so "0045" equals code 45; text that is not a number counts as different.
  auto difere = [&] {
    bool ok = false;
    const qlonglong n = deles.trimmed().toLongLong(&ok);
    return !ok || n != codigo;
  };
  if (comCodigo && !deles.isEmpty() && em(e.parEmp, 6) && (!e.codigoSeDiferente || difere()))
    numero += QStringLiteral(" / ") + QString::number(codigo);
  define(r, QStringLiteral("NomCli"), numero + QStringLiteral(" - ") + nome);
}

void descontoMultiplo(Report& r) {
  if (valor(r, conjunto::capa, "DESMUL").isNull()) define(r, QStringLiteral("Memo66"), QStringLiteral(" "));
}

void firma(Report& r) {
  cabecalho(r, conjunto::firma, QStringLiteral("NomUsu"), QStringLiteral("ImaUsu"), false);
}

void representada(Report& r, bool sempreNome) {
  cabecalho(r, conjunto::representada, QStringLiteral("NomRep"), QStringLiteral("ImaRep"), sempreNome);
}

// PEDREP 2 hides the first memo and 1 hides the second; any other value, null included, shows
// both. The caller picks the memos, which is how pNumerosRep swaps their roles.
void numeros(Report& r, const QString& numero, const QString& outro) {
  const int pedRep = valor(r, conjunto::representada, "PEDREP").toInt();
  mostra(r, numero, pedRep != 2);
  mostra(r, outro, pedRep != 1);
}

// Each field falls back to the main address on its own, and only when its delivery value is null.
void entrega(Report& r) {
  const struct { const char* memo; const char* entrega; const char* principal; } campos[] = {
      {"RuaEnt", "RUAENT", "RUA"},    {"BaiEnt", "BAIRROENT", "BAIRRO"}, {"CepEnt", "CEPENT", "CEP"},
      {"CidEnt", "CIDADEENT", "CIDADE"}, {"UfEnt", "UFENT", "UF"}};
  for (const auto& c : campos) {
    const QVariant v = valor(r, conjunto::cliente, c.entrega);
    define(r, QLatin1String(c.memo), texto(v.isNull() ? valor(r, conjunto::cliente, c.principal) : v));
  }
}

// Fills the size headings, one row of memos per letter A to F with n sizes each. SEQ picks the
// letter: a row with SEQ 3 and T2 "38" writes "C" into memo C and "38" into C2.
void grade(Report& r, int n) {
  const QString letras = QStringLiteral("ABCDEF");
  for (const QChar L : letras) {
    // Blanks the whole grid first, so letters without a row and sizes given as "." print empty
    // rather than the template's text.
    define(r, QString(L), QStringLiteral(" "));
    for (int i = 1; i <= n; ++i) define(r, QString(L) + QString::number(i), QStringLiteral(" "));
  }
  const DataSet* g = dados(r, conjunto::grades);
  if (!g) return;
  for (int linha = 0; linha < g->rowCount(); ++linha) {
    const int seq = g->value(linha, QStringLiteral("SEQ")).toInt();
    // Keeps the index into the six letters in range; rows with another SEQ are ignored.
    if (seq < 1 || seq > 6) continue;
    const QString L(letras.at(seq - 1));
    define(r, L, L);
    for (int i = 1; i <= n; ++i) {
      const QVariant rot = g->value(linha, QStringLiteral("T%1").arg(i));
      if (texto(rot) != QLatin1String(".")) define(r, L + QString::number(i), texto(rot));
    }
  }
}

void previsao(Report& r, const QString& nome, const QString& parEmp) {
  define(r, nome, em(parEmp, 1) ? QStringLiteral("Prv.Fat.:") : QStringLiteral("Prv.Ent.:"));
}

// With iTabelaPedido the document's own REFERENCIA is used. Otherwise the manufacturer's TABPREVIG
// comes first and REFERENCIA replaces it when it is null or "..", and under iTabelaPonto also when
// it is ".". If both are null, ".." prints.
void tabela(Report& r, unsigned modo) {
  auto ou = [](const QVariant& v) { return v.isNull() ? QStringLiteral("..") : texto(v); };
  QString referencia;
  if (modo & iTabelaPedido) {
    referencia = ou(valor(r, conjunto::capa, "REFERENCIA"));
  } else {
    referencia = ou(valor(r, conjunto::representada, "TABPREVIG"));
    if (referencia == QLatin1String("..") || ((modo & iTabelaPonto) && referencia == QLatin1String(".")))
      referencia = ou(valor(r, conjunto::capa, "REFERENCIA"));
  }
  define(r, QStringLiteral("TabRef"), referencia);
}

// Settings 36 and 37 decide the captions, places and visibility of the value columns, in the way
// the model's form asks for. The columns move at most once per call.
void colunasValor(Report& r, ColunasValor forma, const QString& parEmp) {
  const bool p36 = em(parEmp, 36), p37 = em(parEmp, 37);
  switch (forma) {
    case ColunasValor::Nenhuma: return;
    case ColunasValor::TrocaLegendas:
      if (p36) {
        define(r, QStringLiteral("Memo35"), QStringLiteral("Vl.LIQ."));
        define(r, QStringLiteral("Memo38"), QStringLiteral("Vl.BRUTO"));
      }
      return;
    case ColunasValor::TrocaComMovimento:
      if (p36) {
        define(r, QStringLiteral("Memo35"), QStringLiteral("Vl.LIQ."));
        define(r, QStringLiteral("Memo38"), QStringLiteral("Vl.BRUTO"));
      }
      // The columns stay where they are only when 36 is off and 37 is on.
      if (p36 || !p37) moveColunasValor(r);
      return;
    case ColunasValor::Bruto:
    case ColunasValor::BrutoAntigo: {
      const bool antigo = forma == ColunasValor::BrutoAntigo;
      if (p36) {
        define(r, QStringLiteral("Memo35"), QStringLiteral("Vl.LIQ."));
        define(r, QStringLiteral("Memo38"), antigo ? QStringLiteral("Vl.BRUTO") : QStringLiteral("Vl.BRT."));
        define(r, QStringLiteral("TotPed"), QStringLiteral("TOT.BRUTO"));
        if (antigo) {
          mostra(r, QStringLiteral("Memo51"), false);
          mostra(r, QStringLiteral("Memo58"), false);
        } else {
          // Shows the four objects whatever the template says. Setting 37 is applied further down
          // and may hide Memo51 and Memo58 again, so this has to come before it.
          for (const char* n : {"Memo35", "ValDig", "Memo51", "Memo58"}) mostra(r, QLatin1String(n), true);
          moveColunasValor(r);
        }
      } else if (!p37) {
        moveColunasValor(r);
      }
      // Applies to both gross forms, after the captions and moves. With 36 and 37 both on, Bruto
      // ends with Memo35 and ValDig visible and Memo51 and Memo58 hidden.
      if (!p37) {
        mostra(r, QStringLiteral("Memo35"), true);
        mostra(r, QStringLiteral("ValDig"), true);
      } else {
        mostra(r, QStringLiteral("Memo51"), false);
        mostra(r, QStringLiteral("Memo58"), false);
      }
      return;
    }
  }
}

void legendaQuantidade(Report& r, const QString& parEmp) {
  define(r, QStringLiteral("Memo50"), em(parEmp, 41) ? QStringLiteral("Total de pares:") : QStringLiteral("Total de itens: "));
}

}  // namespace passo

namespace {

// Before the report runs: the model's preparation and the print-time steps
// that do not follow the item.
void preparaUmaVez(Report& r, const Modelo& m, const Estado& e) {
  const unsigned p = m.preparo;
  if (p & pEntrega) passo::entrega(r);
  if (p & pColunaItem) passo::colunaItem(r, m);
  if (p & pFormatoQtd) passo::formatoQtd(r);
  if (p & pFormatoValores) passo::formatoValores(r, e.parEmp);
  if (p & pVendedor) passo::vendedor(r, e.parEmp);
  if (p & pLegendaTotal) passo::legendaTotal(r);
  if (p & pNotaFiscal) passo::notaFiscal(r);
  // pClienteComCodigo has no effect by itself; pCliente must be set too.
  if (p & pCliente) passo::cliente(r, e, p & pClienteComCodigo);
  if (p & pDescontoMultiplo) passo::descontoMultiplo(r);
  if (p & pFirma) passo::firma(r);
  if (p & pNumeros) passo::numeros(r);
  if (p & pNumerosRep) passo::numeros(r, QStringLiteral("Memo4"), QStringLiteral("Memo1"));
  // Either bit runs the step, so pRepresentadaNome is enough alone.
  if (p & (pRepresentada | pRepresentadaNome)) passo::representada(r, p & pRepresentadaNome);
  if (p & pGrade) passo::grade(r, m.grade.colunas);
  const unsigned i = m.impressao;
  if (i & iLegendaQtd) passo::legendaQuantidade(r, e.parEmp);
  if (i & iPrevisao) passo::previsao(r, m.nomePrevisao, e.parEmp);
  if (i & (iTabela | iTabelaPonto | iTabelaPedido)) passo::tabela(r, i);
  // Must stay after legendaTotal: both write TotPed, and under the gross forms with setting 36 on
  // "TOT.BRUTO" has to replace "Tot. Pedido:".
  passo::colunasValor(r, m.colunasValor, e.parEmp);
}

// The objects the item steps change, found once.
struct Alvos {
  // Pointers into the report, not owned here. One stays null when the layout lacks the object, and
  // the item steps accept that.
  Object* descricao = nullptr;
  Object* figura = nullptr;
  Object* classe = nullptr;
  Object* tamanhos[15] = {};
  void acha(const Report& r) {
    descricao = r.findObject(QStringLiteral("Memo21"));
    figura = r.findObject(QStringLiteral("ImaFor"));
    classe = r.findObject(QStringLiteral("NomCla"));
    for (int i = 0; i < 15; ++i) tamanhos[i] = r.findObject(QStringLiteral("A%1").arg(i + 1));
  }
};

void descricao(Object* o, const PrintContext& c) {
  QString d = texto(c.value(conjunto::itens, QStringLiteral("DESCRICAO")));
  const QVariant comp = c.value(conjunto::itens, QStringLiteral("COMPLEMENTO"));
  const QString t = texto(comp);
  // A complement of "." or ".." means none. "Bota" with "Preta" gives "Bota Preta"; with "." it
  // stays "Bota".
  if (!comp.isNull() && t != QLatin1String(".") && t != QLatin1String("..")) d += QLatin1Char(' ') + t;
  define(o, d);
}

// A picture file read once per print; a null image when it cannot be read.
QImage leFigura(Estado& e, const QString& arquivo) {
  if (arquivo.isEmpty()) return {};
  auto it = e.figuras.constFind(arquivo);
  // A failed read is stored as well, as a null image, so a missing file is tried once and not
  // again for each item that uses it.
  if (it == e.figuras.constEnd()) it = e.figuras.insert(arquivo, QImage(arquivo));
  return it.value();
}

void figura(Object* o, const PrintContext& c, Estado& e) {
  // The kind is checked because the cast to Picture below is not.
  if (!o || o->kind() != Object::Kind::Picture) return;
  const QVariant dir = c.value(conjunto::representada, QStringLiteral("DIRFIG"));
  const QString produto = texto(c.value(conjunto::itens, QStringLiteral("PRODUTO")));
  const QString pasta = dir.isNull() ? QStringLiteral("..") : texto(dir);
  // a picture that cannot be read is as good as missing: the stand-in takes its place
  QImage img = leFigura(e, registry::productlookup::arquivoFigura(pasta, produto));
  if (img.isNull()) img = leFigura(e, registry::productlookup::arquivoFiguraOuIndisponivel(QString(), produto));
  if (img.isNull() && !e.semFigura.contains(produto)) e.semFigura << produto;
  auto* p = static_cast<Picture*>(o);
  p->image = img;
  p->source = Picture::Source::Fixed;
}

void tamanhos(Object* const (&alvos)[15], const PrintContext& c) {
  // The memos still hold the previous item's sizes, so they are blanked before any early return.
  for (Object* o : alvos) define(o, QStringLiteral(" "));
  const QString tipo = texto(c.value(conjunto::itens, QStringLiteral("TIPO"))).trimmed();
  // Turns the item's letter into a SEQ, "C" into 3. The length test matters: an empty text would
  // be found at position 0 and pass for "A", as "AB" would. Zero means no grid, and the sizes stay
  // blank.
  const int seq = tipo.size() == 1 ? QStringLiteral("ABCDEF").indexOf(tipo) + 1 : 0;
  const DataSet* g = c.report().dataSet(conjunto::grades);
  if (seq == 0 || !g) return;
  for (int linha = 0; linha < g->rowCount(); ++linha) {
    if (g->value(linha, QStringLiteral("SEQ")).toInt() != seq) continue;
    for (int i = 0; i < 15; ++i) {
      const QString rot = texto(g->value(linha, QStringLiteral("T%1").arg(i + 1)));
      if (rot != QLatin1String(".")) define(alvos[i], rot);
    }
    // The first row with this SEQ is used and the rest are not looked at.
    return;
  }
}

// Prints the class name over its group. A null or zero code, or one not in the class table, keeps
// the message set here; if a code is repeated, the last row's description is used.
void classe(Object* o, const PrintContext& c) {
  QString nome = QStringLiteral("CLASSE NÃO ECONTRADA");
  const int codigo = c.value(conjunto::itens, QStringLiteral("CLASSE")).toInt();
  const DataSet* cl = c.report().dataSet(conjunto::classes);
  if (codigo != 0 && cl)
    for (int i = 0; i < cl->rowCount(); ++i)
      if (cl->value(i, QStringLiteral("CODIGO")).toInt() == codigo) nome = texto(cl->value(i, QStringLiteral("DESCRICAO")));
  define(o, nome);
}

}  // namespace

// Call this before the report is prepared. The model is copied into the callback, so the caller's
// may go away, while Estado is shared and read only when the callbacks run.
void instalaPreparo(Report& r, const Modelo& m, std::shared_ptr<Estado> estado) {
  auto alvos = std::make_shared<Alvos>();
  r.onBeforePrepare([m, estado, alvos](Report& rep) {
    preparaUmaVez(rep, m, *estado);
    // Has to happen before the first band prints, since the band callback uses these pointers
    // without looking anything up.
    alvos->acha(rep);
  });
  const unsigned i = m.impressao;
  // A model with no step that follows the item gets no band callback.
  if (!(i & (iDescricao | iFigura | iTamanhos | iClasse))) return;
  r.onBandBeforePrint([i, estado, alvos](Band& b, const PrintContext& c) {
    // Item steps run on data bands; the class is written on the group header, from the item
    // current at that point.
    if (b.kind() == BandKind::Data) {
      if (i & iDescricao) descricao(alvos->descricao, c);
      if (i & iFigura) figura(alvos->figura, c, *estado);
      if (i & iTamanhos) tamanhos(alvos->tamanhos, c);
    } else if (b.kind() == BandKind::GroupHeader && (i & iClasse)) {
      classe(alvos->classe, c);
    }
  });
}

}  // namespace printing
