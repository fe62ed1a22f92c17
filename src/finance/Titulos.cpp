#include "finance/Titulos.h"

#include <algorithm>
#include <variant>

#include "billing/Titulos.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "data/Records.h"
#include "finance/Plano.h"
#include "platform/core/Format.h"

namespace finance {

namespace {

using core::Money;

const QString kAVista = QStringLiteral("A VISTA");
const QString kValorInvalido = QStringLiteral("VALOR DO TÍTULO INVÁLIDO - DIGITE UM VALOR MAIOR QUE ZERO");

bool separador(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('D') || c == QLatin1Char('d');
}

// The condition's terms in days, in order: the runs between separators that
// read as whole numbers (others give no instalment).
QVector<int> prazos(const QString& condicao) {
  QVector<int> out;
  QString termo;
  auto fecha = [&] {
    bool ok = false;
    const int d = termo.toInt(&ok);
    if (ok && !termo.isEmpty() && d >= 0) out << d;
    termo.clear();
  };
  for (const QChar c : condicao) {
    if (separador(c)) fecha();
    else termo += c;
  }
  fecha();
  return out;
}

Parcela paga(const QDate& data, Money valor) {
  Parcela p;
  p.vencimento = data;
  p.pagamento = data;
  p.valor = valor;
  p.valorPago = valor;
  p.situacao = Quitado;
  return p;
}

// A field of a record and the column that keeps it: a record's columns are
// read, and written, by one walk over its list.
template <class T>
struct Campo {
  const char* coluna;
  std::variant<int T::*, QString T::*, QDate T::*, Money T::*, std::optional<Money> T::*> membro;
};

void leCampo(const data::Row& r, const char* c, int& v) { v = r.toInt(c); }
void leCampo(const data::Row& r, const char* c, QString& v) { v = r.toText(c); }
void leCampo(const data::Row& r, const char* c, QDate& v) { v = r.toDate(c); }
void leCampo(const data::Row& r, const char* c, Money& v) { v = r.toMoney(c); }
void leCampo(const data::Row& r, const char* c, std::optional<Money>& v) {
  v = r.isNull(c) ? std::nullopt : std::optional<Money>(r.toMoney(c));
}

void gravaCampo(data::Values& v, const char* c, int x) { v.set(c, x); }
void gravaCampo(data::Values& v, const char* c, const QString& x) { v.set(c, x); }
void gravaCampo(data::Values& v, const char* c, const QDate& x) { v.set(c, x); }
void gravaCampo(data::Values& v, const char* c, Money x) { v.set(c, x); }
void gravaCampo(data::Values& v, const char* c, const std::optional<Money>& x) {
  if (x) v.set(c, *x);
  else v.setNull(c);
}

template <class T, std::size_t N>
T le(const data::Row& r, const Campo<T> (&campos)[N]) {
  T t;
  for (const Campo<T>& c : campos) std::visit([&](auto m) { leCampo(r, c.coluna, t.*m); }, c.membro);
  return t;
}

// Every column but the key.
template <class T, std::size_t N>
data::Values valores(const T& t, const Campo<T> (&campos)[N]) {
  data::Values v;
  for (const Campo<T>& c : campos)
    if (qstrcmp(c.coluna, "ID") != 0) std::visit([&](auto m) { gravaCampo(v, c.coluna, t.*m); }, c.membro);
  return v;
}

const Campo<Parcela> kParcela[] = {{"ID", &Parcela::id},
                                   {"IDLANFIN", &Parcela::idLanFin},
                                   {"DATA_VENCIMENTO", &Parcela::vencimento},
                                   {"VALOR", &Parcela::valor},
                                   {"SITUACAO", &Parcela::situacao},
                                   {"DATA_PAGAMENTO", &Parcela::pagamento},
                                   {"SEQDEBCLI", &Parcela::seqDebCli},
                                   {"VALORPAGO", &Parcela::valorPago}};

const Campo<Cheque> kCheque[] = {{"ID", &Cheque::id},
                                 {"IDITEM", &Cheque::idItem},
                                 {"VALOR", &Cheque::valor},
                                 {"SITUACAO", &Cheque::situacao},
                                 {"OBS", &Cheque::obs},
                                 {"DATA_VENCIMENTO", &Cheque::vencimento},
                                 {"BANCO", &Cheque::banco},
                                 {"AGENCIA", &Cheque::agencia},
                                 {"CONTA", &Cheque::conta},
                                 {"CHEQUE", &Cheque::cheque}};

// The party of a title is read apart: one of four columns names it.
const Campo<Titulo> kTitulo[] = {{"ID", &Titulo::id},
                                 {"TITULO", &Titulo::titulo},
                                 {"SITUACAO", &Titulo::situacao},
                                 {"DATA_LANCAMENTO", &Titulo::lancamento},
                                 {"CODIGO_EXPANDIDO", &Titulo::codigoExpandido},
                                 {"TIPOLANCAMENTO", &Titulo::tipo},
                                 {"VALORTOTAL", &Titulo::valorTotal},
                                 {"VALORPAGO", &Titulo::valorPago},
                                 {"VALORENTRADA", &Titulo::valorEntrada},
                                 {"CONDICAOPAGAMENTO", &Titulo::condicao},
                                 {"CODRED", &Titulo::codRed},
                                 {"HISTORICO", &Titulo::historico},
                                 {"NUMERODEVEZES", &Titulo::numeroDeVezes}};

data::Values valoresParcela(const Parcela& p) { return valores(p, kParcela); }

Parcela parcelaDe(const data::Row& r) { return le(r, kParcela); }

Cheque chequeDe(const data::Row& r) { return le(r, kCheque); }

Titulo tituloDe(const data::Row& r) {
  Titulo t = le(r, kTitulo);
  std::tie(t.parte, t.codigoParte) = parteDoTitulo(r);
  return t;
}

// The row of a table by its ID, and the rows that belong to an owner.
template <class T>
std::optional<T> um(db::Connection& main, const char* tabela, int id, T (*de)(const data::Row&)) {
  const auto r = data::Records(main).read(tabela, data::Where::eq("ID", id));
  if (!r) return std::nullopt;
  return de(*r);
}

template <class T>
QVector<T> todos(db::Connection& main, const char* tabela, const char* dono, int id, T (*de)(const data::Row&)) {
  QVector<T> out;
  for (const data::Row& r : data::Records(main).list(tabela, data::Where::eq(dono, id))) out << de(r);
  return out;
}

// The title's situation and paid value from its instalments, inside the
// work that changed them: settled exactly when none of them is open. An
// open instalment of 0,00 without unpaid cheques owes nothing: it is settled
// with the last of the others, on its payment date (plans of earlier
// versions made such instalments, which no payment could reach).
void recalcula(data::Records& r, int idLanFin) {
  Money pago;
  bool aberto = false;
  QVector<data::Row> vazias;
  QDate quitacao;
  for (const data::Row& p : r.list("ITEMLANFIN", data::Where::eq("IDLANFIN", idLanFin))) {
    pago += p.toMoney("VALORPAGO");
    if (p.toInt("SITUACAO") != Aberto) {
      if (!p.isNull("DATA_PAGAMENTO")) quitacao = std::max(quitacao, p.toDate("DATA_PAGAMENTO"));
    } else if (p.toMoney("VALOR").rounded(2) == Money() &&
               !r.exists("CHEITEMLANFIN", data::Where::eq("IDITEM", p.toInt("ID")).add("SITUACAO", data::Where::Op::EqOrNull, 0))) {
      vazias << p;
    } else {
      aberto = true;
    }
  }
  if (!aberto)
    for (const data::Row& p : vazias)
      r.update("ITEMLANFIN", data::Where::eq("ID", p.toInt("ID")),
               {{"SITUACAO", Quitado},
                {"VALORPAGO", p.toMoney("VALORPAGO")},
                {"DATA_PAGAMENTO", quitacao.isValid() ? quitacao : p.toDate("DATA_VENCIMENTO")}});
  r.update("LANFIN", data::Where::eq("ID", idLanFin), {{"VALORPAGO", pago}, {"SITUACAO", aberto ? Aberto : Quitado}});
}

// An open instalment whose value what was paid of it reaches is settled,
// on the day of its latest payment (its due date when no payment says one),
// as a payment that reaches its value settles it; one with a cheque still
// unpaid stays open. Both roads that lower an instalment's value (the
// title's new value shared again, the cheque panel's change of one
// instalment) settle it by this one rule. Whether it was settled.
bool quitaSeCoberta(data::Records& r, int idParcela) {
  const data::Where onde = data::Where::eq("ID", idParcela);
  const auto p = r.read("ITEMLANFIN", onde);
  if (!p || p->toInt("SITUACAO") != Aberto) return false;
  const Money pago = p->toMoney("VALORPAGO");
  // compared as the user sees them, to the cent
  if (pago <= Money() || pago.rounded(2) < p->toMoney("VALOR").rounded(2)) return false;
  QVariantList cheques;
  for (const data::Row& c : r.list("CHEITEMLANFIN", data::Where::eq("IDITEM", idParcela))) {
    if (c.toInt("SITUACAO") != Quitado) return false;
    cheques << c.value("ID");
  }
  QDate dia;
  const auto ultimo = [&dia](const std::optional<QVariant>& v) {
    if (v && v->toDate().isValid() && (!dia.isValid() || v->toDate() > dia)) dia = v->toDate();
  };
  ultimo(r.max("PAGFIN", "DATA_PAGAMENTO", data::Where::eq("IDITEM", idParcela)));
  if (!cheques.isEmpty()) ultimo(r.max("PAGFIN", "DATA_PAGAMENTO", data::Where().in("IDCHE", cheques)));
  r.update("ITEMLANFIN", onde,
           {{"SITUACAO", Quitado}, {"DATA_PAGAMENTO", dia.isValid() ? dia : p->toDate("DATA_VENCIMENTO")}});
  return true;
}

// The instalments of a title under change planned again for its new value:
// those settled or given cheques stay as they are; the other open ones keep
// their due dates and share what the value leaves beyond the kept ones
// (whole cents, the last taking the rounding), none below what was paid of
// it (one brought down to that is settled) and none of 0,00 (an unpaid one
// the cents do not reach is dropped, the latest first); with none of them,
// one more is due with the last instalment, and a title left with no
// instalment at all gets the plan of a new one. The refusal, naming what
// makes up the floor, when the new value is below what is settled, given
// cheques and paid.
QString replaneja(data::Records& r, const Titulo& t) {
  struct Livre {
    Parcela p;
    Money pago;
  };
  QVector<Livre> livres;
  Money quitadas, comCheques, pagas;
  QDate ultimo;
  const QVector<data::Row> linhas = r.list("ITEMLANFIN", data::Where::eq("IDLANFIN", t.id), {QStringLiteral("ID")});
  for (const data::Row& row : linhas) {
    const Parcela p = parcelaDe(row);
    if (!ultimo.isValid() || p.vencimento > ultimo) ultimo = p.vencimento;
    if (p.situacao == Quitado) {
      quitadas += p.valor;
    } else if (r.exists("CHEITEMLANFIN", data::Where::eq("IDITEM", p.id))) {
      comCheques += p.valor;
    } else {
      const Money pago = std::max(Money(), p.valorPago.value_or(Money()));
      livres << Livre{p, pago};
      pagas += pago;
    }
  }
  const Money mantidas = quitadas + comCheques;
  // compared as the user sees them: 33,33 typed is not below 33,3333 kept
  if (t.valorTotal.rounded(2) < (mantidas + pagas).rounded(2)) {
    const auto reais = [](Money v) { return core::formatFloat(QStringLiteral("##,###,##0.00"), v); };
    QStringList piso;
    if (quitadas != Money()) piso << QStringLiteral("PARCELAS QUITADAS ") + reais(quitadas);
    if (comCheques != Money()) piso << QStringLiteral("PARCELAS COM CHEQUES ") + reais(comCheques);
    if (pagas != Money()) piso << QStringLiteral("JÁ PAGO DAS PARCELAS EM ABERTO ") + reais(pagas);
    return QStringLiteral("O VALOR DO TÍTULO NÃO PODE SER MENOR QUE %1 (%2)")
        .arg(reais(mantidas + pagas), piso.join(QStringLiteral(" + ")));
  }
  const Money resto = std::max(Money(), t.valorTotal - mantidas);
  if (linhas.isEmpty()) {
    const Plano plano = planoDeParcelas(t.lancamento, t.valorTotal, t.valorEntrada, t.numeroDeVezes, t.condicao);
    if (!plano.ok()) return plano.recusa;
    for (Parcela p : plano.parcelas) {
      p.idLanFin = t.id;
      r.insertNextKey("ITEMLANFIN", "ID", valoresParcela(p));
    }
  } else if (livres.isEmpty()) {
    if (resto != Money()) {
      Parcela p;
      p.idLanFin = t.id;
      p.vencimento = ultimo;
      p.valor = resto;
      r.insertNextKey("ITEMLANFIN", "ID", valoresParcela(p));
    }
  } else {
    std::sort(livres.begin(), livres.end(), [](const Livre& a, const Livre& b) {
      return a.p.vencimento != b.p.vencimento ? a.p.vencimento < b.p.vencimento : a.p.id < b.p.id;
    });
    // the shares; an instalment whose share is below what was paid of it
    // keeps that, and the others share what is left
    QVector<std::optional<Money>> valores(livres.size());
    Money aRepartir = resto;
    for (bool mudou = true; mudou;) {
      mudou = false;
      QVector<int> restantes;
      for (int i = 0; i < livres.size(); ++i)
        if (!valores[i]) restantes << i;
      const QVector<Money> partes = billing::titulos::parcelas(std::max(Money(), aRepartir), int(restantes.size()));
      for (int k = 0; k < restantes.size(); ++k) {
        const Livre& l = livres[restantes[k]];
        if (partes.value(k) < l.pago) {
          valores[restantes[k]] = l.pago;
          aRepartir -= l.pago;
          mudou = true;
        }
      }
      if (!mudou)
        for (int k = 0; k < restantes.size(); ++k) valores[restantes[k]] = partes.value(k);
    }
    for (int i = 0; i < livres.size(); ++i) {
      const Livre& l = livres[i];
      const Money v = *valores[i];
      const data::Where onde = data::Where::eq("ID", l.p.id);
      if (v == Money() && l.pago == Money()) {
        r.remove("ITEMLANFIN", onde);
      } else {
        r.update("ITEMLANFIN", onde, {{"VALOR", v}});
        quitaSeCoberta(r, l.p.id);
      }
    }
  }
  recalcula(r, t.id);
  return QString();
}

}  // namespace

QString colunaDaParte(Parte p) {
  switch (p) {
    case Parte::Representada: return QStringLiteral("CODIGOFORNECEDOR");
    case Parte::Cliente: return QStringLiteral("CODIGOCLIENTE");
    case Parte::Vendedor: return QStringLiteral("CODIGOVENDEDOR");
    case Parte::Fornecedor: return QStringLiteral("CODIGOFORCP");
    case Parte::Nenhuma: break;
  }
  return QString();
}

std::pair<Parte, int> parteDoTitulo(const data::Row& t) {
  for (Parte p : {Parte::Representada, Parte::Cliente, Parte::Vendedor, Parte::Fornecedor})
    if (const int c = t.toInt(colunaDaParte(p))) return {p, c};
  return {Parte::Nenhuma, 0};
}

std::optional<QString> nomeDaParte(data::DataModule& dm, Parte p, int codigo) {
  QString tabela, campo = QStringLiteral("NOME");
  switch (p) {
    case Parte::Representada: tabela = QStringLiteral("REPRES"); break;
    case Parte::Cliente: tabela = QStringLiteral("CLIENTE"); break;
    case Parte::Vendedor: tabela = QStringLiteral("VENDEDOR"); break;
    case Parte::Fornecedor: tabela = QStringLiteral("FORCPR"); campo = QStringLiteral("DESCRICAO"); break;
    case Parte::Nenhuma: return std::nullopt;
  }
  const auto r = data::Records(dm.connection(data::tableDef(tabela).db)).read(tabela, data::Where::eq("CODIGO", codigo));
  if (!r) return std::nullopt;
  return r->toText(campo).trimmed();
}

Plano planoDeParcelas(const QDate& lancamento, Money valor, Money entrada, int numVez, const QString& condicao) {
  Plano plano;
  if (!lancamento.isValid()) {
    plano.recusa = QStringLiteral("Data Inválida");
    return plano;
  }
  // a title of nothing would be left with an open instalment of 0,00
  if (valor <= Money()) {
    plano.recusa = kValorInvalido;
    plano.campo = CampoRecusado::Valor;
    return plano;
  }
  if (entrada < Money()) {
    plano.recusa = QStringLiteral("VALOR INVÁLIDO");
    plano.campo = CampoRecusado::Entrada;
    return plano;
  }
  if (entrada > valor) {
    plano.recusa = QStringLiteral("O VALOR DE ENTRADA É MAIOR QUE O VALOR DO TÍTULO");
    plano.campo = CampoRecusado::Entrada;
    return plano;
  }
  const Money resto = valor - entrada;
  const QString cond = condicao.trimmed().toUpper();
  // an entry of the whole value leaves nothing to plan: no instalments of 0,00
  if (resto == Money()) {
    plano.parcelas << paga(lancamento, entrada);
    return plano;
  }
  if (numVez > 0) {
    if (entrada != Money()) plano.parcelas << paga(lancamento, entrada);
    QDate d = lancamento;
    for (const Money v : billing::titulos::parcelas(resto, numVez)) {
      d = d.addMonths(1);  // from the one before: a day cut at a month's end stays cut
      Parcela p;
      p.vencimento = d;
      p.valor = v;
      plano.parcelas << p;
    }
    return plano;
  }
  if (cond.isEmpty() || cond == kAVista) {
    if (entrada != Money()) plano.parcelas << paga(lancamento, entrada);
    plano.parcelas << paga(lancamento, resto);
    return plano;
  }
  const QVector<int> dias = prazos(cond);
  if (dias.isEmpty()) {
    plano.recusa = QStringLiteral("CONDIÇÃO DE PAGAMENTO SEM PRAZO - DIGITE OS DIAS (EX.: 30/60/90) OU A VISTA");
    return plano;
  }
  if (entrada != Money()) plano.parcelas << paga(lancamento, entrada);
  const QVector<Money> valores = billing::titulos::parcelas(resto, int(dias.size()));
  for (int i = 0; i < valores.size(); ++i) {
    Parcela p;
    p.vencimento = lancamento.addDays(dias[i]);
    p.valor = valores[i];
    plano.parcelas << p;
  }
  return plano;
}

QString nomeDoTitulo(const QString& digitado) {
  QString t = digitado.toUpper();
  t.remove(QLatin1Char(' '));
  if (t.isEmpty() || t == QLatin1String("SEMTITULO")) return QStringLiteral("ST");
  return t;
}

namespace {

// What a save of t writes into its row, its texts as stored.
data::Values valoresDoTitulo(const Titulo& t) {
  data::Values v{{"TITULO", t.titulo},
                 {"DATA_LANCAMENTO", t.lancamento},
                 {"CODIGO_EXPANDIDO", t.codigoExpandido},
                 {"TIPOLANCAMENTO", t.tipo},
                 {"VALORTOTAL", t.valorTotal},
                 {"VALORENTRADA", t.valorEntrada},
                 {"CONDICAOPAGAMENTO", t.condicao},
                 {"CODRED", t.codRed},
                 {"HISTORICO", t.historico.toUpper()},
                 {"NUMERODEVEZES", t.numeroDeVezes}};
  for (Parte p : {Parte::Representada, Parte::Cliente, Parte::Vendedor, Parte::Fornecedor})
    v.set(colunaDaParte(p), p == t.parte ? t.codigoParte : 0);
  return v;
}

}  // namespace

data::AsLoaded tituloComoCarregado(const data::Row& linha, const Titulo& daTela) {
  Titulo t = daTela;
  // the account's code comes with the account: as read
  t.codigoExpandido = linha.toText("CODIGO_EXPANDIDO");
  t.titulo = nomeDoTitulo(t.titulo);
  t.condicao = t.condicao.trimmed().isEmpty() ? kAVista : t.condicao.toUpper();
  return {linha, valoresDoTitulo(t)};
}

Gravacao gravaTitulo(data::DataModule& dm, Titulo t, bool refazParcelas, const data::AsLoaded* carregado) {
  Gravacao g;
  if (!t.lancamento.isValid()) {
    g.recusa = QStringLiteral("Data Inválida");
    return g;
  }
  if (t.valorTotal <= Money()) {
    g.recusa = kValorInvalido;
    g.campo = CampoRecusado::Valor;
    return g;
  }
  // whatever road the value came by, the field's limit
  if (t.valorTotal > core::kValorMaximo) {
    g.recusa = core::foraDoLimite(QStringLiteral("Valor"), core::formatFloat(QStringLiteral("#,##0.00"), t.valorTotal));
    g.campo = CampoRecusado::Valor;
    return g;
  }
  const auto conta = plano::conta(dm.main(), t.codRed);
  if (!conta || conta->tipo != t.tipo + 1) {
    g.recusa = conta ? plano::contaDeOutroTipo(*conta, t.tipo + 1) : plano::kContaNaoEncontrada;
    g.campo = CampoRecusado::Conta;
    return g;
  }
  if (plano::lancavel(conta->codigoExpandido) != plano::Lancavel::Sim) {
    g.recusa = QStringLiteral("NÃO SE DEVE LANÇAR NESTE NÍVEL DE CONTA");
    g.campo = CampoRecusado::Conta;
    return g;
  }
  if (t.parte != Parte::Nenhuma && t.codigoParte != 0 && !nomeDaParte(dm, t.parte, t.codigoParte)) {
    g.recusa = QStringLiteral("Registro Inexiste");
    return g;
  }
  t.codigoExpandido = conta->codigoExpandido;
  t.titulo = nomeDoTitulo(t.titulo);
  t.condicao = t.condicao.trimmed().isEmpty() ? kAVista : t.condicao.toUpper();
  data::Values v = valoresDoTitulo(t);

  if (t.id != 0) {
    return data::againOnConflict([&] {
      Gravacao out;
      data::Work w(dm, {data::DbKind::Main});
      data::Records& r = w.on(data::DbKind::Main);
      const data::Where doTitulo = data::Where::eq("ID", t.id);
      const data::SaveOutcome o = carregado ? r.saveChanges("LANFIN", doTitulo, *carregado, v)
                                  : r.update("LANFIN", doTitulo, v) == 0 ? data::SaveOutcome::Gone
                                                                         : data::SaveOutcome::Saved;
      if (o != data::SaveOutcome::Saved) {
        out.desfecho = o;
        out.recusa = o == data::SaveOutcome::Gone ? kTituloEliminado : kTituloAlterado;
        return out;
      }
      if (refazParcelas) {
        // planned for the title as it now stands, another desk's columns
        // kept: never for a value this save did not store
        const auto lido = r.read("LANFIN", doTitulo);
        if (!lido) {
          out.desfecho = data::SaveOutcome::Gone;
          out.recusa = kTituloEliminado;
          return out;
        }
        out.recusa = replaneja(r, tituloDe(*lido));
        out.campo = CampoRecusado::Valor;
        if (!out.ok()) return out;  // the work ends undone: nothing written
      }
      w.commit();
      out.id = t.id;
      return out;
    });
  }

  const Plano plano = planoDeParcelas(t.lancamento, t.valorTotal, t.valorEntrada, t.numeroDeVezes, t.condicao);
  if (!plano.ok()) {
    g.recusa = plano.recusa;
    g.campo = plano.campo;
    return g;
  }
  data::Work w(dm, {data::DbKind::Main});
  data::Records& r = w.on(data::DbKind::Main);
  v.set("SITUACAO", Aberto).set("VALORPAGO", Money());
  const int id = r.insertNextKey("LANFIN", "ID", v);
  if (t.titulo == QLatin1String("ST")) r.update("LANFIN", data::Where::eq("ID", id), {{"TITULO", QStringLiteral("ST-%1").arg(id)}});
  for (Parcela p : plano.parcelas) {
    p.idLanFin = id;
    r.insertNextKey("ITEMLANFIN", "ID", valoresParcela(p));
  }
  recalcula(r, id);
  w.commit();
  g.id = id;
  return g;
}

std::optional<Titulo> titulo(db::Connection& main, int id, data::Row* linha) {
  const auto r = data::Records(main).read("LANFIN", data::Where::eq("ID", id));
  if (!r) return std::nullopt;
  if (linha) *linha = *r;
  return tituloDe(*r);
}

QVector<Parcela> parcelas(db::Connection& main, int idLanFin) {
  return todos(main, "ITEMLANFIN", "IDLANFIN", idLanFin, parcelaDe);
}

std::optional<Parcela> parcela(db::Connection& main, int id) { return um(main, "ITEMLANFIN", id, parcelaDe); }

QVector<Cheque> cheques(db::Connection& main, int idItem) {
  return todos(main, "CHEITEMLANFIN", "IDITEM", idItem, chequeDe);
}

bool baixado(const Titulo& t) { return t.situacao == Quitado; }

int incluiParcelaVazia(data::DataModule& dm, int idLanFin, int seqDebCli, const QDate& hoje) {
  Parcela p;
  p.idLanFin = idLanFin;
  p.vencimento = hoje;
  p.seqDebCli = seqDebCli;
  return data::Records(dm.main()).insertNextKey("ITEMLANFIN", "ID", valoresParcela(p));
}

Gravacao alteraParcela(data::DataModule& dm, int idParcela, const QDate& vencimento, Money valor) {
  Gravacao g;
  if (!vencimento.isValid()) {
    g.recusa = QStringLiteral("Data Inválida");
    return g;
  }
  data::Work w(dm, {data::DbKind::Main});
  data::Records& r = w.on(data::DbKind::Main);
  db::Query q(dm.main(), QStringLiteral("update ITEMLANFIN set DATA_VENCIMENTO = :D, VALOR = :V "
                                        "where ID = :ID and coalesce(VALORPAGO, 0) <= :V"));
  q.bind(QStringLiteral("D"), vencimento).bindMoney(QStringLiteral("V"), valor).bind(QStringLiteral("ID"), idParcela).exec();
  if (q.rowsAffected() == 0) {
    const auto p = r.read("ITEMLANFIN", data::Where::eq("ID", idParcela));
    g.recusa = !p ? QStringLiteral("Registro Inexiste")
                  : QStringLiteral("O VALOR DA PARCELA NÃO PODE SER MENOR QUE %1 JÁ PAGO - NADA FOI ALTERADO")
                        .arg(core::formatFloat(QStringLiteral("##,###,##0.00"), p->toMoney("VALORPAGO")));
    return g;
  }
  // brought down to what was paid of it: settled as the title's road
  // settles it, and the title with it when nothing else is open
  if (quitaSeCoberta(r, idParcela))
    if (const auto p = r.read("ITEMLANFIN", data::Where::eq("ID", idParcela))) recalcula(r, p->toInt("IDLANFIN"));
  w.commit();
  g.id = idParcela;
  return g;
}

Gravacao gravaCheque(data::DataModule& dm, Cheque c) {
  Gravacao g;
  const auto p = parcela(dm.main(), c.idItem);
  if (!p) {
    g.recusa = QStringLiteral("Registro Inexiste");
    return g;
  }
  if (p->situacao == Quitado) {
    g.recusa = QStringLiteral("ESTE ITEM JÁ ESTÁ QUITADO");
    return g;
  }
  if (!c.vencimento.isValid()) {
    g.recusa = QStringLiteral("Data Inválida");
    return g;
  }
  g.id = data::Records(dm.main()).insertNextKey(
      "CHEITEMLANFIN", "ID",
      {{"IDITEM", c.idItem}, {"VALOR", c.valor}, {"SITUACAO", Aberto}, {"OBS", c.obs.toUpper().left(90)},
       {"DATA_VENCIMENTO", c.vencimento}, {"BANCO", c.banco}, {"AGENCIA", c.agencia.toUpper()},
       {"CONTA", c.conta.toUpper()}, {"CHEQUE", c.cheque.toUpper()}});
  return g;
}

Money somaDasParcelas(db::Connection& main, int idLanFin) {
  Money soma;
  for (const Parcela& p : parcelas(main, idLanFin)) soma += p.valor;
  return soma;
}

std::optional<MudancaDeValor> ajustaValoresTitulo(data::DataModule& dm, int idLanFin) {
  data::Work w(dm, {data::DbKind::Main});
  data::Records& r = w.on(data::DbKind::Main);
  Money total;
  for (const data::Row& p : r.list("ITEMLANFIN", data::Where::eq("IDLANFIN", idLanFin))) {
    Money valor = p.toMoney("VALOR");
    Money dosCheques;
    for (const data::Row& c : r.list("CHEITEMLANFIN", data::Where::eq("IDITEM", p.toInt("ID"))))
      dosCheques += c.toMoney("VALOR");
    if (dosCheques != Money() && dosCheques != valor) {
      r.update("ITEMLANFIN", data::Where::eq("ID", p.toInt("ID")), {{"VALOR", dosCheques}});
      valor = dosCheques;
    }
    total += valor;
  }
  const auto t = r.read("LANFIN", data::Where::eq("ID", idLanFin));
  std::optional<MudancaDeValor> mudou;
  if (t && t->toMoney("VALORTOTAL") != total) {
    r.update("LANFIN", data::Where::eq("ID", idLanFin), {{"VALORTOTAL", total}});
    mudou = MudancaDeValor{t->toMoney("VALORTOTAL"), total};
  }
  w.commit();
  return mudou;
}

void recalculaTitulo(data::DataModule& dm, int idLanFin) {
  data::Work w(dm, {data::DbKind::Main});
  recalcula(w.on(data::DbKind::Main), idLanFin);
  w.commit();
}

Gravacao efetivaPagamento(data::DataModule& dm, const Pagamento& pg) {
  Gravacao g;
  if (pg.idParcela == 0 && pg.idCheque == 0) {
    g.recusa = QStringLiteral("ESCOLHA A PARCELA OU O CHEQUE A PAGAR");
    return g;
  }
  if (!pg.data.isValid()) {
    g.recusa = QStringLiteral("Data Inválida");
    return g;
  }
  data::Work w(dm, {data::DbKind::Main});
  data::Records& r = w.on(data::DbKind::Main);
  std::optional<data::Row> cheque;
  int idParcela = pg.idParcela;
  if (pg.idCheque != 0) {
    cheque = r.read("CHEITEMLANFIN", data::Where::eq("ID", pg.idCheque));
    if (!cheque) {
      g.recusa = QStringLiteral("NÃO HÁ CHEQUES(S) PARA BAIXAR");
      return g;
    }
    if (cheque->toInt("SITUACAO") == Quitado) {
      g.recusa = QStringLiteral("ESTE CHEQUE JÁ ESTÁ PAGO");
      return g;
    }
    idParcela = cheque->toInt("IDITEM");
  }
  const auto parc = r.read("ITEMLANFIN", data::Where::eq("ID", idParcela));
  if (!parc) {
    g.recusa = QStringLiteral("Registro Inexiste");
    return g;
  }
  if (parc->toInt("SITUACAO") == Quitado) {
    g.recusa = QStringLiteral("ESTE ITEM JÁ ESTÁ QUITADO");
    return g;
  }
  const int idLanFin = parc->toInt("IDLANFIN");
  const auto tit = r.read("LANFIN", data::Where::eq("ID", idLanFin));
  if (tit && tit->toInt("SITUACAO") == Quitado) {
    g.recusa = QStringLiteral("ESTA TÍTULO JÁ FOI BAIXADO");
    return g;
  }
  g.id = r.insertNextKey("PAGFIN", "ID",
                         {{"IDITEM", pg.idCheque != 0 ? 0 : idParcela}, {"IDCHE", pg.idCheque},
                          {"DATA_PAGAMENTO", pg.data}, {"VALORPAGO", pg.valor},
                          {"HISTORICO", pg.historico.toUpper().left(90)}});
  bool chequesPagos = true;
  if (pg.idCheque != 0) {
    r.update("CHEITEMLANFIN", data::Where::eq("ID", pg.idCheque), {{"SITUACAO", Quitado}});
    chequesPagos =
        !r.exists("CHEITEMLANFIN", data::Where::eq("IDITEM", idParcela).add("SITUACAO", data::Where::Op::EqOrNull, 0));
  }
  // raised where it is kept: a payment another workstation committed
  // meanwhile is added to, not overwritten
  db::Query q(dm.main(), QStringLiteral("update ITEMLANFIN set VALORPAGO = coalesce(VALORPAGO, 0) + :V where ID = :ID"));
  q.bindMoney(QStringLiteral("V"), pg.valor).bind(QStringLiteral("ID"), idParcela).exec();
  // settled once its value is paid (and no cheque of it is left unpaid): a
  // smaller payment leaves the rest open
  const auto depois = r.read("ITEMLANFIN", data::Where::eq("ID", idParcela));
  const bool quita = chequesPagos && depois && depois->toMoney("VALORPAGO") >= depois->toMoney("VALOR");
  r.update("ITEMLANFIN", data::Where::eq("ID", idParcela),
           {{"SITUACAO", quita ? Quitado : Aberto},
            {"DATA_PAGAMENTO", quita ? QVariant(pg.data) : QVariant(QMetaType(QMetaType::QDate))}});
  recalcula(r, idLanFin);
  w.commit();
  return g;
}

void eliminaCheque(data::DataModule& dm, int idCheque) {
  data::Work w(dm, {data::DbKind::Main});
  data::Records& r = w.on(data::DbKind::Main);
  r.remove("PAGFIN", data::Where::eq("IDCHE", idCheque));
  r.remove("CHEITEMLANFIN", data::Where::eq("ID", idCheque));
  w.commit();
}

void eliminaParcela(data::DataModule& dm, int idParcela) {
  data::Work w(dm, {data::DbKind::Main});
  data::consulta::eliminaParcelasFinanceiras(w.on(data::DbKind::Main), {idParcela});
  w.commit();
}

PagoDoTitulo pagoDoTitulo(db::Connection& main, int idLanFin) {
  PagoDoTitulo out;
  data::Records r(main);
  QVariantList parcelas, cheques;
  for (const data::Row& p : r.list("ITEMLANFIN", data::Where::eq("IDLANFIN", idLanFin))) {
    out.pago += std::max(Money(), p.toMoney("VALORPAGO"));
    parcelas << p.toInt("ID");
  }
  if (parcelas.isEmpty()) return out;
  for (const data::Row& c : r.list("CHEITEMLANFIN", data::Where().in("IDITEM", parcelas))) cheques << c.toInt("ID");
  out.pagamentos = r.count("PAGFIN", data::Where().in("IDITEM", parcelas));
  if (!cheques.isEmpty()) out.pagamentos += r.count("PAGFIN", data::Where().in("IDCHE", cheques));
  return out;
}

void eliminaTitulo(data::DataModule& dm, int idLanFin) {
  data::Work w(dm, {data::DbKind::Main});
  data::consulta::eliminaTitulosFinanceiros(w.on(data::DbKind::Main), data::Where::eq("ID", idLanFin));
  w.commit();
}

}  // namespace finance
