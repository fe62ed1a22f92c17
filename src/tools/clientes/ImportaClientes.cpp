#include "tools/clientes/ImportaClientes.h"

#include "platform/core/CpfCnpj.h"

namespace tools::clientes {

namespace {

const QString kPonto = QStringLiteral(".");
const QString kCnpjZerado = QStringLiteral("00.000.000/0000-00");

// A billing or delivery field without a column takes its main field.
QString ouPrincipal(const QString& campo, const QString& principal) { return campo == kPonto ? principal : campo; }

int inteiroOuZero(const QString& t) { return importacao::inteiro(t).value_or(0); }

}  // namespace

const QStringList& campos() {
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
  static const int principais[] = {4, 3, 6, 7, 8, 9, 10, 11, 12};
  QHash<int, int> mais;
  for (const int inicio : {16, 25})
    for (int i = 0; i < 9; ++i) {
      const int campo = inicio + i;
      const auto principal = colunas.constFind(principais[i]);
      if (!colunas.contains(campo) && principal != colunas.constEnd()) mais.insert(campo, *principal);
    }
  return mais;
}

QString normalizaCep(const QString& texto) {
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
  return {kCnpjZerado, false};
}

Regra::Regra(bool soPeloCnpj, bool comSegmento, QDate hoje)
    : m_soPeloCnpj(soPeloCnpj), m_comSegmento(comSegmento), m_hoje(hoje) {}

QVector<data::DbKind> Regra::bancos() const {
  if (!m_comSegmento) return {data::tableDef(QStringLiteral("CLIENTE")).db};
  return {data::tableDef(QStringLiteral("CLIENTE")).db, data::tableDef(QStringLiteral("SEGCLI")).db};
}

void Regra::inicia(data::DataModule&, data::Work& w) {
  // who is there already, read once: the sheet is checked against it and
  // against the rows of the run itself
  for (const data::Row& r : w.of("CLIENTE").list("CLIENTE")) {
    m_cgcs.insert(r.toText("CGC").trimmed());
    m_nomes.insert(r.toText("NOME").trimmed());
  }
  if (m_comSegmento)
    for (const data::Row& r : w.of("SEGMENTO").list("SEGMENTO"))
      m_segmentos.insert(r.toInt("CODIGO"), r.toText("DESCRICAO"));
  m_codigos = std::make_unique<importacao::ProximaChave>(w.of("CLIENTE"), QStringLiteral("CLIENTE"),
                                                         QStringLiteral("CODIGO"));
}

importacao::Desfecho Regra::linha(data::Work& w, const importacao::LinhaPlanilha& l) {
  // a row with nothing in it (the sheet's trailing rows) is no customer
  bool vazia = true;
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
  const auto cepDe = [&](int k) { return l.campo(k) == kPonto ? cep : normalizaCep(l.campo(k)); };

  const bool zerado = cgc.texto == kCnpjZerado || cgc.texto == core::kCpfZerado;
  const QString nomeChave = nome.trimmed();
  if ((m_soPeloCnpj || !zerado) ? m_cgcs.contains(cgc.texto) : m_nomes.contains(nomeChave))
    return importacao::Desfecho::existente();

  data::Values v;
  v.set("NOME", nome)
      .set("NOMEFAN", l.campo(2).left(50))
      .set("DATACADASTRO", m_hoje)
      .set("IE", ie)
      .set("CGC", cgc.texto)
      .set("CONTATO", l.campo(5))
      .set("RUA", l.campo(6))
      .set("BAIRRO", bairro)
      .set("CIDADE", cidade)
      .set("UF", uf)
      .set("CEP", cep)
      .set("TELEFONE", l.campo(13))
      .set("FAX", l.campo(14))
      .set("EMAIL", l.campo(15))
      .set("RUACOB", l.campo(18))
      .set("BAIRROCOB", ouPrincipal(l.campo(21), bairro))
      .set("CIDADECOB", ouPrincipal(l.campo(22), cidade))
      .set("UFCOB", ouPrincipal(l.campo(23), uf))
      .set("CEPCOB", cepDe(24))
      // no field of the sheet: blank, as the registry keeps a blank field
      .set("TELEFONECOB", QStringLiteral(""))
      .set("FAXCOB", QStringLiteral(""))
      .set("CGCCOB", normalizaRegistro(ouPrincipal(l.campo(16), l.campo(4))).texto)
      .set("IECOB", ouPrincipal(l.campo(17), ie))
      .set("RUAENT", l.campo(27))
      .set("CIDADEENT", ouPrincipal(l.campo(31), cidade))
      .set("BAIRROENT", ouPrincipal(l.campo(30), bairro))
      .set("UFENT", ouPrincipal(l.campo(32), uf))
      .set("CEPENT", cepDe(33))
      .set("CGCENT", normalizaRegistro(ouPrincipal(l.campo(25), l.campo(4))).texto)
      .set("IEENT", ouPrincipal(l.campo(26), ie))
      .set("OBSERVACAO", kPonto)
      .set("CODIGOTRANSPORTADORA", 0)
      .set("CODIGOREGIAO", inteiroOuZero(l.campo(35)))
      .set("CONTATOCOMPRA", l.campo(5))
      .set("TELEFONECONCOMPRA", kPonto)
      .set("FAXCONCOMPRA", kPonto)
      .set("CONTATOFINANCEIRO", kPonto)
      .set("TELEFONECONFINANCEIRO", kPonto)
      .set("FAXCONFINANCEIRO", kPonto)
      .set("REFERENCIACOMERCIAL", kPonto)
      .set("REFERENCIAREPRESENTANTE", kPonto)
      .set("SITUACAO", 0)
      .set("SELECIONADO", 0)
      .set("CODVEN", inteiroOuZero(l.campo(34)))
      .set("CODGRU", 0)
      .set("EMAILCONFINANCEIRO", kPonto)
      .set("EMAILCONCOMPRA", kPonto)
      .set("SUFRAMA", l.campo(36))
      .set("SITE", kPonto)
      .set("SITIPI", 0)
      .set("SITEMAIL", 0)
      .set("TIPPED", 0)
      .set("NUMERO", l.campo(7))
      .set("NUMEROCOB", l.campo(19))
      .set("NUMEROENT", l.campo(28))
      .set("COMPLEMENTO", l.campo(8))
      .set("COMPLEMENTOCOB", l.campo(20))
      .set("COMPLEMENTOENT", l.campo(29));
  if (const auto longo = m_larguras.excede(v))
    return importacao::Desfecho::recusada(*longo + QStringLiteral(" - CLIENTE - ") + nome);

  const int codigo = m_codigos->insere(v);
  m_cgcs.insert(cgc.texto);
  m_nomes.insert(nomeChave);

  const int segmento = m_comSegmento ? inteiroOuZero(l.campo(37)) : 0;
  if (const auto s = m_segmentos.constFind(segmento); s != m_segmentos.constEnd()) {
    const data::Where chave = data::Where::eq("CODCLI", codigo).andEq("CODSEG", segmento);
    w.remove("SEGCLI", chave);
    w.insert("SEGCLI", {{"CODCLI", codigo}, {"CODSEG", segmento}, {"DESCRICAO", *s}});
  }
  return importacao::Desfecho::gravada();
}

}  // namespace tools::clientes
