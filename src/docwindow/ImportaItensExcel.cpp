#include "docwindow/ImportaItensExcel.h"

#include <algorithm>
#include <cmath>

#include "data/Records.h"
#include "documents/DocumentTables.h"
#include "documents/ValoresItem.h"
#include "platform/core/Text.h"

namespace docwindow::importacao {

using core::Money;

const QStringList& camposExcel() {
  static const QStringList campos{QStringLiteral("CODIGO"),  QStringLiteral("QUANTIDADE"), QStringLiteral("PRECO"),
                                  QStringLiteral("IPI"),     QStringLiteral("SUBTRI"),     QStringLiteral("DESCONTO"),
                                  QStringLiteral("DESC.MULT.")};
  return campos;
}

QStringList camposExcel(const Descritor& d) { return camposExcel().mid(0, d.preco.camposImportacao); }

int ResultadoExcel::recusadas() const {
  return int(std::count_if(recusas.begin(), recusas.end(), [](const Recusa& r) { return !r.importada; }));
}

bool ResultadoExcel::comDataLimite() const {
  return std::any_of(recusas.begin(), recusas.end(), [](const Recusa& r) { return !r.limite.isEmpty(); });
}

app::planilha::Mapa mapaExcel() {
  app::planilha::Mapa m;
  m.tabela = QStringLiteral("IMPPEDEXC");
  m.campo = QStringLiteral("CAMPO");
  return m;
}

std::optional<QString> confereInicio(const excel::Folha& folha, const QHash<int, int>& mapa, int primeiraLinha) {
  if (!app::planilha::coluna(mapa, Codigo) || !app::planilha::coluna(mapa, Quantidade))
    return QStringLiteral("INFORME NO PARÂMETRO DO EXCEL A COLUNA DO CODIGO E A DA QUANTIDADE");
  if (folha.campo(primeiraLinha - 1, app::planilha::coluna(mapa, Codigo)).trimmed().isEmpty())
    return app::planilha::mensagemTabela();
  return std::nullopt;
}

namespace {

// A number a sheet cell gives: "." (no column) and "" read as 0; a trailing
// "%" is allowed; nullopt for a text that is no number.
std::optional<Money> numeroDaCelula(const QString& texto) {
  QString t = texto.trimmed();
  if (t.isEmpty() || t == QLatin1String(".")) return Money();
  if (t.endsWith(QLatin1Char('%'))) t.chop(1);
  const auto v = excel::numeroDeTexto(t);
  if (!v || !std::isfinite(*v) || std::abs(*v) > 1e12) return std::nullopt;
  return Money::fromDouble(*v);
}

// A quantity cell that is no whole number (or no number at all): the run
// stops at its row.
bool quantidadeNaoInteira(const std::optional<double>& q) { return !q || *q != std::floor(*q); }

// A whole quantity a sheet row may give.
bool quantidadeValida(const std::optional<double>& q) {
  return q && *q == std::floor(*q) && *q >= 0 && *q <= double(documents::kQuantidadeMaxima);
}

// The item's values as the one check of an item's values sees them;
// nullopt when they can be an item, else the refusal's reason and message.
std::optional<std::pair<QByteArray, QString>> valoresRecusados(const ItemNovo& item, const QString& codigo) {
  const auto r = documents::validaValoresItem(
      {item.valorDigitado, item.qtdTotal, item.percDes, item.descontos, item.ipiPer, item.subTri});
  if (!r) return std::nullopt;
  return std::pair{r->mensagem.toUpper().toUtf8(), r->mensagem + QStringLiteral(" - ") + codigo};
}

QString letraDaGrade(const data::Row& produto) {
  if (produto.isNull("SEQTAM")) return QStringLiteral(" ");
  const int s = produto.toInt("SEQTAM");
  if (s == 0) return QStringLiteral(" ");
  if (s >= 1 && s <= 7) return QString(QChar(u'A' + s - 1));
  return {};
}

QString chave(int fornecedor, int classe, int seq) {
  return QStringLiteral("%1|%2|%3").arg(fornecedor).arg(classe).arg(seq);
}

// What one sheet row becomes.
struct Linha {
  std::optional<Recusa> recusa;
  ItemNovo item;
  QString chave;
};

// The catalogue questions of an import, each product asked once.
class Catalogo {
 public:
  Catalogo(data::DataModule& dm, const DocumentoAberto& doc, int representada)
      : m_r(dm.trans()), m_doc(doc), m_rep(representada) {}

