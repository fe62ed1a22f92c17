#include "registry/catalogue/Catalogo.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "data/DataModule.h"
#include "platform/paths/Paths.h"
#include "platform/ui/Dialogs.h"

namespace registry::catalogo {

namespace {

const QString kL = QStringLiteral("L");
const QString kC = QStringLiteral("C");
const QString kS = QStringLiteral("S");

// The product's rows of a satellite table keyed by the product.
void bindChave(db::Query& q, const ChaveProduto& k) {
  q.bind(kL, k.rep).bind(kC, k.cla).bind(kS, k.seq);
}

void bindProduto(db::Query& q, const Produto& p) {
  q.bind(QStringLiteral("COD_DO_FORNECEDOR"), p.codFabrica);
  q.bind(QStringLiteral("COD_DA_FABRICA"), p.codFabrica);
  q.bind(QStringLiteral("COD_BARRA"), p.codBarra);
  q.bind(QStringLiteral("UNIDADE"), p.unidade);
  q.bindMoney(QStringLiteral("PRECO_VENDA"), p.preco);
  q.bind(QStringLiteral("DESCRICAO"), p.descricao);
  q.bind(QStringLiteral("LINHA"), p.linha);
  q.bind(QStringLiteral("PERCIPI"), p.percIpi);
  q.bind(QStringLiteral("EMBALAGEM1"), p.embalagem);
  q.bind(QStringLiteral("ATIVADO"), p.ativado);
  q.bind(QStringLiteral("PERCOM"), p.perCom);
  q.bind(QStringLiteral("LANPORREF"), p.lanPorRef);
  q.bind(QStringLiteral("SUBTRI"), p.subTri);
  q.bind(QStringLiteral("ALTURA"), p.altura);
  q.bind(QStringLiteral("LARGURA"), p.largura);
  q.bind(QStringLiteral("PROFUNDIDADE"), p.profundidade);
  q.bind(QStringLiteral("PESO"), p.peso);
}

// The colours of a list up to its first empty row, numbered 1, 2, 3 ...
// (the product's rows were all deleted first).
void gravaCoresProduto(db::Connection& c, const ChaveProduto& k, const QStringList& cores) {
  db::Query del(c, QStringLiteral("delete from CORPRO where CODIGOFORNECEDOR = :L and CODIGOCLASSE = :C "
                                  "and SEQUENCIA = :S"));
  bindChave(del, k);
  del.exec();
  db::Query ins(c, QStringLiteral("insert into CORPRO values (:CODIGOFORNECEDOR, :CodigoClasse, :Sequencia, "
                                  ":SequenciaCor, :Descricao)"));
  int n = 0;
  for (const QString& cor : cores) {
    if (cor.isEmpty()) break;
    ins.bind(QStringLiteral("CODIGOFORNECEDOR"), k.rep)
        .bind(QStringLiteral("CodigoClasse"), k.cla)
        .bind(QStringLiteral("Sequencia"), k.seq)
        .bind(QStringLiteral("SequenciaCor"), ++n)
        .bind(QStringLiteral("Descricao"), cor)
        .exec();
  }
}

int maxMaisUm(db::Connection& c, const QString& sql, const std::function<void(db::Query&)>& bind) {
  db::Query q(c, sql);
  bind(q);
  q.exec();
  return q.next() ? q.toInt(QStringLiteral("M")) + 1 : 1;
}

QString dotsFor(const QString& t) { return t.isEmpty() ? QStringLiteral(".") : t; }

}  // namespace

// ---- products

Produto produtoDaLinha(const db::Query& q) {
  Produto p;
  p.chave = {q.toInt(QStringLiteral("COD_LINHA")), q.toInt(QStringLiteral("COD_CLASSE")),
             q.toInt(QStringLiteral("SEQ_USUARIO"))};
  p.codFabrica = q.toText(QStringLiteral("COD_DA_FABRICA"));
  p.codBarra = q.toText(QStringLiteral("COD_BARRA"));
  p.unidade = q.toText(QStringLiteral("UNIDADE"));
  p.preco = q.toMoney(QStringLiteral("PRECO_VENDA"));
  p.descricao = q.toText(QStringLiteral("DESCRICAO"));
  p.linha = q.toText(QStringLiteral("LINHA"));
  p.percIpi = q.toDouble(QStringLiteral("PERCIPI"));
  p.embalagem = q.toText(QStringLiteral("EMBALAGEM1"));
  p.ativado = q.toInt(QStringLiteral("ATIVADO"));
  p.perCom = q.toDouble(QStringLiteral("PERCOM"));
  p.lanPorRef = q.toInt(QStringLiteral("LANPORREF"));
  p.subTri = q.toDouble(QStringLiteral("SUBTRI"));
  p.altura = q.toDouble(QStringLiteral("ALTURA"));
  p.largura = q.toDouble(QStringLiteral("LARGURA"));
  p.profundidade = q.toDouble(QStringLiteral("PROFUNDIDADE"));
  p.peso = q.toDouble(QStringLiteral("PESO"));
  p.seqTam = q.toInt(QStringLiteral("SEQTAM"));
  return p;
}

std::optional<Produto> leProduto(db::Connection& c, const ChaveProduto& k) {
  db::Query q(c, QStringLiteral("select * from PRODUTO where COD_LINHA = :L and COD_CLASSE = :C and "
                                "SEQ_USUARIO = :S"));
  bindChave(q, k);
  q.exec();
  if (!q.next()) return std::nullopt;
  return produtoDaLinha(q);
}

bool existeRepresentada(db::Connection& c, int rep) {
  db::Query q(c, QStringLiteral("select CODIGO from REPRES where CODIGO = :C"));
  q.bind(kC, rep).exec();
  return q.next();
}

std::optional<ChaveProduto> procuraProduto(db::Connection& c, int rep, const QString& codFabrica,
                                           std::optional<int> cla, std::optional<QString> linha) {
  QString sql = QStringLiteral("select COD_LINHA, COD_CLASSE, SEQ_USUARIO from PRODUTO where COD_LINHA = :R "
                               "and COD_DA_FABRICA = :P");
  if (cla) sql += QStringLiteral(" and COD_CLASSE = :C");
  if (linha) sql += QStringLiteral(" and LINHA = :LIN");
  sql += QStringLiteral(" ORDER BY COD_LINHA, COD_CLASSE, SEQ_USUARIO");
  db::Query q(c, sql);
  q.bind(QStringLiteral("R"), rep).bind(QStringLiteral("P"), codFabrica);
  if (cla) q.bind(kC, *cla);
  if (linha) q.bind(QStringLiteral("LIN"), *linha);
  q.exec();
  if (!q.next()) return std::nullopt;
  return ChaveProduto{q.toInt(QStringLiteral("COD_LINHA")), q.toInt(QStringLiteral("COD_CLASSE")),
                      q.toInt(QStringLiteral("SEQ_USUARIO"))};
}

int proximaSequencia(db::Connection& c, int rep, int cla) {
  // the last row in key order: the highest class's highest sequence
  db::Query last(c, QStringLiteral("select first 1 SEQ_USUARIO from PRODUTO where COD_LINHA = :R "
                                   "ORDER BY COD_LINHA DESC, COD_CLASSE DESC, SEQ_USUARIO DESC"));
  last.bind(QStringLiteral("R"), rep).exec();
  int seq = (last.next() ? last.toInt(QStringLiteral("SEQ_USUARIO")) : 0) + 1;
  db::Query usada(c, QStringLiteral("select SEQ_USUARIO from PRODUTO where COD_LINHA = :R and COD_CLASSE = :C "
                                    "and SEQ_USUARIO >= :S ORDER BY SEQ_USUARIO"));
  usada.bind(QStringLiteral("R"), rep).bind(kC, cla).bind(kS, seq).exec();
  while (usada.next()) {
    const int s = usada.toInt(QStringLiteral("SEQ_USUARIO"));
    if (s > seq) break;
    if (s == seq) ++seq;
  }
  return seq;
}

ChaveProduto incluiProduto(db::Connection& c, const Produto& p, const QStringList& cores) {
  db::Transaction t(c);
  ChaveProduto k{p.chave.rep, p.chave.cla, proximaSequencia(c, p.chave.rep, p.chave.cla)};
  db::Query ins(c, QStringLiteral(
                       "insert into PRODUTO values (:COD_LINHA, :COD_CLASSE, :SEQ_USUARIO, :COD_DO_FORNECEDOR, "
                       ":COD_DA_FABRICA, :COD_BARRA, :UNIDADE, :PRECO_VENDA, :DESCRICAO, :LINHA, :PERCIPI, "
                       ":EMBALAGEM1, :ATIVADO, :PERCOM, :LANPORREF, :SUBTRI, :ALTURA, :LARGURA, :PROFUNDIDADE, "
                       ":PESO, :SEQTAM)"));
  bindProduto(ins, p);
  ins.bind(QStringLiteral("COD_LINHA"), k.rep).bind(QStringLiteral("COD_CLASSE"), k.cla);
  ins.bind(QStringLiteral("SEQTAM"), 0);
  // another workstation may take the same sequence first: the key refuses
  // the second insert, which then takes the next one
  for (int attempt = 0;; ++attempt) {
    ins.bind(QStringLiteral("SEQ_USUARIO"), k.seq);
    try {
      ins.exec();
      break;
    } catch (const db::Error&) {
      const int again = proximaSequencia(c, k.rep, k.cla);
      if (attempt >= 5 || again <= k.seq) throw;
      k.seq = again;
    }
  }
  gravaCoresProduto(c, k, cores);
  t.commit();
  return k;
}

bool alteraProduto(db::Connection& c, const Produto& p, const QStringList& cores) {
  db::Transaction t(c);
  db::Query up(c, QStringLiteral(
                      "update  PRODUTO set COD_DO_FORNECEDOR=:COD_DO_FORNECEDOR, COD_DA_FABRICA=:COD_DA_FABRICA, "
                      "COD_BARRA=:COD_BARRA, UNIDADE=:UNIDADE, PRECO_VENDA=:PRECO_VENDA, DESCRICAO=:DESCRICAO, "
                      "LINHA=:LINHA, PERCIPI=:PERCIPI, EMBALAGEM1=:EMBALAGEM1, ATIVADO=:ATIVADO, PERCOM=:PERCOM, "
                      "LANPORREF=:LANPORREF, SUBTRI=:SUBTRI, ALTURA=:ALTURA, LARGURA=:LARGURA, "
                      "PROFUNDIDADE=:PROFUNDIDADE, PESO=:PESO "
                      "Where COD_LINHA=:COD_LINHA AND COD_CLASSE=:COD_CLASSE AND SEQ_USUARIO=:SEQ_USUARIO"));
  bindProduto(up, p);
  up.bind(QStringLiteral("COD_LINHA"), p.chave.rep)
      .bind(QStringLiteral("COD_CLASSE"), p.chave.cla)
      .bind(QStringLiteral("SEQ_USUARIO"), p.chave.seq);
  up.exec();
  if (up.rowsAffected() < 1) return false;  // rolled back: nothing for another product
  gravaCoresProduto(c, p.chave, cores);
  t.commit();
  return true;
}

QStringList coresProduto(db::Connection& c, const ChaveProduto& k) {
  db::Query q(c, QStringLiteral("Select DESCRICAO from CorPro where CODIGOFORNECEDOR = :L AND CODIGOCLASSE = :C "
                                "AND SEQUENCIA = :S ORDER BY CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, "
                                "SEQUENCIACOR"));
  bindChave(q, k);
  q.exec();
  QStringList out;
  while (q.next()) out << q.toText(QStringLiteral("DESCRICAO"));
  return out;
}

void eliminaGradeProduto(db::Connection& c, const ChaveProduto& k) {
  for (const QString& sql :
       {QStringLiteral("delete from TAMPRO where CODIGOFORNECEDOR = :L and CODIGOCLASSE = :C and SEQUENCIA = :S"),
        QStringLiteral("delete from CORPRO where CODIGOFORNECEDOR = :L and CODIGOCLASSE = :C and SEQUENCIA = :S"),
        QStringLiteral("delete from PREPRO where LINHA = :L and CLASSE = :C and SEQ = :S")}) {
    db::Query q(c, sql);
    bindChave(q, k);
    q.exec();
  }
}

void eliminaProduto(db::Connection& c, const ChaveProduto& k) {
  db::Transaction t(c);
  eliminaGradeProduto(c, k);
  db::Query q(c, QStringLiteral("delete from PRODUTO Where COD_LINHA=:L AND COD_CLASSE=:C AND SEQ_USUARIO=:S"));
  bindChave(q, k);
  q.exec();
  t.commit();
}

std::unique_ptr<db::Query> listaProdutos(db::Connection& c, int rep, std::optional<int> cla,
                                         std::optional<QString> linha) {
  QString sql = QStringLiteral("select * from PRODUTO where COD_LINHA = :R");
  if (cla) sql += QStringLiteral(" and Cod_Classe = :C");
  if (linha) sql += QStringLiteral(" and Linha = :LIN");
  sql += QStringLiteral(" ORDER BY Cod_Linha, Cod_Classe, Seq_Usuario");
  auto q = std::make_unique<db::Query>(c, sql);
  q->bind(QStringLiteral("R"), rep);
  if (cla) q->bind(kC, *cla);
  if (linha) q->bind(QStringLiteral("LIN"), *linha);
  return q;
}

int eliminaProdutos(db::Connection& c, int rep, std::optional<int> cla, std::optional<QString> linha) {
  QVector<ChaveProduto> chaves;
  {
    auto q = listaProdutos(c, rep, cla, linha);
    q->exec();
    while (q->next())
      chaves.push_back({q->toInt(QStringLiteral("COD_LINHA")), q->toInt(QStringLiteral("COD_CLASSE")),
                        q->toInt(QStringLiteral("SEQ_USUARIO"))});
  }
  db::Transaction t(c);
  db::Query del(c, QStringLiteral("delete from PRODUTO Where COD_LINHA=:L AND COD_CLASSE=:C AND SEQ_USUARIO=:S"));
  for (const ChaveProduto& k : chaves) {
    eliminaGradeProduto(c, k);
    bindChave(del, k);
    del.exec();
  }
  t.commit();
  return int(chaves.size());
}

// ---- size grids and product sizes

std::optional<QStringList> rotulosGrade(db::Connection& c, int rep, int seq) {
  db::Query q(c, QStringLiteral("select * from REPTAM where CODIGOREP = :R and SEQ = :S"));
  q.bind(QStringLiteral("R"), rep).bind(kS, seq).exec();
  if (!q.next()) return std::nullopt;
  QStringList out;
  for (int i = 1; i <= kColunasGrade; ++i) out << q.toText(QStringLiteral("T%1").arg(i));
  return out;
}

int colunaDoTamanho(const QStringList& rotulos, const QString& tamanho) {
  for (int i = 0; i < rotulos.size() && i < kColunasGrade; ++i)
    if (rotulos[i] == tamanho) return i + 1;
  return 0;
}

QString letraGrade(int seq) {
  if (seq >= 1 && seq <= kLimiteGrades) return QString(QChar(u'A' + seq - 1));
  return QStringLiteral(" ");
}

int proximaGrade(db::Connection& c, int rep) {
  return maxMaisUm(c, QStringLiteral("select max(SEQ) as M from REPTAM where CODIGOREP = :R"),
                   [rep](db::Query& q) { q.bind(QStringLiteral("R"), rep); });
}

namespace {
void bindRotulos(db::Query& q, const QStringList& t) {
  for (int i = 1; i <= 20; ++i) q.bind(QStringLiteral("T%1").arg(i), dotsFor(i <= t.size() ? t[i - 1] : QString()));
}
}  // namespace

void incluiGrade(db::Connection& c, int rep, int seq, const QStringList& t) {
  db::Query q(c, QStringLiteral("insert into REPTAM values (:CODIGOREP, :SEQ, :T1, :T2, :T3, :T4, :T5, :T6, :T7, "
                                ":T8, :T9, :T10, :T11, :T12, :T13, :T14, :T15, :T16, :T17, :T18, :T19, :T20)"));
  q.bind(QStringLiteral("CODIGOREP"), rep).bind(QStringLiteral("SEQ"), seq);
  bindRotulos(q, t);
  q.exec();
}

bool alteraGrade(db::Connection& c, int rep, int seq, const QStringList& t) {
  db::Query q(c, QStringLiteral("update  REPTAM set T1=:T1, T2=:T2, T3=:T3, T4=:T4, T5=:T5, T6=:T6, T7=:T7, "
                                "T8=:T8, T9=:T9, T10=:T10, T11=:T11, T12=:T12, T13=:T13, T14=:T14, T15=:T15, "
                                "T16=:T16, T17=:T17, T18=:T18, T19=:T19, T20=:T20 Where CODIGOREP=:CODIGOREP and "
                                "SEQ=:SEQ"));
  q.bind(QStringLiteral("CODIGOREP"), rep).bind(QStringLiteral("SEQ"), seq);
  bindRotulos(q, t);
  q.exec();
  return q.rowsAffected() > 0;
}

void eliminaGrade(db::Connection& c, int rep, int seq) {
  db::Query q(c, QStringLiteral("delete from REPTAM where CODIGOREP =:CodigoRep and Seq =:Seq"));
  q.bind(QStringLiteral("CodigoRep"), rep).bind(QStringLiteral("Seq"), seq).exec();
}

QVector<Tamanho> tamanhosProduto(db::Connection& c, const ChaveProduto& k) {
  db::Query q(c, QStringLiteral("Select * from TAMPRO where CODIGOFORNECEDOR = :L AND CODIGOCLASSE = :C AND "
                                "SEQUENCIA = :S ORDER BY CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM"));
  bindChave(q, k);
  q.exec();
  QVector<Tamanho> out;
  while (q.next()) {
    Tamanho t;
    t.seq = q.toInt(QStringLiteral("SEQUENCIATAM"));
    t.tamanho = q.toText(QStringLiteral("TAMANHO"));
    if (const auto v = q.raw(QStringLiteral("QTDVEN"))) t.qtdVen = v->toDouble();
    out.push_back(t);
  }
  return out;
}

void eliminaTamanhos(db::Connection& c, const ChaveProduto& k) {
  db::Query q(c, QStringLiteral("delete from TAMPRO where CODIGOFORNECEDOR = :L and CODIGOCLASSE = :C and "
                                "SEQUENCIA = :S"));
  bindChave(q, k);
  q.exec();
}

void eliminaTamanho(db::Connection& c, const ChaveProduto& k, int seqTam) {
  db::Query q(c, QStringLiteral("delete from TAMPRO where CODIGOFORNECEDOR =:L and CODIGOClasse =:C and "
                                "Sequencia =:S and SequenciaTam =:SequenciaTam"));
  bindChave(q, k);
  q.bind(QStringLiteral("SequenciaTam"), seqTam).exec();
}

int incluiTamanho(db::Connection& c, const ChaveProduto& k, const QString& rotulo) {
  const int n = maxMaisUm(c,
                          QStringLiteral("select max(SEQUENCIATAM) as M from TAMPRO where CODIGOFORNECEDOR = :L "
                                         "and CODIGOCLASSE = :C and SEQUENCIA = :S"),
                          [&k](db::Query& q) { bindChave(q, k); });
  db::Query q(c, QStringLiteral("insert into TAMPRO values (:CODIGOFORNECEDOR, :CodigoClasse, :Sequencia, "
                                ":SequenciaTam, :Tamanho, :QTDVEN)"));
  q.bind(QStringLiteral("CODIGOFORNECEDOR"), k.rep)
      .bind(QStringLiteral("CodigoClasse"), k.cla)
      .bind(QStringLiteral("Sequencia"), k.seq)
      .bind(QStringLiteral("SequenciaTam"), n)
      .bind(QStringLiteral("Tamanho"), rotulo)
      .bindNull(QStringLiteral("QTDVEN"), QMetaType::Double)
      .exec();
  return n;
}

void alteraTamanho(db::Connection& c, const ChaveProduto& k, int seqTam, const QString& tamanho,
                   std::optional<double> qtdVen) {
  db::Query q(c, QStringLiteral("update TAMPRO set TAMANHO = :T, QTDVEN = :Q where CODIGOFORNECEDOR = :L and "
                                "CODIGOCLASSE = :C and SEQUENCIA = :S and SEQUENCIATAM = :N"));
  bindChave(q, k);
  q.bind(QStringLiteral("T"), tamanho).bind(QStringLiteral("N"), seqTam);
  if (qtdVen) q.bind(QStringLiteral("Q"), *qtdVen);
  else q.bindNull(QStringLiteral("Q"), QMetaType::Double);
  q.exec();
}

void transfereGrade(db::Connection& c, const ChaveProduto& k, int seqGrade) {
  const auto rotulos = rotulosGrade(c, k.rep, seqGrade);
  if (!rotulos) throw GradeInexistente();
  db::Transaction t(c);
  eliminaTamanhos(c, k);
  db::Query up(c, QStringLiteral("update  PRODUTO set  SEQTAM=:SEQTAM Where COD_LINHA=:COD_LINHA AND "
                                 "COD_CLASSE=:COD_CLASSE AND SEQ_USUARIO=:SEQ_USUARIO"));
  up.bind(QStringLiteral("SEQTAM"), seqGrade)
      .bind(QStringLiteral("COD_LINHA"), k.rep)
      .bind(QStringLiteral("COD_CLASSE"), k.cla)
      .bind(QStringLiteral("SEQ_USUARIO"), k.seq)
      .exec();
  for (const QString& r : *rotulos)
    if (!r.isEmpty() && r != QLatin1String(".")) incluiTamanho(c, k, r);
  t.commit();
}

// ---- reference prices

std::optional<core::Money> precoReferencia(db::Connection& c, const ChaveProduto& k, const QString& referencia) {
  db::Query q(c, QStringLiteral("select PRECO from PrePro where LINHA = :L AND CLASSE = :C AND SEQ = :S AND "
                                "REFERENCIA = :R"));
  bindChave(q, k);
  q.bind(QStringLiteral("R"), referencia).exec();
  if (!q.next()) return std::nullopt;
  return q.toMoney(QStringLiteral("PRECO"));
}

void gravaPreco(db::Connection& c, const ChaveProduto& k, const QString& referencia, core::Money preco) {
  db::Query up(c, QStringLiteral("update  PREPRO set  Preco=:Preco Where LINHA=:LINHA and Classe=:Classe and "
                                 "Seq=:Seq and Referencia=:Referencia"));
  up.bindMoney(QStringLiteral("Preco"), preco)
      .bind(QStringLiteral("LINHA"), k.rep)
      .bind(QStringLiteral("Classe"), k.cla)
      .bind(QStringLiteral("Seq"), k.seq)
      .bind(QStringLiteral("Referencia"), referencia)
      .exec();
  if (up.rowsAffected() > 0) return;
  db::Query ins(c, QStringLiteral("insert into PREPRO values (:Linha, :Classe, :Seq, :Referencia, :PRECO)"));
  ins.bind(QStringLiteral("Linha"), k.rep)
      .bind(QStringLiteral("Classe"), k.cla)
      .bind(QStringLiteral("Seq"), k.seq)
      .bind(QStringLiteral("Referencia"), referencia)
      .bindMoney(QStringLiteral("PRECO"), preco)
      .exec();
}

void eliminaPreco(db::Connection& c, const ChaveProduto& k, const QString& referencia) {
  db::Query q(c, QStringLiteral("delete from PREPRO where LINHA =:L and Classe =:C and Seq =:S and "
                                "Referencia =:Referencia"));
  bindChave(q, k);
  q.bind(QStringLiteral("Referencia"), referencia).exec();
}

QStringList referenciasRepresentada(db::Connection& c, int rep) {
  db::Query q(c, QStringLiteral("select REFERENCIA from PrePro where LINHA = :L"));
  q.bind(kL, rep).exec();
  QStringList out;
  while (q.next()) {
    const QString r = q.toText(QStringLiteral("REFERENCIA"));
    if (!out.contains(r)) out << r;
  }
  return out;
}

void preencheConRef(db::Connection& local, const QStringList& referencias) {
  db::Transaction t(local);
  db::execute(local, QStringLiteral("delete from CONREF"));
  db::Query ins(local, QStringLiteral("insert into CONREF values (:REFERENCIA)"));
  for (const QString& r : referencias) ins.bind(QStringLiteral("REFERENCIA"), r).exec();
  t.commit();
}

// ---- product colours and colours

int incluiCorProduto(db::Connection& c, const ChaveProduto& k, const QString& descricao) {
  const int n = maxMaisUm(c,
                          QStringLiteral("select max(SEQUENCIACOR) as M from CORPRO where CODIGOFORNECEDOR = :L "
                                         "and CODIGOCLASSE = :C and SEQUENCIA = :S"),
                          [&k](db::Query& q) { bindChave(q, k); });
  db::Query q(c, QStringLiteral("insert into CORPRO values (:CODIGOFORNECEDOR, :CodigoClasse, :Sequencia, "
                                ":SequenciaCor, :Descricao)"));
  q.bind(QStringLiteral("CODIGOFORNECEDOR"), k.rep)
      .bind(QStringLiteral("CodigoClasse"), k.cla)
      .bind(QStringLiteral("Sequencia"), k.seq)
      .bind(QStringLiteral("SequenciaCor"), n)
      .bind(QStringLiteral("Descricao"), descricao)
      .exec();
  return n;
}

bool alteraCorProduto(db::Connection& c, const ChaveProduto& k, int seqCor, const QString& descricao) {
  db::Query q(c, QStringLiteral("update  CORPRO set  DESCRICAO=:DESCRICAO Where CODIGOFORNECEDOR=:L and "
                                "CODIGOClasse=:C and Sequencia=:S and SequenciaCor=:SequenciaCor"));
  bindChave(q, k);
  q.bind(QStringLiteral("DESCRICAO"), descricao).bind(QStringLiteral("SequenciaCor"), seqCor).exec();
  return q.rowsAffected() > 0;
}

void eliminaCorProduto(db::Connection& c, const ChaveProduto& k, int seqCor) {
  db::Query q(c, QStringLiteral("delete from CORPRO where CODIGOFORNECEDOR =:L and CODIGOClasse =:C and "
                                "Sequencia =:S and SequenciaCor =:SequenciaCor"));
  bindChave(q, k);
  q.bind(QStringLiteral("SequenciaCor"), seqCor).exec();
}

namespace {
// A new code: the table's highest plus one; another workstation taking the
// same code first makes the key refuse the insert, which then retries.
int insereComCodigo(db::Connection& c, const QString& table, const std::function<void(int)>& insere) {
  int codigo = db::nextId(c, table, QStringLiteral("CODIGO"));
  for (int attempt = 0;; ++attempt) {
    try {
      insere(codigo);
      return codigo;
    } catch (const db::Error&) {
      const int again = db::nextId(c, table, QStringLiteral("CODIGO"));
      if (attempt >= 5 || again <= codigo) throw;
      codigo = again;
    }
  }
}
}  // namespace

int incluiCor(db::Connection& c, int rep, const QString& descricao) {
  return insereComCodigo(c, QStringLiteral("COR"), [&](int codigo) {
    db::Query q(c, QStringLiteral("insert into COR values (:Codigo, :Rep,  :Descricao)"));
    q.bind(QStringLiteral("Codigo"), codigo).bind(QStringLiteral("Rep"), rep);
    q.bind(QStringLiteral("Descricao"), descricao).exec();
  });
}

void alteraCor(db::Connection& c, int codigo, int rep, const QString& descricao) {
  db::Query q(c, QStringLiteral("update  COR set Descricao=:Descricao, Rep=:Rep Where Codigo=:Codigo"));
  q.bind(QStringLiteral("Descricao"), descricao).bind(QStringLiteral("Rep"), rep);
  q.bind(QStringLiteral("Codigo"), codigo).exec();
}

void eliminaCor(db::Connection& c, int codigo) {
  db::Query q(c, QStringLiteral("delete from COR where CODIGO =:Codigo"));
  q.bind(QStringLiteral("Codigo"), codigo).exec();
}

// ---- collections

int incluiColecao(db::Connection& c, int rep, const QString& descricao) {
  return insereComCodigo(c, QStringLiteral("LINHA"), [&](int codigo) {
    db::Query q(c, QStringLiteral("insert into LINHA values (:Codigo, :Representada,  :Descricao, :ATIVADO)"));
    q.bind(QStringLiteral("Codigo"), codigo).bind(QStringLiteral("Representada"), rep);
    q.bind(QStringLiteral("Descricao"), descricao).bind(QStringLiteral("ATIVADO"), 0).exec();
  });
}

void alteraColecao(db::Connection& c, int codigo, int rep, const QString& descricao, int ativado) {
  db::Query q(c, QStringLiteral("update  LINHA set Descricao=:Descricao, Representada=:Representada, "
                                "Ativado=:Ativado Where Codigo=:Codigo"));
  q.bind(QStringLiteral("Descricao"), descricao).bind(QStringLiteral("Representada"), rep);
  q.bind(QStringLiteral("Ativado"), ativado).bind(QStringLiteral("Codigo"), codigo).exec();
}

void eliminaColecao(db::Connection& c, int codigo) {
  db::Query q(c, QStringLiteral("delete from LINHA where CODIGO =:Codigo"));
  q.bind(QStringLiteral("Codigo"), codigo).exec();
}

MudancaColecao mudaColecao(db::Connection& trans, db::Connection& main, int rep, const QString& de,
                           const QString& para) {
  MudancaColecao r;
  try {
    db::Transaction t(trans);
    db::Query q(trans, QStringLiteral("update PRODUTO set LINHA = :ColecaoDestino where COD_LINHA = :CodLinha "
                                      "and LINHA = :ColecaoOrigem"));
    q.bind(QStringLiteral("ColecaoDestino"), para).bind(QStringLiteral("CodLinha"), rep);
    q.bind(QStringLiteral("ColecaoOrigem"), de).exec();
    t.commit();
    r.produtos = true;
  } catch (const db::Error& e) {
    r.erro = e.text();
    return r;
  }
  try {
    db::Transaction t(main);
    db::Query q(main, QStringLiteral("update CAPPED set COLECAO = :ColecaoDestino where CODIGOFORNECEDOR = "
                                     ":CodFornecedor and COLECAO = :ColecaoOrigem"));
    q.bind(QStringLiteral("ColecaoDestino"), para).bind(QStringLiteral("CodFornecedor"), rep);
    q.bind(QStringLiteral("ColecaoOrigem"), de).exec();
    t.commit();
    r.pedidos = true;
  } catch (const db::Error& e) {
    r.erro = e.text();
  }
  return r;
}

bool MudaColecao(int rep, const QString& de, const QString& para) {
  auto& dm = data::DMTab();
  const MudancaColecao r = mudaColecao(dm.trans(), dm.main(), rep, de, para);
  if (!r.produtos) {
    ui::Dialogs::messageBox(QStringLiteral("Erro ao atualizar PRODUTOS na conexão QuimbPelmTrans: ") + r.erro,
                            ui::Icon::Error);
    return false;
  }
  if (!r.pedidos) {
    ui::Dialogs::messageBox(QStringLiteral("Erro ao atualizar CAPPED na conexão QuimbPelm: ") + r.erro,
                            ui::Icon::Error);
    ui::Dialogs::messageBox(QStringLiteral("Aviso: Os produtos foram atualizados, mas os pedidos (CapPed) não."),
                            ui::Icon::Warning);
    return false;
  }
  ui::Dialogs::messageBox(QStringLiteral("Coleções atualizadas com sucesso em ambas as tabelas!"));
  return true;
}

// ---- payment conditions

Condicao condicaoDaLinha(const db::Query& q) {
  Condicao c;
  c.rep = q.toInt(QStringLiteral("REP"));
  c.codigo = q.toInt(QStringLiteral("CODIGO"));
  c.descricao = q.toText(QStringLiteral("DESCRICAO"));
  c.prazoMedio = q.toText(QStringLiteral("PRAZOMEDIO"));
  c.perApl = q.toDouble(QStringLiteral("PERAPL"));
  c.tipo = q.toText(QStringLiteral("TIPO"));
  c.tabPre = q.toText(QStringLiteral("TABPRE"), QStringLiteral(".."));
  return c;
}

namespace {
void bindCondicao(db::Query& q, const Condicao& cond) {
  q.bind(QStringLiteral("REP"), cond.rep).bind(QStringLiteral("CODIGO"), cond.codigo);
  q.bind(QStringLiteral("Descricao"), cond.descricao).bind(QStringLiteral("PrazoMedio"), cond.prazoMedio);
  q.bind(QStringLiteral("PerApl"), cond.perApl).bind(QStringLiteral("Tipo"), cond.tipo);
  q.bind(QStringLiteral("TabPre"), cond.tabPre);
}
}  // namespace

int incluiCondicao(db::Connection& c, const Condicao& cond) {
  Condicao nova = cond;
  const auto proximo = [&] {
    return maxMaisUm(c, QStringLiteral("select max(CODIGO) as M from CONPGT where REP = :R"),
                     [&](db::Query& q) { q.bind(QStringLiteral("R"), cond.rep); });
  };
  nova.codigo = proximo();
  for (int attempt = 0;; ++attempt) {
    try {
      db::Query q(c, QStringLiteral("insert into CONPGT values (:REP, :CODIGO,  :Descricao,  :PrazoMedio,  "
                                    ":PerApl,  :Tipo, :TabPre)"));
      bindCondicao(q, nova);
      q.exec();
      return nova.codigo;
    } catch (const db::Error&) {
      const int again = proximo();
      if (attempt >= 5 || again <= nova.codigo) throw;
      nova.codigo = again;
    }
  }
}

bool alteraCondicao(db::Connection& c, const Condicao& cond) {
  db::Query q(c, QStringLiteral("update  CONPGT set Descricao=:Descricao, PrazoMedio=:PrazoMedio, PerApl=:PerApl, "
                                "Tipo=:Tipo,  TabPre=:TabPre Where Rep =:Rep and Codigo=:Codigo"));
  bindCondicao(q, cond);
  q.exec();
  return q.rowsAffected() > 0;
}

void eliminaCondicao(db::Connection& c, int rep, int codigo) {
  db::Query q(c, QStringLiteral("delete from CONPGT where REP = :R and CODIGO = :C"));
  q.bind(QStringLiteral("R"), rep).bind(kC, codigo).exec();
}

std::optional<Condicao> condicaoPorDescricao(db::Connection& c, int rep, const QString& descricao) {
  db::Query q(c, QStringLiteral("select * from CONPGT where REP = :R and DESCRICAO = :D ORDER BY CODIGO"));
  q.bind(QStringLiteral("R"), rep).bind(QStringLiteral("D"), descricao).exec();
  if (!q.next()) return std::nullopt;
  return condicaoDaLinha(q);
}

QString tabelaDaCondicao(db::Connection& c, int rep, const QString& condicao, bool prazoTomadoComoTabela,
                         const QString& tabelaAtual) {
  const auto cond = condicaoPorDescricao(c, rep, condicao);
  if (!cond) return tabelaAtual;
  QString tabela = tabelaAtual;
  if (!cond->tabPre.isEmpty() && cond->tabPre != QLatin1String("..")) tabela = cond->tabPre;
  if (prazoTomadoComoTabela) tabela = cond->prazoMedio;
  return tabela;
}

// ---- dated controls

namespace {
const char* const kCriaControle =
    "create table ProDesDat(\n"
    "ID integer not null primary key, \n"
    "CodRep integer, \n"
    "Desconto Float, \n"
    "DatLim date, \n"
    "CodPro VarChar(20))";
}  // namespace

void garanteTabelaControle(db::Connection& c) {
  if (c.hasTable(QStringLiteral("PRODESDAT"))) return;
  db::execute(c, QString::fromLatin1(kCriaControle));
}

void recriaTabelaControle(db::Connection& c) {
  if (c.hasTable(QStringLiteral("PRODESDAT"))) db::execute(c, QStringLiteral("DROP table prodesdat"));
  db::execute(c, QString::fromLatin1(kCriaControle));
}

std::optional<ControleDatado> controleDatado(db::Connection& c, int rep, const QString& codPro) {
  db::Query q(c, QStringLiteral("select first 1 * from ProDesDat Where CodRep = :R and CodPro = :P ORDER BY ID DESC"));
  q.bind(QStringLiteral("R"), rep).bind(QStringLiteral("P"), codPro).exec();
  if (!q.next()) return std::nullopt;
  ControleDatado d;
  d.id = q.toInt(QStringLiteral("ID"));
  if (const auto v = q.raw(QStringLiteral("DESCONTO"))) d.desconto = v->toDouble();
  d.datLim = q.toDate(QStringLiteral("DATLIM"));
  return d;
}

int gravaControleDatado(db::Connection& c, int rep, const QString& codPro, const QDate& datLim,
                        std::optional<double> desconto) {
  const auto bindValores = [&](db::Query& q) {
    if (datLim.isValid()) q.bind(QStringLiteral("DatLim"), datLim);
    else q.bindNull(QStringLiteral("DatLim"), QMetaType::QDate);
    if (desconto) q.bind(QStringLiteral("Desconto"), *desconto);
    else q.bindNull(QStringLiteral("Desconto"), QMetaType::Double);
  };
  if (const auto atual = controleDatado(c, rep, codPro)) {
    db::Query q(c, QStringLiteral("update  ProDesDat set  DatLim=:DatLim, Desconto=:Desconto Where ID=:iD"));
    bindValores(q);
    q.bind(QStringLiteral("iD"), atual->id).exec();
    return atual->id;
  }
  int id = db::nextId(c, QStringLiteral("PRODESDAT"), QStringLiteral("ID"));
  for (int attempt = 0;; ++attempt) {
    try {
      db::Query q(c, QStringLiteral("insert into ProDesDat values (:Id, :CodRep, :Desconto, :DatLim, :CodPro)"));
      bindValores(q);
      q.bind(QStringLiteral("Id"), id).bind(QStringLiteral("CodRep"), rep).bind(QStringLiteral("CodPro"), codPro);
      q.exec();
      return id;
    } catch (const db::Error&) {
      const int again = db::nextId(c, QStringLiteral("PRODESDAT"), QStringLiteral("ID"));
      if (attempt >= 5 || again <= id) throw;
      id = again;
    }
  }
}

bool eliminaControleDatado(db::Connection& c, int rep, const QString& codPro) {
  const auto atual = controleDatado(c, rep, codPro);
  if (!atual) return false;
  db::Query q(c, QStringLiteral("delete from ProDesDat where ID =:ID "));
  q.bind(QStringLiteral("ID"), atual->id).exec();
  return true;
}

std::optional<DescontoDatado> descontoDatado(db::Connection& c, int rep, const QString& codPro, const QDate& hoje) {
  std::optional<ControleDatado> ctl;
  try {
    ctl = controleDatado(c, rep, codPro);
  } catch (const db::Error&) {
    return std::nullopt;  // a control that cannot be read counts as none
  }
  if (!ctl) return std::nullopt;
  DescontoDatado d;
  d.desconto = ctl->desconto.value_or(0);
  d.datLim = ctl->datLim;
  d.avisaData = d.datLim.isValid() && d.datLim > QDate(1900, 1, 1) && d.datLim > hoje;
  return d;
}

// ---- product pictures

QString pastaFiguras(db::Connection& c, int rep) {
  db::Query q(c, QStringLiteral("select DIRFIG from REPRES where CODIGO = :C"));
  q.bind(kC, rep).exec();
  return q.next() ? q.toText(QStringLiteral("DIRFIG")) : QString();
}

QString figuraProduto(const QString& dirFig, const QString& codFabrica) {
  // the code names a file of the folder, never a path
  if (!paths::isSafeFileName(codFabrica) || dirFig.trimmed().isEmpty()) return {};
  const QString arquivo = codFabrica + QStringLiteral(".jpg");
  if (!paths::isSafeFileName(arquivo)) return {};
  return paths::findFileNoCase(paths::toLocal(dirFig), arquivo);
}

QString figuraProdutoOuPadrao(const QString& dirFig, const QString& codFabrica) {
  const QString f = figuraProduto(dirFig, codFabrica);
  if (!f.isEmpty()) return f;
  return paths::toLocal(QStringLiteral("C:\\RepPelm\\IMAIND.JPG"));
}

}  // namespace registry::catalogo
