#include "registry/maintenance/Manutencao.h"

#include <vector>

namespace registry::maintenance {

namespace {

// The product's rows of the three detail tables, by its key, one statement
// per table: a row with an odd key cannot keep a loop running.
class Grade {
 public:
  explicit Grade(db::Connection& trans)
      : m_tam(trans, QStringLiteral("delete from TAMPRO where CODIGOFORNECEDOR = :L and CODIGOCLASSE = :C and "
                                    "SEQUENCIA = :S")),
        m_cor(trans, QStringLiteral("delete from CORPRO where CODIGOFORNECEDOR = :L and CODIGOCLASSE = :C and "
                                    "SEQUENCIA = :S")),
        m_pre(trans, QStringLiteral("delete from PREPRO where LINHA = :L and CLASSE = :C and SEQ = :S")) {}

  void elimina(const ChaveProduto& p) {
    for (db::Query* q : {&m_tam, &m_cor, &m_pre}) {
      q->bind(QStringLiteral("L"), p.codLinha)
          .bind(QStringLiteral("C"), p.codClasse)
          .bind(QStringLiteral("S"), p.seqUsuario)
          .exec();
    }
  }

 private:
  db::Query m_tam, m_cor, m_pre;
};

class Produto {
 public:
  explicit Produto(db::Connection& trans)
      : m_q(trans, QStringLiteral("delete from PRODUTO Where COD_LINHA=:COD_LINHA AND COD_CLASSE=:COD_CLASSE AND "
                                  "SEQ_USUARIO=:SEQ_USUARIO")) {}
  void elimina(const ChaveProduto& p) {
    m_q.bind(QStringLiteral("COD_LINHA"), p.codLinha)
        .bind(QStringLiteral("COD_CLASSE"), p.codClasse)
        .bind(QStringLiteral("SEQ_USUARIO"), p.seqUsuario)
        .exec();
  }

 private:
  db::Query m_q;
};

}  // namespace

void eliminaGradeProduto(db::Connection& trans, const ChaveProduto& produto) { Grade(trans).elimina(produto); }

void eliminaProduto(db::Connection& trans, const ChaveProduto& produto) {
  db::Transaction t(trans);
  Grade(trans).elimina(produto);
  Produto(trans).elimina(produto);
  t.commit();
}

ResultadoEliminacao eliminaTodosDaEmpresa(db::Connection& trans, const Selecao& s,
                                          const std::function<void(const QString&)>& progresso) {
  ResultadoEliminacao r;
  try {
    db::Transaction t(trans);
    std::vector<std::pair<ChaveProduto, QString>> produtos;
    {
      QString sql = QStringLiteral(
          "select COD_LINHA, COD_CLASSE, SEQ_USUARIO, Linha, COD_DA_FABRICA  from PRODUTO where COD_LINHA = :REP");
      if (s.cla != 0) sql += QStringLiteral(" and  Cod_Classe = :CLA");
      if (!s.col.isEmpty()) sql += QStringLiteral(" and  Linha = :COL");
      sql += QStringLiteral(" ORDER BY Cod_Linha, Cod_Classe, Seq_Usuario");
      db::Query q(trans, sql);
      q.bind(QStringLiteral("REP"), s.rep);
      if (s.cla != 0) q.bind(QStringLiteral("CLA"), s.cla);
      if (!s.col.isEmpty()) q.bind(QStringLiteral("COL"), s.col);
      q.exec();
      while (q.next())
        produtos.push_back({{q.toInt(QStringLiteral("COD_LINHA")), q.toInt(QStringLiteral("COD_CLASSE")),
                             q.toInt(QStringLiteral("SEQ_USUARIO"))},
                            q.toText(QStringLiteral("COD_DA_FABRICA"))});
    }
    Grade grade(trans);
    Produto produto(trans);
    for (const auto& [chave, codigo] : produtos) {
      if (progresso) progresso(codigo);
      grade.elimina(chave);
      produto.elimina(chave);
    }
    // a dated discount goes with the last product of its code
    db::Query d(trans, QStringLiteral("delete from PRODESDAT D where D.CODREP = :REP and not exists (select 1 from "
                                      "PRODUTO P where P.COD_LINHA = D.CODREP and P.COD_DA_FABRICA = D.CODPRO)"));
    d.bind(QStringLiteral("REP"), s.rep).exec();
    t.commit();
    r.eliminados = int(produtos.size());
  } catch (const db::Error& e) {
    r.ok = false;
    r.eliminados = 0;
    r.erro = e.text();
  }
  return r;
}

int eliminaReferenciasDaEmpresa(db::Connection& trans, int rep) {
  db::Transaction t(trans);
  db::Query q(trans, QStringLiteral("delete from PrePro where  Linha =:Linha"));
  q.bind(QStringLiteral("LINHA"), rep).exec();
  const int n = q.rowsAffected();
  t.commit();
  return n;
}

void eliminaTamanho(db::Connection& trans, const ChaveProduto& p, int sequenciaTam) {
  db::Query q(trans, QStringLiteral("delete from TAMPRO where CODIGOFORNECEDOR =:CODIGOFORNECEDOR and CODIGOClasse "
                                    "=:CODIGOClasse and Sequencia =:Sequencia and SequenciaTam =:SequenciaTam"));
  q.bind(QStringLiteral("CODIGOFORNECEDOR"), p.codLinha)
      .bind(QStringLiteral("CODIGOCLASSE"), p.codClasse)
      .bind(QStringLiteral("SEQUENCIA"), p.seqUsuario)
      .bind(QStringLiteral("SEQUENCIATAM"), sequenciaTam)
      .exec();
}

void eliminaCor(db::Connection& trans, const ChaveProduto& p, int sequenciaCor) {
  db::Query q(trans, QStringLiteral("delete from CorPro where CODIGOFORNECEDOR =:CODIGOFORNECEDOR and CODIGOClasse "
                                    "=:CODIGOClasse and Sequencia =:Sequencia and SequenciaCor =:SequenciaCor"));
  q.bind(QStringLiteral("CODIGOFORNECEDOR"), p.codLinha)
      .bind(QStringLiteral("CODIGOCLASSE"), p.codClasse)
      .bind(QStringLiteral("SEQUENCIA"), p.seqUsuario)
      .bind(QStringLiteral("SEQUENCIACOR"), sequenciaCor)
      .exec();
}

void eliminaPreco(db::Connection& trans, const ChaveProduto& p, const QString& referencia) {
  db::Query q(trans, QStringLiteral("delete from PrePro where Linha =:Linha and CLASSE =:CLASSE and Seq =:Seq and "
                                    "REFERENCIA =:REFERENCIA"));
  q.bind(QStringLiteral("LINHA"), p.codLinha)
      .bind(QStringLiteral("CLASSE"), p.codClasse)
      .bind(QStringLiteral("SEQ"), p.seqUsuario)
      .bind(QStringLiteral("REFERENCIA"), referencia)
      .exec();
}

}  // namespace registry::maintenance
