#pragma once
#include <QDialog>
#include <QPointer>

#include "registry/customers/cnpj/ConsultaCnpj.h"
#include "registry/customers/window/RepIteDet008.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class MaskedEdit;
}

// The company-registry lookup "Consulta  CNPJ": a company number looked up
// in the first service, or the second when the first fails or is asked for,
// its situation, names and address shown; opened from the customer
// registry, the ticked fields go into the customer's fields there ("TRANSFERE";
// the registry's own "Grava" saves them).
//
// Every return to the window from another one empties the looked-up
// fields, so that "TRANSFERE" never copies a company the user has left.
class TF_001 : public QDialog {
  Q_OBJECT
  // The number to look up; set by an opener before the window is shown, the
  // lookup through the first service runs as soon as it is.
  Q_PROPERTY(QString EditCnpj READ numero WRITE consultaAoAbrir)

 public:
  explicit TF_001(QWidget* parent = nullptr);

  // The number the window registers under (it has no number of its own).
  static constexpr int kNumero = TRepForDet008::kJanelaConsultaCnpj;

  QString numero() const;
  void consultaAoAbrir(const QString& numero);
  // The number in EditCnpj, masked or as 14 digits.
  void mostraNumero(const QString& numero);
  // Opened from the customer registry: the transfer controls are shown and
  // "TRANSFERE" writes into that window.
  void ligaCadastro(TRepForDet008* cadastro);

  ui::MaskedEdit* EditCnpj;
  QLabel* LabCnpj;
  QLineEdit *SitEdit, *RazSoc, *NomFan, *Mun, *Uf, *BAi, *Log, *Num, *CEP;
  QCheckBox *A1, *A2, *A3, *A4, *A5, *A6, *A7, *A8;
  QPushButton* Button3;  // the first service
  QPushButton* Button1;  // the second service
  QPushButton* PeloCep;
  QPushButton* SPBTra;
  QPushButton* SelTud;
  QPushButton* TiraSelecao;  // "TiraSeleção"
  QPlainTextEdit* mmAtividadePrincipal;
  QWidget* PainelEspera;  // where the busy bar runs during a lookup

  void Button3Click();
  void Button1Click();
  // comoApoio: started by the other lookup, which it does not call back.
  void ConsultaCnpjReceita(const QString& numero, bool comoApoio = false);
  void ConsultaCnpjApi(const QString& numero, bool comoApoio = false);
  void PeloCepClick();
  void SPBTraClick();
  void SelTudClick();
  void TiraSelecaoClick();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool confereNumero(const QString& numero);
  // The number checked (refused: the window closes, nullopt), then asked.
  std::optional<registry::cnpj::Resultado> pergunta(registry::cnpj::Servico s, const QString& numero);
  void mostra(const registry::cnpj::Empresa& e);
  void limpa();
  void corDoNumero(const QColor& c);
  void rotulo(const QString& texto, const QColor& c);
  void focaNumero();

  QPointer<TRepForDet008> m_cadastro;
  QString m_aoAbrir;        // the number an opener preset
  int m_consultando = 0;    // a lookup (with its messages) is running
  bool m_saiu = false;      // another window was activated since
};

namespace registry::cnpj {

// Opens the lookup for a number (masked or 14 digits) and runs the first
// service's lookup at once; cadastro: the customer registry the ticked fields
// go to (nullptr from elsewhere). An open lookup is reused. Returns the
// window, or nullptr when it closed (a refused number).
TF_001* abreConsulta(const QString& cnpj, TRepForDet008* cadastro = nullptr);

}  // namespace registry::cnpj
