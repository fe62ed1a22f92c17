#pragma once
#include <QSet>
#include <QStringList>

#include "app/MapaPlanilha.h"
#include "tools/ImportaPlanilha.h"

// The customer import: a sheet row of 37 fields (names, registry numbers,
// main, billing and delivery addresses, phones, salesperson, region,
// SUFRAMA, segment) becomes a new customer with its segment link, unless
// its CNPJ or CPF is not valid (refused) or the customer is already there
// (passed over).
namespace tools::clientes {

// Labels of fields 1 to 37, in map order.
const QStringList& campos();
app::planilha::Mapa mapa();  // IMPCLIEXC

// The billing (16 to 24) and delivery (25 to 33) fields without a column
// mapped to the column of their main field (4, 3, 6, 7, 8, 9, 10, 11, 12),
// for those whose main field has one: the whole address repeats the main
// one, street, number and complement too.
QHash<int, int> completaCobrancaEEntrega(const QHash<int, int>& colunas);

// A postal code as the registry keeps it, "99999-999": its digits, zeros in
// front up to eight, beyond the eighth dropped; none gives "00000-000".
QString normalizaCep(const QString& texto);

// A CNPJ or CPF as the registry keeps it: masked as a CPF when it is one
// (never a text of 14 digits), else as a CNPJ; valida false (and the zero
// CNPJ) when it is neither.
struct Registro {
  QString texto;
  bool valido = false;
};
Registro normalizaRegistro(const QString& texto);

class Regra : public importacao::Regra {
 public:
  // soPeloCnpj: the window's "Verificar a existência do cliente somente
  // pelo cnpj"; otherwise a zero number looks for the name. comSegmento:
  // the segment field has a column (the links live in the other database:
  // without them the run needs one database only).
  explicit Regra(bool soPeloCnpj, bool comSegmento = true, QDate hoje = QDate::currentDate());
  QVector<data::DbKind> bancos() const override;
  QString tabela() const override { return QStringLiteral("CLIENTE"); }
  void inicia(data::DataModule& dm, data::Work& w) override;
  void termina(data::Work& w) override;
  void abandona(data::Work& w) override;
  importacao::Desfecho linha(data::Work& w, const importacao::LinhaPlanilha& l) override;
  QString chave(const importacao::LinhaPlanilha& l) const override { return l.campo(4); }

 private:
  bool m_soPeloCnpj;
  bool m_comSegmento;
  QDate m_hoje;
  QSet<QString> m_cgcs, m_nomes;
  QHash<int, QString> m_segmentos;
  importacao::Larguras m_larguras{QStringLiteral("CLIENTE")};
  std::unique_ptr<importacao::ProximaChave> m_codigos;
  bool m_ligacoesLimpas = false;  // the links of the codes drawn for the run taken out
};

}  // namespace tools::clientes
