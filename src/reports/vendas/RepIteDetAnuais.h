#pragma once
#include <memory>

#include "reports/JanelaRelatorio.h"

class QLineEdit;
class QPlainTextEdit;

namespace reports::vendas {

// An annual follow-up window (124, 130, 157, 158, 160, 097): the year
// field, the frame's filters and options, "IMPRIMIR RELATÓRIO" and, after
// the report, the list of the orders taken when asked for.
class JanelaAnual : public JanelaRelatorio {
  Q_OBJECT
 public:
  explicit JanelaAnual(int numero, QWidget* parent = nullptr);

  QLineEdit* Edit1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

 protected:
  void concluido() override;

 private:
  JanelaAnual(int numero, std::shared_ptr<QStringList> documentos, QWidget* parent);
  std::shared_ptr<QStringList> m_documentos;
};

}  // namespace reports::vendas

#define REPPELM_JANELA_ANUAL(Classe, numero)                                                   \
  class Classe : public reports::vendas::JanelaAnual {                                          \
   public:                                                                                      \
    explicit Classe(QWidget* parent = nullptr) : reports::vendas::JanelaAnual(numero, parent) {} \
  };

REPPELM_JANELA_ANUAL(TRepForDet124, 124)
REPPELM_JANELA_ANUAL(TRepForDet130, 130)
REPPELM_JANELA_ANUAL(TRepForDet157, 157)
REPPELM_JANELA_ANUAL(TRepForDet158, 158)
REPPELM_JANELA_ANUAL(TRepForDet160, 160)
REPPELM_JANELA_ANUAL(TRepForDet097, 97)
