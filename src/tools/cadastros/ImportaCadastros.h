#pragma once
#include <QSet>
#include <QStringList>
#include <optional>

#include "app/MapaPlanilha.h"
#include "registry/customers/contacts/Contatos.h"
#include "tools/ImportaPlanilha.h"

// Two plain registries from a sheet: contact persons (every row a new
// contact) and the postal-code directory (one row per code, a state's codes
// replaced when the user asks).
namespace tools::cadastros {

// ---- contacts (CONTATOS)

const QStringList& camposContato();  // the 10 labels of IMPCON
app::planilha::Mapa mapaContato();

// The owner a sheet's "Associa (1 Rep / 2 Cli)" names: 1 a manufacturer, 2
// a customer; nullopt for any other code.
std::optional<registry::contatos::Dono> donoDoContato(int associa);

class RegraContato : public importacao::Regra {
 public:
  QVector<data::DbKind> bancos() const override;
  QString tabela() const override { return QStringLiteral("CONTATOS"); }
  void inicia(data::DataModule& dm, data::Work& w) override;
  void termina(data::Work& w) override;
  void abandona(data::Work& w) override;
  importacao::Desfecho linha(data::Work& w, const importacao::LinhaPlanilha& l) override;
  QString chave(const importacao::LinhaPlanilha& l) const override { return l.campo(3); }
  QString comoExistentes() const override { return importacao::kJaImportadas; }

 private:
  std::unique_ptr<importacao::ProximaChave> m_codigos;
  importacao::Larguras m_larguras{QStringLiteral("CONTATOS")};
  // the contacts there, by owner and name: a sheet run again adds none twice
  QSet<QString> m_existentes;
};

// A birthday as the registry keeps it, "dd/mm": a date cell gives its day
// and month; other texts stay as they are.
QString diaMes(const QString& celula);

// ---- postal codes (CEPPELM)

const QStringList& camposCep();  // the 6 labels of IMPCEP
app::planilha::Mapa mapaCep();

// The code of a cell: upper case, without its first two dots and dashes.
QString codigoCep(const QString& celula);

// The state of a code in the directory; nullopt when the code is not there.
std::optional<QString> ufDoCep(db::Connection& trans, const QString& cep);
int contaCeps(db::Connection& trans, const QString& uf = {});
// "Elimina todos os ceps": every code, in one statement.
void eliminaTodosCeps(db::Connection& trans);

class RegraCep : public importacao::Regra {
 public:
  // ufSubstituida: the state whose codes the run replaces (deleted inside
  // its transaction before the first row); empty: none.
  explicit RegraCep(QString ufSubstituida = {});
  QVector<data::DbKind> bancos() const override;
  QString tabela() const override { return QStringLiteral("CEPPELM"); }
  void inicia(data::DataModule& dm, data::Work& w) override;
  importacao::Desfecho linha(data::Work& w, const importacao::LinhaPlanilha& l) override;
  QString chave(const importacao::LinhaPlanilha& l) const override { return codigoCep(l.campo(1)); }

 private:
  QString m_uf;
  importacao::Larguras m_larguras{QStringLiteral("CEPPELM")};
};

}  // namespace tools::cadastros