  // The manufacturer's product of that code (in the collection of the
  // header's filter), the first in key order.
  const std::optional<data::Row>& produto(const QString& codigo) {
    auto it = m_produtos.find(codigo);
    if (it != m_produtos.end()) return *it;
    data::Where w = data::Where::eq("COD_LINHA", m_rep).andEq("COD_DA_FABRICA", codigo);
    if (m_doc.temColecao()) w.andEq("LINHA", m_doc.colecao.trimmed());
    return *m_produtos.insert(codigo, m_r.read("PRODUTO", w));
  }
  std::optional<Money> precoReferencia(const data::Row& p) {
    if (m_doc.referencia.trimmed().isEmpty()) return std::nullopt;
    const auto r = m_r.read("PREPRO", data::Where::eq("LINHA", p.toInt("COD_LINHA"))
                                          .andEq("CLASSE", p.toInt("COD_CLASSE"))
                                          .andEq("SEQ", p.toInt("SEQ_USUARIO"))
                                          .andEq("REFERENCIA", m_doc.referencia.trimmed()));
    if (!r || r->isNull("PRECO") || r->toMoney("PRECO") == Money()) return std::nullopt;
    return r->toMoney("PRECO");
  }
  // The last dated control of the product (the highest ID).
  struct Datado {
    Money desconto;
    QDate limite;  // invalid without one
  };
  std::optional<Datado> descontoDatado(const QString& codigo) {
    const auto l = m_r.list("PRODESDAT", data::Where::eq("CODREP", m_rep).andEq("CODPRO", codigo),
                            {QStringLiteral("ID DESC")});
    if (l.isEmpty()) return std::nullopt;
    return Datado{l.first().toMoney("DESCONTO"), l.first().toDate("DATLIM")};
  }
  QVector<data::Row> tamanhos(const data::Row& p) {
    return m_r.list("TAMPRO",
                    data::Where::eq("CODIGOFORNECEDOR", p.toInt("COD_LINHA"))
                        .andEq("CODIGOCLASSE", p.toInt("COD_CLASSE"))
                        .andEq("SEQUENCIA", p.toInt("SEQ_USUARIO")),
                    {QStringLiteral("SEQUENCIATAM")});
  }
  std::optional<data::Row> grade(int seqTam) {
    return m_r.read("REPTAM", data::Where::eq("CODIGOREP", m_rep).andEq("SEQ", seqTam));
  }
  std::optional<Money> subTriCliente(int cliente) {
    const auto r = m_r.read("SUBTRIEMPCLI", data::Where::eq("CODREP", m_rep).andEq("CODCLI", cliente));
    if (!r) return std::nullopt;
    return r->toMoney("PER");
  }

