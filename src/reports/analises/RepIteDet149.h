#pragma once
#include "reports/JanelaRelatorio.h"

class QPushButton;
class QTableWidget;
namespace reports {
class ClientesEscolhidos;
}

// Window 149: the customers who ordered in a period, optionally from one
// manufacturer and among customers picked here, to a workbook with their
// whole record and last order.
class TRepForDet149 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet149(QWidget* parent = nullptr);
  static reports::Declaracao declara();
  static void planilha(excel::NovaPlanilha& p, const reports::Tabela& t, const reports::Cabecalho& c);

  // The picked customers: code, name, trade name, city; they live in the
  // window only.
  QTableWidget* DBGridSel = nullptr;
  QPushButton *SelCli = nullptr, *LimpaSel = nullptr, *DelPos = nullptr;
  // Adds a picked customer (its lookup row); false, said, when it is there.
  bool adiciona(const QVariantMap& cliente);

 protected:
  void completa(reports::Filtros& f) const override;

 private:
  reports::ClientesEscolhidos* m_escolhidos = nullptr;
};
