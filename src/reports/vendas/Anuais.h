#pragma once
#include <memory>

#include "reports/Opcoes.h"
#include "reports/Relatorio.h"
#include "reports/vendas/Anual.h"

// The annual follow-up windows as descriptors on the report frame: the
// group and its filters, options and titles; the year grid as the frame's
// rows; the printed report of three lines per group (two for products).
namespace reports::vendas {

struct DescritorAnual {
  int numero = 0;
  QString titulo;            // the window's
  QString tituloRelatorio;   // the report's name under the firm
  Grupo grupo = Grupo::Representada;
  QVector<FiltroDecl> filtros;
  bool opcoesPedido = true;  // "Sem Ipi e ST", pieces or orders, the list of orders
  bool faturamento = false;  // "Pelo faturamento"
  bool grupos = false;       // "Considerar os grupos dos clientes"
  bool ativos = false;       // "Somente os vendedores ativos"
  QString primeiraColuna = QStringLiteral("Representada");
  QString colunaPerc = QStringLiteral("Per.");
  QString totalValores = QStringLiteral("Valot total:");
  bool rotuloPercentual = false;  // "%" before the month shares
};

// The six windows' descriptors.
DescritorAnual descritor(int numero);

// The option names of the windows.
extern const QString kAno, kPorPedQtd, kVer, kPorVaFat, kAgr, kCBVen;

OpcoesAnual opcoesDe(const DescritorAnual& d, const QVariantMap& o);
QVector<Coluna> colunasAnuais();
Linha linhaDe(const LinhaAnual& l);

// The declaration; documentos, when given, receives each run's list of the
// documents taken.
Declaracao declaraAnual(const DescritorAnual& d, std::shared_ptr<QStringList> documentos = {});

// The printed report of the rows (landscape with quantities; portrait
// without them for products); a month's figures at zero print red.
std::unique_ptr<report::Report> relatorioAnual(const DescritorAnual& d, const Tabela& t, const Cabecalho& c);

}  // namespace reports::vendas
