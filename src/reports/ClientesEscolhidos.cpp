/*
 * Builds a customer picker inside a report window and keeps the chosen customers in the grid's
 * rows, with no second list beside them. declara lays out the grid and buttons and ties them to a
 * ClientesEscolhidos object, which de finds again from the window. Rows come in through adiciona,
 * and codigos reads the codes back from the first column.
 */
#include "reports/ClientesEscolhidos.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "app/Form.h"
#include "app/FormBuilder.h"
#include "app/LookupForm.h"

namespace reports {

namespace {
const char* const kPeca = "ClientesEscolhidos";
}

// As a child of the grid the object dies with it and needs no other owner; de searches for the
// fixed object name set here.
ClientesEscolhidos::ClientesEscolhidos(QTableWidget* grade) : QObject(grade), m_grade(grade) {
  setObjectName(QString::fromLatin1(kPeca));
}

void ClientesEscolhidos::declara(app::FormBuilder& b, Nomes nomes) {
  b.note("", QStringLiteral("Clientes selecionados (fazer análise somente neste(s)   )"));
  auto* grade = new QTableWidget(0, 4);
  grade->setObjectName(QString::fromLatin1(nomes.grade));
  grade->setHorizontalHeaderLabels(
      {QStringLiteral("CodCli"), QStringLiteral("Nome"), QStringLiteral("NomeFantasia"), QStringLiteral("Cidade")});
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->horizontalHeader()->setStretchLastSection(true);
  grade->setMaximumHeight(grade->fontMetrics().height() * 8);
  b.wide(grade);
  auto* p = new ClientesEscolhidos(grade);
  auto* botoes = b.buttonRow();
  p->SelCli = b.button(botoes, "SelCli", QStringLiteral("Seleciona cliente"));
  p->Limpa = b.button(botoes, nomes.limpa, QStringLiteral("Limpa seleção"));
  p->DelPos = b.button(botoes, "DelPos", QStringLiteral("Deleta poscionado"));
  // In a dialog, Enter typed in a field can press an auto-default button, which here could open
  // the lookup or empty the grid.
  for (QPushButton* x : {p->SelCli, p->Limpa, p->DelPos}) x->setAutoDefault(false);
  connect(p->SelCli, &QPushButton::clicked, p, &ClientesEscolhidos::seleciona);
  // Dropping the rows keeps the column headings, which clear() would take away too.
  connect(p->Limpa, &QPushButton::clicked, p, [p] { p->m_grade->setRowCount(0); });
  connect(p->DelPos, &QPushButton::clicked, p, &ClientesEscolhidos::apagaPosicionado);
}

ClientesEscolhidos* ClientesEscolhidos::de(const QWidget* janela) {
  return janela->findChild<ClientesEscolhidos*>(QString::fromLatin1(kPeca));
}

bool ClientesEscolhidos::adiciona(const QVariantMap& cliente) {
  const QString codigo = cliente.value(QStringLiteral("CODIGO")).toString();
  for (int r = 0; r < m_grade->rowCount(); ++r)
    if (m_grade->item(r, 0)->text() == codigo) {
      app::Form::Mensagem(QStringLiteral("CLIENTE JÁ SELECIONADO"));
      return false;
    }
  const int r = m_grade->rowCount();
  m_grade->insertRow(r);
  // Same order as the headings in declara; the code must stay in column 0, where the duplicate
  // test and codigos read it.
  const QStringList campos{QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("NOMEFAN"),
                           QStringLiteral("CIDADE")};
  for (int i = 0; i < campos.size(); ++i)
    m_grade->setItem(r, i, new QTableWidgetItem(cliente.value(campos[i]).toString()));
  return true;
}

QList<int> ClientesEscolhidos::codigos() const {
  QList<int> out;
  for (int r = 0; r < m_grade->rowCount(); ++r) out << m_grade->item(r, 0)->text().toInt();
  return out;
}

QVariantList ClientesEscolhidos::lista() const {
  QVariantList out;
  for (const int c : codigos()) out << c;
  return out;
}

void ClientesEscolhidos::seleciona() {
  const auto escolha = app::abreConsulta(31);
  // A lookup that ends with code 0 adds nothing, and escolha is dereferenced only past that test.
  if (app::codigoEscolhido(escolha) != 0) adiciona(*escolha);
}

void ClientesEscolhidos::apagaPosicionado() {
  const int r = m_grade->currentRow();
  // currentRow is -1 when no cell is current, as in an empty grid.
  if (r < 0) {
    app::Form::Mensagem(QStringLiteral("NÃO HÁ REGISTRO POSICIONADO PARA DELETAR"));
    return;
  }
  m_grade->removeRow(r);
}

}  // namespace reports
