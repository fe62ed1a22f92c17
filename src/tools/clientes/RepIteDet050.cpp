/*
 * Builds window 050, which imports customers from a sheet, on top of the general sheet import
 * form. The constructor hands that form the field map and labels, then fills its own area with the
 * rules text and two options. The two overrides read the check boxes when they are called and pass
 * the work on to tools::clientes, so a change of option counts from the next call.
 */
#include "tools/clientes/RepIteDet050.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "tools/clientes/ImportaClientes.h"

TRepForDet050::TRepForDet050(QWidget* parent)
    : ImportaPlanilhaForm(50, QStringLiteral("Importação de cliente usando o excel - 050"),
                          {tools::clientes::mapa(), tools::clientes::campos()}, parent) {
  Memo1 = new QPlainTextEdit(body());
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setStyleSheet(QStringLiteral("color: red;"));
  Memo1->setPlainText(QStringList{
      QStringLiteral("A IMPORTAÇÃO SERÁ REGIDA NAS SEGUINTES REGRAS:"), QString(),
      QStringLiteral("1 - SERÃO IMPORTADOS SOMENTE OS CNPJS/CPF QUE NÃO EXISTE "), QStringLiteral("     NO CADASTRO"),
      QString(), QStringLiteral("2 - SERÃO IMPORTADOS SOMENTE OS  QUE ESTÃO COM CNPJ/CPF "),
      QStringLiteral("     VÁLIDOS "), QString(),
      QStringLiteral("3 - SE NÃO COLOCAR NADA NO ENDEREÇO DE ENTREGA OU DE   "),
      QStringLiteral("     COBRANÇA, ESTES  ASSUMIRÃO OS DADOS  ENDEREÇO."), QStringLiteral(" "),
      QStringLiteral("4- SE O CNPJ FOR ZERADO O SISTEMA VAI CONSISTIR PELO NOME,"),
      QStringLiteral("    CASO O USUÁRIO DESEJA QUE O SISTEMA FAÇA A VERIFICAÇÃO  "),
      QStringLiteral("    SOMENTE PELO CNPJ DEIXE CLICADO A OPÇÃO ABAIXO")}
                             .join(QLatin1Char('\n')));
  // Keeps the rules text out of the tab order, so the keyboard goes to the options.
  Memo1->setFocusPolicy(Qt::NoFocus);
  Ver = new QCheckBox(QStringLiteral("Verificar a existência do cliente somente pelo cnpj"), body());
  Ver->setObjectName(QStringLiteral("Ver"));
  Ver->setChecked(true);
  CompletaEnderecos = new QCheckBox(
      QStringLiteral("Completar no mapa as colunas de cobrança e entrega sem coluna com as do endereço principal"), body());
  CompletaEnderecos->setObjectName(QStringLiteral("CompletaEnderecos"));
  CompletaEnderecos->setChecked(true);
  areaPropria()->addWidget(Memo1, 1);
  areaPropria()->addWidget(Ver);
  areaPropria()->addWidget(CompletaEnderecos);
  finishCreation();
}

std::unique_ptr<tools::importacao::Regra> TRepForDet050::criaRegra() {
  // Field 37 is the segment. With no column mapped to it comSegmento is false, and the rule does
  // without the segment links.
  return std::make_unique<tools::clientes::Regra>(Ver->isChecked(), colunas().contains(37));
}

QHash<int, int> TRepForDet050::completaMapa(const QHash<int, int>& colunas) const {
  // With a column for field 4 and none for field 16, field 16 gets the column of field 4.
  // Unchecked, the empty hash adds nothing to the map.
  return CompletaEnderecos->isChecked() ? tools::clientes::completaCobrancaEEntrega(colunas) : QHash<int, int>();
}

REPPELM_REGISTER_WINDOW(50, TRepForDet050)
