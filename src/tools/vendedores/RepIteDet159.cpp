/*
 * Gives one salesperson to the customers of a region, of a state, or of both together.
 * Executa2Click needs at least one of the two filters, counts the customers that would change,
 * asks, and only then writes through tools::aoFundo. The same region, state and salesperson go to
 * the count and to the write, as they are read from the fields once at the start. Salesperson 0 is
 * accepted and leaves the customers without one, which changes both the wording and the default
 * answer of the question.
 */
#include "tools/vendedores/RepIteDet159.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "tools/exporta/NoFundo.h"
#include "tools/vendedores/MudancasEmMassa.h"

TRepForDet159::TRepForDet159(QWidget* parent)
    : Form(159, QStringLiteral("Associa os clientes de uma região, e ou estado, para um vendedor  - 159"), parent) {
  app::FormBuilder b(this, body());
  m_regiao = tools::campoCodigo(this, b, "CodigoRegiao", "SpeedButton3", "LV", QStringLiteral("Região"), tools::nomeDaRegiao,
                                tools::consultaRegiao);
  CodigoRegiao = m_regiao.campo;
  LV = m_regiao.nome;
  Uf = b.combo("Uf", QStringLiteral("Selecione a U.F."),
                    {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
                     QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
                     QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
                     QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
                     QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
                     QStringLiteral("SE"), QStringLiteral("TO")},
                    true);
  // Index -1 and an empty text leave the state blank at the start. With a state already showing,
  // Executa2Click would take it as a filter nobody chose.
  Uf->setCurrentIndex(-1);
  Uf->setEditText(QString());
  m_vendedor = tools::campoCodigo(this, b, "CodigoVendedorPara", "SpeedButton4", "LVPara", QStringLiteral("Vendedor"),
                                  tools::nomeDoVendedor, tools::consultaVendedor);
  CodigoVendedorPara = m_vendedor.campo;
  LVPara = m_vendedor.nome;
  Executa2 = b.button(b.buttonRow(), "Executa2", QStringLiteral("Processa"));
  b.finish();
  setEscTarget(Uf, CodigoRegiao);
  setEscTarget(CodigoVendedorPara, CodigoRegiao);
  connect(Executa2, &QPushButton::clicked, this, &TRepForDet159::Executa2Click);
  finishCreation();
}

void TRepForDet159::Executa2Click() {
  const int regiao = m_regiao.codigo(), vendedor = m_vendedor.codigo();
  const QString uf = Uf->currentText().trimmed();
  // With neither filter there would be nothing to narrow the customers by, so this is refused
  // before the database is reached. A state of blanks only counts as empty, being trimmed.
  if (regiao == 0 && uf.isEmpty()) {
    Mensagem(QStringLiteral("INFORME A REGIÃO E OU A U.F. DOS CLIENTES - NADA FOI MUDADO"));
    CodigoRegiao->setFocus();
    return;
  }
  // a code typed that names nothing is a slip: nothing runs on it
  if (!m_regiao.aceito() || !m_vendedor.aceito()) return;
  // The filters in words, joined by " e " further down: region 3 with SP reads "da região 3 e da
  // U.F. SP", and a filter left blank adds nothing.
  QStringList onde;
  if (regiao != 0) onde << QStringLiteral("da região %1").arg(regiao);
  if (!uf.isEmpty()) onde << QStringLiteral("da U.F. %1").arg(uf);
  int n = 0;
  try {
    // The salesperson goes into the count too: the message for 0 speaks of customers that change,
    // not of customers found.
    n = tools::massa::contaRegiaoOuUf(data::DMTab().main(), regiao, uf, vendedor);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  if (n == 0) {
    Mensagem(QStringLiteral("NENHUM CLIENTE %1 MUDA DE VENDEDOR - NADA FOI MUDADO").arg(onde.join(QStringLiteral(" e ")).toUpper()));
    return;
  }
  // 0 is no salesperson at all: said plainly, as a run of it cannot be told
  // from a slip of the field
  const auto destino = [&](bool feito) {
    // The one wording serves both moments, feito choosing the tense: "ficam SEM VENDEDOR" in the
    // question, "ficaram SEM VENDEDOR" once done.
    if (vendedor == 0) return QStringLiteral("%1 SEM VENDEDOR (vendedor 0)").arg(feito ? QStringLiteral("ficaram") : QStringLiteral("ficam"));
    return QStringLiteral("%1 para o vendedor %2 - %3")
        .arg(feito ? QStringLiteral("passaram") : QStringLiteral("passam"))
        .arg(vendedor)
        .arg(LVPara->text());
  };
  const QString clientes = QStringLiteral("cliente(s) %1").arg(onde.join(QStringLiteral(" e ")));
  // The two texts go in by a single arg call, which replaces both markers in one pass. A "%" typed
  // in the state field is therefore not taken for a marker.
  const QString pergunta = QStringLiteral("%1 %2 %3. Confirma?").arg(n).arg(clientes, destino(false));
  // leaving them without one is not what Enter should confirm
  const auto padrao = vendedor == 0 ? std::optional<ui::Answer>(ui::Answer::No) : std::nullopt;
  // Salesperson 0 makes No the default answer; otherwise padrao is empty and the dialog keeps its
  // own.
  if (ui::Dialogs::question(pergunta, ui::Buttons::YesNo, QString(), ui::Icon::Question, padrao) != ui::Answer::Yes)
    return;
  Executa2->setEnabled(false);
  // The lambda copies its values, so the write uses what was confirmed even if the fields change
  // meanwhile.
  const auto erro =
      tools::aoFundo(this, [=](data::DataModule& dm) { tools::massa::associaRegiaoOuUf(dm, regiao, uf, vendedor); });
  Executa2->setEnabled(true);
  // Shows n from the count made before the question, with destino now in the past tense.
  Mensagem(erro ? *erro : QStringLiteral("PROCESSO EFETIVADO!! %1 %2 %3.").arg(n).arg(clientes, destino(true)));
}

REPPELM_REGISTER_WINDOW(159, TRepForDet159)
