#pragma once
#include <QVector>
#include <functional>
#include <optional>

#include "app/Form.h"
#include "quotas/Lancamento.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

namespace registry::maintenance {
class GradeEditavel;
}

namespace reports::cotas {

using quotas::OpcaoColecao;
using quotas::Selecao;

// The yearly quota launch, of a manufacturer (128) or of one salesperson's
// share of it (155): the header picks the rows, "Lança cota" writes the
// year, and the grid takes quantity then value down the months.
class JanelaLancamento : public app::Form {
  Q_OBJECT
 public:
  JanelaLancamento(int numero, const QString& titulo, bool vendedor, QWidget* parent);
  ~JanelaLancamento() override;

  QLineEdit* CodigoRep;
  QLabel* LR;
  QToolButton* BotaoRep;
  QLineEdit* CodigoVendedor = nullptr;  // 155 only
  QLabel* LV = nullptr;
  QToolButton* BotaoVen = nullptr;
  QLineEdit* Ano;
  QLineEdit* Colecao;
  QToolButton* BotaoCol;
  QLineEdit* PercVen = nullptr;  // 155 only
  QPushButton* Lanca;
  QTableView* DBGrid1;
  QPushButton* Elimina;
  QPushButton* EliminaTodos;
  QWidget* TelaCon;
  QListWidget* LBCON;
  QPushButton* SelCol;
  QPushButton* CancelaCol;

  int CodRepF = 0;

  registry::maintenance::GradeEditavel* grade() const { return m_grade; }

  bool VerificaRepresentada();
  bool VerificaVendedor();
  void LancaClick();
  void EliminaClick();
  void EliminaTodosClick();
  void ListaColecoes();
  void escolheColecao();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Selecao selecao() const;
  void mostra(const Selecao& s);
  void fecha();
  bool gravaPendente();
  void consultaRepresentada();
  void consultaVendedor();
  // The name the lookup finds into the label, or the message when none.
  bool mostraNome(const std::function<std::optional<QString>()>& busca, QLabel* rotulo, const QString& inexiste);

  bool m_vendedor;
  registry::maintenance::GradeEditavel* m_grade;
  std::optional<Selecao> m_mostrada;  // what the grid lists
  QVector<OpcaoColecao> m_colecoes;
};

}  // namespace reports::cotas

class TRepForDet128 : public reports::cotas::JanelaLancamento {
  Q_OBJECT
 public:
  explicit TRepForDet128(QWidget* parent = nullptr);
};

class TRepForDet155 : public reports::cotas::JanelaLancamento {
  Q_OBJECT
 public:
  explicit TRepForDet155(QWidget* parent = nullptr);
};