 private:
  data::Records m_r;
  const DocumentoAberto& m_doc;
  int m_rep;
  QHash<QString, std::optional<data::Row>> m_produtos;
};

Recusa recusa(int linha, const QString& codigo, const QString& quantidade, const char* motivo, const QString& mensagem) {
  Recusa r;
  r.linha = linha;
  r.codigo = codigo;
  r.quantidade = quantidade;
  r.motivo = QString::fromUtf8(motivo);
  r.mensagem = mensagem;
  return r;
}

// The quantities of the row: for a product with sizes its sizes' default
// quantities, or the whole quantity on its first size where the kind says
// so, each in the item column its grid gives that size; otherwise the
// sheet's quantity alone.
void distribuiQuantidades(Catalogo& cat, const data::Row& p, qint64 quantidade, bool noPrimeiroTamanho,
                          ItemNovo& item) {
  const QVector<data::Row> tamanhos = cat.tamanhos(p);
  if (tamanhos.isEmpty()) {
    item.qtdTotal = Money::fromInt(quantidade);
    return;
  }
  item.tipo = letraDaGrade(p);
  const auto grade = cat.grade(p.toInt("SEQTAM"));
  qint64 total = 0;
  for (int n = 0; n < std::min<int>(15, int(tamanhos.size())); ++n) {
    const data::Row& t = tamanhos[n];
    qint64 q = 0;
    if (noPrimeiroTamanho) {
      q = n == 0 ? quantidade : 0;
    } else if (t.isNull("QTDVEN")) {
      // no default: the first size keeps the quantity of the sheet
      q = n == 0 ? quantidade : 0;
    } else {
      const double d = t.toDouble("QTDVEN");
      q = d == std::floor(d) && std::abs(d) <= double(documents::kQuantidadeMaxima) ? qint64(d) : 0;
    }
    total += q;
    if (!grade) continue;
    const QString tamanho = t.toText("TAMANHO");
    for (int k = 0; k < 15; ++k)
      if (grade->toText(QStringLiteral("T%1").arg(k + 1)) == tamanho) item.tamanhos[k] += q;
  }
  item.qtdTotal = Money::fromInt(total);
}

// A row taken as it stands, the catalogue not asked: a free item described
// "INEXISTE" with the sheet's code, quantity and price (1 for none or 0),
// without taxes or discounts; nullopt after listing a row that cannot be one.
std::optional<ItemNovo> itemLivre(const QString (&campos)[8], ResultadoExcel& res, int sheetRow) {
  const QString& codigo = campos[Codigo];
  const QString& qtdTexto = campos[Quantidade];
  auto recusa_ = [&](const char* motivo, const QString& mensagem) {
    res.recusas.append(recusa(sheetRow, codigo, qtdTexto, motivo, mensagem));
    return std::nullopt;
  };
  if (codigo.isEmpty() || codigo == QLatin1String(".")) return recusa_("NÃO EXISTE", QStringLiteral("PRODUTO NÃO EXISTE - ") + codigo);
  const auto qtd = excel::numeroDeTexto(qtdTexto);
  if (!quantidadeValida(qtd))
    return recusa_("QUANTIDADE INVÁLIDA", QStringLiteral("QUANTIDADE INVÁLIDA - ") + codigo + QStringLiteral(": ") + qtdTexto);
  if (*qtd == 0) return recusa_("QUANTIDADE ZERADA", QStringLiteral("Quantidade zerada - ") + codigo);
  auto preco = numeroDaCelula(campos[Preco]);
  if (!preco || *preco < Money())
    return recusa_("PREÇO INVÁLIDO", QStringLiteral("PREÇO INVÁLIDO - ") + codigo + QStringLiteral(": ") + campos[Preco]);
  ItemNovo item;
  item.produto = codigo;
  item.descricao = QStringLiteral("INEXISTE");
  item.unidade = QStringLiteral("..");
  item.qtdTotal = Money::fromInt(qint64(*qtd));
  item.tamanhos[0] = qint64(*qtd);
  item.valorDigitado = *preco == Money() ? Money::fromInt(1) : *preco;
  if (const auto r = valoresRecusados(item, codigo)) return recusa_(r->first.constData(), r->second);
  return item;
}

}  // namespace

ResultadoExcel importaExcel(data::DataModule& dm, const DocumentoAberto& doc, const excel::Folha& folha,
                            const QHash<int, int>& mapa, int primeiraLinha, bool emDuplicidade,
                            const std::function<void(int, const QString&)>& progresso) {
  const documents::DocumentKind& kind = *doc.kind;
  data::Records docs(documents::documentConnection(dm, kind));
  const data::Where doPedido = data::Where::eq("PEDIDO", doc.pedido);
  const auto cabecalho = docs.read(kind.headerTable, doPedido);
  if (!cabecalho)
    throw documents::Error(QStringLiteral("%1 %2 não existe mais.").arg(documents::comArtigoNoInicio(kind)).arg(doc.pedido));
  const int representada = cabecalho->toInt("CODIGOFORNECEDOR");
  const QString parEmp = doc.parEmp ? *doc.parEmp : documents::loadParEmp(dm.trans(), representada);
  const bool multiploEmbalagem = documents::settingAt(parEmp, 35) == QLatin1Char('1');
  Catalogo cat(dm, doc, representada);
  const std::optional<Money> stCliente = cat.subTriCliente(cabecalho->toInt("CODIGOCLIENTE"));

  // the document's items by product (the colour is the same for every row)
  const QString cor = doc.cor();
  QHash<QString, int> noDocumento;
  QHash<int, ItemNovo> valoresNoDocumento;  // item -> its values, for the sums
  for (const data::Row& i : docs.list(kind.itemTable, doPedido, {QStringLiteral("ITEM")}))
    if (i.toText("COR") == cor) {
      const QString k = chave(i.toInt("FORNECEDOR"), i.toInt("CLASSE"), i.toInt("SEQUSUARIO"));
      if (noDocumento.contains(k)) continue;
      noDocumento.insert(k, i.toInt("ITEM"));
      ItemNovo& v = valoresNoDocumento[i.toInt("ITEM")];
      v.valorDigitado = i.toMoney("VALORDIGITADO");
      v.qtdTotal = i.toMoney("QTDTOTAL");
      v.ipiPer = i.toMoney("IPIPER");
      v.subTri = i.toMoney("SUBTRI");
    }

  ResultadoExcel res;
  Lote lote;
  const Descritor& d = *doc.descritor;
  lote.aplicaPolitica = d.preco.politicaVendas && !doc.naoIncidePolitica;
  const bool livres = d.preco.importaSemVerificar && doc.naoVerificar;
  const bool comCascata = d.preco.camposImportacao >= DescMult;
  const QDate hoje = QDate::currentDate();
  QHash<QString, size_t> novos;          // product -> its new item in the lot
  QHash<int, size_t> acrescimos;         // item -> its addition in the lot
  auto campo = [&](int linha, int k) { return folha.campo(linha, app::planilha::coluna(mapa, k)); };

  for (int linha = primeiraLinha - 1; linha < folha.linhas(); ++linha) {
    QString campos[8];
    bool vazia = true;
    for (int k = Codigo; k <= DescMult; ++k) {
      if (k > d.preco.camposImportacao) continue;
      campos[k] = campo(linha, k).trimmed();
      if (app::planilha::coluna(mapa, k) && !campos[k].isEmpty()) vazia = false;
    }
    // a row without anything in the mapped columns is no item: blank rows
    // between items, and the rest of a sheet that reaches far down
    if (vazia) continue;
    const QString& codigo = campos[Codigo];
    const QString& qtdTexto = campos[Quantidade];
    const int sheetRow = linha + 1;
    if (progresso) progresso(sheetRow, codigo);
    QVector<Recusa> listadas;  // listed once the row is imported
    auto recusa_ = [&](const char* motivo, const QString& mensagem) {
      res.recusas.append(recusa(sheetRow, codigo, qtdTexto, motivo, mensagem));
    };

    // a quantity that is no whole number ends the run at its row (a code
    // no product has is refused first): what the rows before it made is
    // written, nothing after it is read
    const auto paraNaLinha = [&] {
      if (!quantidadeNaoInteira(excel::numeroDeTexto(qtdTexto))) return false;
      res.paradaNaLinha = sheetRow;
      res.motivoParada = QStringLiteral("QUANTIDADE INVÁLIDA - ") + codigo + QStringLiteral(": ") + qtdTexto;
      return true;
    };
    if (livres) {
      if (paraNaLinha()) break;
      if (auto item = itemLivre(campos, res, sheetRow)) lote.novos.push_back(std::move(*item));
      continue;
    }

    const auto& produto = codigo.isEmpty() ? std::optional<data::Row>() : cat.produto(codigo);
    if (!produto) {
      recusa_("NÃO EXISTE", QStringLiteral("PRODUTO NÃO EXISTE - ") + codigo);
      continue;
    }
    if (paraNaLinha()) break;
    const auto qtd = excel::numeroDeTexto(qtdTexto);
    if (!quantidadeValida(qtd)) {
      recusa_("QUANTIDADE INVÁLIDA", QStringLiteral("QUANTIDADE INVÁLIDA - ") + codigo + QStringLiteral(": ") + qtdTexto);
      continue;
    }
    const qint64 quantidade = qint64(*qtd);
    if (multiploEmbalagem) {
      const QString embalagem = produto->toText("EMBALAGEM1");
      const double emb = excel::numeroDeTexto(embalagem).value_or(0);
      if (emb != 0 && quantidade != 0 && std::fmod(double(quantidade), emb) != 0) {
        recusa_("NÃO É MMÚLTIPLO DA EMBALAGEM", QStringLiteral("QUANTIDADE DEVE SER MÚLTIMPLOS DA EMBALAGEM : ") + embalagem);
        continue;
      }
    }
    const QString k = chave(produto->toInt("COD_LINHA"), produto->toInt("COD_CLASSE"), produto->toInt("SEQ_USUARIO"));
    const bool repetido = noDocumento.contains(k) || novos.contains(k);
    if (repetido && !emDuplicidade) {
      recusa_("EM DUPLICIDADE", QStringLiteral("PRODUTO JÁ LANÇADO  - ") + codigo);
      continue;
    }

    ItemNovo item;
    distribuiQuantidades(cat, *produto, quantidade, d.excelTudoNoPrimeiroTamanho, item);
    if (item.qtdTotal == Money()) {
      recusa_("QUANTIDADE ZERADA", QStringLiteral("Quantidade zerada - ") + codigo);
      continue;
    }
    if (repetido) {
      // the quantities go into the item already there; its values stay
      if (novos.contains(k)) {
        ItemNovo& n = lote.novos[novos.value(k)];
        ItemNovo somado = n;
        somado.qtdTotal += item.qtdTotal;
        if (const auto r = valoresRecusados(somado, codigo)) {
          recusa_(r->first.constData(), r->second);
          continue;
        }
        for (int t = 0; t < 15; ++t) n.tamanhos[t] += item.tamanhos[t];
        n.qtdTotal = somado.qtdTotal;
      } else {
        const int numero = noDocumento.value(k);
        if (!acrescimos.contains(numero)) {
          acrescimos.insert(numero, lote.acrescimos.size());
          lote.acrescimos.push_back(Acrescimo{numero, {}, Money()});
        }
        Acrescimo& a = lote.acrescimos[acrescimos.value(numero)];
        ItemNovo somado = valoresNoDocumento.value(numero);
        somado.qtdTotal += a.qtdTotal + item.qtdTotal;
        if (const auto r = valoresRecusados(somado, codigo)) {
          recusa_(r->first.constData(), r->second);
          continue;
        }
        for (int t = 0; t < 15; ++t) a.tamanhos[t] += item.tamanhos[t];
        a.qtdTotal += item.qtdTotal;
      }
      ++res.somados;
      continue;
    }

    // unit value: the sheet's, else the header's price table (where the
    // kind takes it), else the sale price
    const QString& precoTexto = campos[Preco];
    if (precoTexto.isEmpty() || precoTexto == QLatin1String(".")) {
      const auto ref = d.excelPrecoDaTabela ? cat.precoReferencia(*produto) : std::nullopt;
      item.valorDigitado = ref ? *ref : produto->toMoney("PRECO_VENDA");
    } else {
      const auto p = numeroDaCelula(precoTexto);
      if (!p || *p < Money()) {
        recusa_("PREÇO INVÁLIDO", QStringLiteral("PREÇO INVÁLIDO - ") + codigo + QStringLiteral(": ") + precoTexto);
        continue;
      }
      item.valorDigitado = *p;
    }
    if (item.valorDigitado == Money()) {
      recusa_("VALOR UNITÁRIO ZERADO", QStringLiteral("Valor Unitário zerado - ") + codigo);
      continue;
    }
    const auto ipi = numeroDaCelula(campos[Ipi]);
    const auto st = numeroDaCelula(campos[SubTri]);
    if (!ipi || !st) {
      recusa_(!ipi ? "IPI INVÁLIDO" : "ST INVÁLIDO",
              QStringLiteral("%1 INVÁLIDO - %2: %3")
                  .arg(!ipi ? QStringLiteral("IPI") : QStringLiteral("ST"), codigo, !ipi ? campos[Ipi] : campos[SubTri]));
      continue;
    }
    // the product's own percentages stand in for a 0 of the sheet
    item.ipiPer = *ipi != Money() ? *ipi : produto->toMoney("PERCIPI");
    item.subTri = *st != Money() ? *st : produto->toMoney("SUBTRI").rounded(3);
    if (stCliente) item.subTri = stCliente->rounded(3);
    // a dated discount of the product replaces the sheet's; where the kind
    // heeds the limit date, one past is ignored and one ahead is listed
    std::optional<Money> datado;
    if (const auto dd = d.excelDescontoDatado ? cat.descontoDatado(produto->toText("COD_DA_FABRICA"))
                                              : std::optional<Catalogo::Datado>()) {
      const bool semLimite = !dd->limite.isValid() || dd->limite == QDate(1900, 1, 1);
      if (!d.preco.descontoDatadoAteLimite || semLimite || dd->limite > hoje) {
        if (dd->desconto != Money()) datado = dd->desconto;
        if (d.preco.descontoDatadoAteLimite && !semLimite) {
          Recusa r = recusa(sheetRow, codigo, qtdTexto, "CONTROLADO POR DATA", QString());
          r.limite = dd->limite.toString(QStringLiteral("dd/MM/yyyy"));
          r.importada = true;
          listadas.append(r);
        }
      }
    }
    if (datado) {
      item.percDes = *datado;
    } else {
      const auto desc = numeroDaCelula(campos[Desconto]);
      if (!desc) {
        recusa_("DESCONTO INVÁLIDO", QStringLiteral("DESCONTO INVÁLIDO - ") + codigo + QStringLiteral(": ") + campos[Desconto]);
        continue;
      }
      item.percDes = *desc;
    }
    const QString cascata = comCascata ? campos[DescMult] : QString();
    bool cascataBoa = true;
    if (!cascata.isEmpty() && cascata != QLatin1String(".")) {
      for (const QString& peca : cascata.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (peca.trimmed().isEmpty()) continue;
        const auto pct = numeroDaCelula(peca);
        if (!pct) {
          cascataBoa = false;
          break;
        }
        item.descontos.push_back(*pct);
      }
    }
    if (!cascataBoa) {
      recusa_("DESC.MULT. INVÁLIDO", QStringLiteral("DESC.MULT. INVÁLIDO - ") + codigo + QStringLiteral(": ") + cascata);
      continue;
    }
    item.fornecedor = produto->toInt("COD_LINHA");
    item.classe = produto->toInt("COD_CLASSE");
    item.seqUsuario = produto->toInt("SEQ_USUARIO");
    item.produto = produto->toText("COD_DA_FABRICA");
    item.descricao = produto->toText("DESCRICAO");
    item.unidade = core::toStored(produto->toText("UNIDADE").trimmed());
    if (const auto r = valoresRecusados(item, codigo)) {
      recusa_(r->first.constData(), r->second);
      continue;
    }
    novos.insert(k, lote.novos.size());
    lote.novos.push_back(std::move(item));
    res.recusas += listadas;
  }

  if (!lote.novos.empty() || !lote.acrescimos.empty()) {
    const Gravado g = grava(dm, doc, lote);
    res.calculo = g.calculo;
  }
  res.importados = int(lote.novos.size());
  return res;
}

PlanilhaRecusas::PlanilhaRecusas() {
  m_planilha.texto(1, 1, QStringLiteral("PRODUTO(S) QUE NÃO EXISTE(M) - OU CONTROLADO POR DATA - OU EM DUPLICIDADE"),
                   true);
}

void PlanilhaRecusas::registra(const Recusa& r) {
  ++m_linha;
  m_planilha.texto(m_linha, 1, r.codigo);
  m_planilha.texto(m_linha, 2, r.quantidade);
  if (!r.limite.isEmpty()) m_planilha.texto(m_linha, 3, r.limite);
  m_planilha.texto(m_linha, 4, r.motivo);
}

}  // namespace docwindow::importacao
