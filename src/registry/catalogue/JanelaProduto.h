#pragma once
#include "app/RegistroPorRepresentadaForm.h"
#include "registry/catalogue/Catalogo.h"

class QLabel;

namespace registry::catalogo {

// The windows that work on one product's rows (its prices, colours and
// sizes): the opener names the product (CodLinPro, CodClaPro, SeqPro) and
// shows it in Lp, above the rows.
class JanelaProduto : public app::RegistroPorRepresentadaForm {
  Q_OBJECT
  Q_PROPERTY(int CodLinPro MEMBER CodLinPro)
  Q_PROPERTY(int CodClaPro MEMBER CodClaPro)
  Q_PROPERTY(int SeqPro MEMBER SeqPro)
  Q_PROPERTY(QString Lp READ textoLp WRITE setTextoLp)
 public:
  JanelaProduto(int number, const QString& title, Config config, QWidget* parent = nullptr);

  int CodLinPro = 0;
  int CodClaPro = 0;
  int SeqPro = 0;
  int JaFez = 0;

  QLabel* Lp = nullptr;

  QString textoLp() const;
  void setTextoLp(const QString& t);

 protected:
  ChaveProduto chave() const { return {CodLinPro, CodClaPro, SeqPro}; }
};

}  // namespace registry::catalogo
