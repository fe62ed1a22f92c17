/*
 * Imports customers from a sheet, one row at a time, filling billing and delivery data from the
 * main data where the sheet has none. inicia reads the stored numbers, and the names when they are
 * needed, and prepares the codes; linha then validates, looks for duplicates, checks widths,
 * inserts the customer and links its segment. Each stored row joins the sets in memory, so repeats
 * within the sheet are caught as well. linha relies on inicia having run, and termina or abandona
 * gives codes back at the end.
 */
#include "tools/clientes/ImportaClientes.h"

#include "platform/core/CpfCnpj.h"
#include "registry/customers/Cliente.h"

namespace tools::clientes {

namespace {

// The text a field without a column reads as; linha also writes it as filler into registry columns
// the sheet does not supply.
const QString kPonto = QStringLiteral(".");
const QString kCnpjZerado = QStringLiteral("00.000.000/0000-00");

// A billing or delivery field without a column takes its main field.
QString ouPrincipal(const QString& campo, const QString& principal) { return campo == kPonto ? principal : campo; }

// A field without a column, or an empty cell, is zero without being parsed.
int inteiroOuZero(const QString& t) {
  if (t.isEmpty() || t == kPonto) return 0;
  // A text that cannot be read as a number also ends as zero, so it does not refuse the row.
  return importacao::inteiro(t).value_or(0);
}

}  // namespace

const QStringList& campos() {
  // The position is the field number used throughout: 1 to 15 are the main data, 16 to 24 billing,
  // 25 to 33 delivery, and 34 to 37 seller, region, Suframa and segment.
  static const QStringList c = {
      QStringLiteral("Nome Cliente"), QStringLiteral("Nome Fantasia"), QStringLiteral("Ie"),
      QStringLiteral("C.N.P.J"), QStringLiteral("Contato"), QStringLiteral("Enderêço "),
      QStringLiteral("Numero "), QStringLiteral("Complemento "), QStringLiteral("Bairro"),
      QStringLiteral("Cidade"), QStringLiteral("Uf"), QStringLiteral("Cep - Formato xxxxx-xxx"),
      QStringLiteral("Telefone"), QStringLiteral("CELULAR"), QStringLiteral("Email"),
      QStringLiteral("C.N.P.J Cob."), QStringLiteral("Ie Cob."), QStringLiteral("Enderêço Cob."),
      QStringLiteral("Numero Cob. "), QStringLiteral("Complemento Cob."), QStringLiteral("Bairro Cob."),
      QStringLiteral("Cidade Cob."), QStringLiteral("Uf Cob."), QStringLiteral("Cep Cob. - Formato xxxxx-xxx"),
      QStringLiteral("C.N.P.J Ent."), QStringLiteral("Ie Ent."), QStringLiteral("Enderêço Ent."),
      QStringLiteral("Numero Ent. "), QStringLiteral("Complemento Ent."), QStringLiteral("Bairro Ent."),
      QStringLiteral("Cidade Ent."), QStringLiteral("Uf Ent."), QStringLiteral("Cep Ent. - Formato xxxxx-xxx"),
      QStringLiteral("Cod.Vendedor"), QStringLiteral("Cod.Regiao"), QStringLiteral("Suframa"),
      QStringLiteral("Cod.Segmento")};
  return c;
}

app::planilha::Mapa mapa() {
  app::planilha::Mapa m;
  m.tabela = QStringLiteral("IMPCLIEXC");
  return m;
}

QHash<int, int> completaCobrancaEEntrega(const QHash<int, int>& colunas) {
  // Main fields in the order of the billing and delivery blocks: number, IE, street, house number,
  // complement, district, city, state, CEP. Both blocks must keep this order.
  static const int principais[] = {4, 3, 6, 7, 8, 9, 10, 11, 12};
  QHash<int, int> mais;
  for (const int inicio : {16, 25})
    for (int i = 0; i < 9; ++i) {
      const int campo = inicio + i;
      const auto principal = colunas.constFind(principais[i]);
      // Only additions are returned, and a column already chosen is left alone. With field 6 on
      // column 5 and fields 18 and 27 unset, the result holds 18 → 5 and 27 → 5.
      if (!colunas.contains(campo) && principal != colunas.constEnd()) mais.insert(campo, *principal);
    }
  return mais;
}

QString normalizaCep(const QString& texto) {
  // Restores leading zeros that a numeric cell loses: "1310100" is padded to "01310100" and
  // becomes "01310-100". Digits past the eighth are cut, and a text without digits gives
  // "00000-000".
  QString d = core::soDigitos(texto).left(8);
  d = d.rightJustified(8, QLatin1Char('0'));
  return d.left(5) + QLatin1Char('-') + d.mid(5);
}

Registro normalizaRegistro(const QString& texto) {
  const QString t = importacao::semSeparadores(texto);
  // the registry's CPF check looks at the first eleven characters only: a
  // CNPJ whose first digits happen to pass it is still no CPF
  if (t.size() == 11 && core::ValidaCpf(t)) return {core::mascaraCpf(t), true};
  if (core::ValidaCnpj(t)) return {core::mascaraCnpj(t), true};
  // The text is still usable when the number is not valid: linha refuses a row for its main
  // number, but takes only the text for the billing and delivery ones.
  return {kCnpjZerado, false};
}

Regra::Regra(bool soPeloCnpj, bool comSegmento, QDate hoje)
    : m_soPeloCnpj(soPeloCnpj), m_comSegmento(comSegmento), m_hoje(hoje) {}

QVector<data::DbKind> Regra::bancos() const {
  // The segment link's database joins the run only when links are to be written.
  if (!m_comSegmento) return {data::tableDef(QStringLiteral("CLIENTE")).db};
  return {data::tableDef(QStringLiteral("CLIENTE")).db, data::tableDef(QStringLiteral("SEGCLI")).db};
}

void Regra::inicia(data::DataModule&, data::Work& w) {
  m_ligacoesLimpas = false;
  // who is there already, read once: the sheet is checked against it and
  // against the rows of the run itself
  // the names only where a row may be looked for by its name
  for (const data::Row& r :
       w.of("CLIENTE").list("CLIENTE", {}, data::Records::asStored(), {QStringLiteral("CGC"), QStringLiteral("NOME")})) {
    m_cgcs.insert(r.toText("CGC").trimmed());
    if (!m_soPeloCnpj) m_nomes.insert(r.toText("NOME").trimmed());
  }
  // Without segments the map stays empty, so the lookup in linha finds nothing and no link is
  // written.
  if (m_comSegmento)
    for (const data::Row& r : w.of("SEGMENTO").list("SEGMENTO"))
      m_segmentos.insert(r.toInt("CODIGO"), r.toText("DESCRICAO"));
  m_codigos = std::make_unique<importacao::ProximaChave>(w.of("CLIENTE"), QStringLiteral("CLIENTE"),
                                                         QStringLiteral("CODIGO"), data::Where(), linhasDaFolha);
}

void Regra::termina(data::Work&) {
  if (m_codigos) m_codigos->devolveSobras();
}

void Regra::abandona(data::Work&) {
  if (m_codigos) m_codigos->devolveTodas();
}

importacao::Desfecho Regra::linha(data::Work& w, const importacao::LinhaPlanilha& l) {
  // a row with nothing in it (the sheet's trailing rows) is no customer
  bool vazia = true;
  // Stops at the first field that holds something.
  for (int k = 1; k <= campos().size() && vazia; ++k) vazia = l.vazio(k);
  if (vazia) return importacao::Desfecho::ignorada();

  const QString nome = l.campo(1);
  const QString ie = l.campo(3);
  const Registro cgc = normalizaRegistro(l.campo(4));
  if (!cgc.valido)
    return importacao::Desfecho::recusada(QStringLiteral("CNPJ DE CLIENTE INVÁLIDO - CLIENTE - ") + l.campo(4) +
                                          QStringLiteral(" - ") + nome);
  const QString bairro = l.campo(9), cidade = l.campo(10), uf = l.campo(11);
  const QString cep = normalizaCep(l.campo(12));
  // Only a field without a column takes the main CEP; an empty cell is normalised by itself and
  // gives "00000-000".
  const auto cepDe = [&](int k) { return l.campo(k) == kPonto ? cep : normalizaCep(l.campo(k)); };
  // the billing and delivery numbers are most often the main one, checked once
  const auto registroDe = [&](int k) {
    const QString t = ouPrincipal(l.campo(k), l.campo(4));
    // Equal raw text reuses the result already worked out, saving a second validation. A different
    // but invalid number is stored as the zeroed CNPJ.
    return t == l.campo(4) ? cgc.texto : normalizaRegistro(t).texto;
  };

  // A zeroed number does not tell one customer from another, so it needs separate treatment below.
  const bool zerado = cgc.texto == kCnpjZerado || cgc.texto == core::kCpfZerado;
  const QString nomeChave = nome.trimmed();
  // The number decides when m_soPeloCnpj is set or the number is not zeroed; otherwise the trimmed
  // name does. With m_soPeloCnpj set, a second row with the same zeroed number therefore counts as
  // existing, whatever its name.
  if ((m_soPeloCnpj || !zerado) ? m_cgcs.contains(cgc.texto) : m_nomes.contains(nomeChave))
    return importacao::Desfecho::existente();

  // the column names as texts made once, not for each of a row's fifty-odd
  using namespace Qt::StringLiterals;
  data::Values v;
  // NOMEFAN is cut to 50 characters here, whereas NOME goes in whole and is left to the width
  // check below.
  v.set(u"NOME"_s, nome)
      .set(u"NOMEFAN"_s, l.campo(2).left(50))
      .set(u"DATACADASTRO"_s, m_hoje)
      .set(u"IE"_s, ie)
      .set(u"CGC"_s, cgc.texto)
      .set(u"CONTATO"_s, l.campo(5))
      .set(u"RUA"_s, l.campo(6))
      .set(u"BAIRRO"_s, bairro)
      .set(u"CIDADE"_s, cidade)
      .set(u"UF"_s, uf)
      .set(u"CEP"_s, cep)
      .set(u"TELEFONE"_s, l.campo(13))
      .set(u"FAX"_s, l.campo(14))
      .set(u"EMAIL"_s, l.campo(15))
      .set(u"RUACOB"_s, l.campo(18))
      .set(u"BAIRROCOB"_s, ouPrincipal(l.campo(21), bairro))
      .set(u"CIDADECOB"_s, ouPrincipal(l.campo(22), cidade))
      .set(u"UFCOB"_s, ouPrincipal(l.campo(23), uf))
      .set(u"CEPCOB"_s, cepDe(24))
      // no field of the sheet: blank, as the registry keeps a blank field
      .set(u"TELEFONECOB"_s, QStringLiteral(""))
      .set(u"FAXCOB"_s, QStringLiteral(""))
      .set(u"CGCCOB"_s, registroDe(16))
      .set(u"IECOB"_s, ouPrincipal(l.campo(17), ie))
      .set(u"RUAENT"_s, l.campo(27))
      .set(u"CIDADEENT"_s, ouPrincipal(l.campo(31), cidade))
      .set(u"BAIRROENT"_s, ouPrincipal(l.campo(30), bairro))
      .set(u"UFENT"_s, ouPrincipal(l.campo(32), uf))
      .set(u"CEPENT"_s, cepDe(33))
      .set(u"CGCENT"_s, registroDe(25))
      .set(u"IEENT"_s, ouPrincipal(l.campo(26), ie))
      .set(u"OBSERVACAO"_s, kPonto)
      .set(u"CODIGOTRANSPORTADORA"_s, 0)
      .set(u"CODIGOREGIAO"_s, inteiroOuZero(l.campo(35)))
      .set(u"CONTATOCOMPRA"_s, l.campo(5))
      .set(u"TELEFONECONCOMPRA"_s, kPonto)
      .set(u"FAXCONCOMPRA"_s, kPonto)
      .set(u"CONTATOFINANCEIRO"_s, kPonto)
      .set(u"TELEFONECONFINANCEIRO"_s, kPonto)
      .set(u"FAXCONFINANCEIRO"_s, kPonto)
      .set(u"REFERENCIACOMERCIAL"_s, kPonto)
      .set(u"REFERENCIAREPRESENTANTE"_s, kPonto)
      .set(u"SITUACAO"_s, 0)
      .set(u"SELECIONADO"_s, 0)
      .set(u"CODVEN"_s, inteiroOuZero(l.campo(34)))
      .set(u"CODGRU"_s, 0)
      .set(u"EMAILCONFINANCEIRO"_s, kPonto)
      .set(u"EMAILCONCOMPRA"_s, kPonto)
      .set(u"SUFRAMA"_s, l.campo(36))
      .set(u"SITE"_s, kPonto)
      .set(u"SITIPI"_s, 0)
      .set(u"SITEMAIL"_s, 0)
      .set(u"TIPPED"_s, 0)
      .set(u"NUMERO"_s, l.campo(7))
      .set(u"NUMEROCOB"_s, l.campo(19))
      .set(u"NUMEROENT"_s, l.campo(28))
      .set(u"COMPLEMENTO"_s, l.campo(8))
      .set(u"COMPLEMENTOCOB"_s, l.campo(20))
      .set(u"COMPLEMENTOENT"_s, l.campo(29));
  // Comes before insere, so a refused row draws no code.
  if (const auto longo = m_larguras.excede(v))
    return importacao::Desfecho::recusada(*longo + QStringLiteral(" - CLIENTE - ") + nome);

  // v is moved away here and must not be used afterwards. The returned code is what ties the
  // segment link to this customer.
  const int codigo = m_codigos->insere(registry::cliente::feitoAqui(std::move(v)));
  m_cgcs.insert(cgc.texto);
  if (!m_soPeloCnpj) m_nomes.insert(nomeChave);

  // A segment missing from the map, zero included unless it is registered, leaves the customer
  // stored without a link.
  const int segmento = m_comSegmento ? inteiroOuZero(l.campo(37)) : 0;
  if (const auto s = m_segmentos.constFind(segmento); s != m_segmentos.constEnd()) {
    // a link an earlier customer of the code left: for the codes drawn for
    // the run, all of them taken out in one statement at its first link
    const auto sorteadas = m_codigos->sorteadas();
    // Both ends of the range belong to it. With codes 501 to 700 drawn, the first linked customer,
    // say 503, clears the links of all 200 codes; the next, 504, goes straight to its insert.
    if (sorteadas && codigo >= sorteadas->first && codigo <= sorteadas->second) {
      if (!m_ligacoesLimpas) {
        // The clearing must happen once only: a second pass would erase links this run has already
        // written.
        m_ligacoesLimpas = true;
        w.remove("SEGCLI", data::Where()
                               .add("CODCLI", data::Where::Op::Ge, sorteadas->first)
                               .add("CODCLI", data::Where::Op::Le, sorteadas->second));
      }
    } else {
      // A code outside the drawn range, or with no range at all, clears just its own customer and
      // segment pair.
      w.remove("SEGCLI", data::Where::eq("CODCLI", codigo).andEq("CODSEG", segmento));
    }
    w.insert("SEGCLI", {{"CODCLI", codigo}, {"CODSEG", segmento}, {"DESCRICAO", *s}});
  }
  return importacao::Desfecho::gravada();
}

}  // namespace tools::clientes
