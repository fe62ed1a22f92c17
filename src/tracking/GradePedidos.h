#pragma once
#include <QObject>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "platform/ui/Widgets.h"
#include "tracking/Pesquisa.h"

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
namespace reports {
class ModeloGrade;
}
namespace ui {
class CalendarPanel;
class DateEdit;
class Panel;
class RadioGroup;
}  // namespace ui

// What the order list windows share: the grid over their list (TCapPed),
// the cancellation data panel, and the order's preview, order cycle, order
// entry and e-mail.
namespace tracking {

// The list of a window and its grid; cancelled rows in red.
class PainelCancelamento;

class GradePedidos : public QObject {
  Q_OBJECT
 public:
  struct Coluna {
    const char* campo;  // "SEL", "PEDIDO", "NF", "DataPedido"... (LinhaPedido's fields)
    QString titulo;
  };
  GradePedidos(QWidget* parent, const char* nome, const QVector<Coluna>& colunas);

  QTableView* grade() const { return m_grade; }
  void setColunas(const QVector<Coluna>& colunas);
  void setTitulo(int coluna, const QString& titulo, bool destaque = false);
  // Replaces the list; the cursor on the last row (or the first).
  void mostra(const QVector<LinhaPedido>& linhas, bool naUltima = true);
  void limpa() { mostra({}); }
  const QVector<LinhaPedido>& linhas() const { return m_linhas; }
  QVector<LinhaPedido>& linhas() { return m_linhas; }
  // Re-draws the rows after a change to linhas(). Cells are made as the
  // grid draws them, from each column's field found once: a list of
  // thousands of orders costs only the rows on screen.
  void atualiza();
  int atual() const;
  const LinhaPedido* linhaAtual() const;
  void setAtual(int row);
  // The rows marked "X", in list order.
  QVector<LinhaPedido> selecionados() const;

  static QVariant campo(const LinhaPedido& l, const QString& nome);
  // A double click's mark on the current row: "X" toggled; on a cancelled
  // row nothing changes and the user is told.
  void alternaAtual();
  // Every row that is not cancelled marked or cleared; the cursor on the last.
  void marcaTodos(bool marca);
  // The double click and the "Seleciona todos"/"Tira Seleção" buttons.
  void ligaMarcas(QPushButton* todos, QPushButton* nenhum);
  // Rows drawn in red besides the cancelled ones.
  void setVermelha(std::function<bool(const LinhaPedido&)> vermelha) { m_vermelha = std::move(vermelha); }

  // The buttons every order list has, on the current row: the preview, the
  // cancellation data and the order cycle; a null button is not there.
  void ligaBotoes(QWidget* janela, QPushButton* verPed, QPushButton* sitCancelado, PainelCancelamento* cancelamento,
                  QPushButton* cicloPed);
  // "Capa do pedido": the current order in order entry, then depois (the
  // list read again); without a row, the message.
  void ligaCapa(QPushButton* botao, const std::function<void()>& depois);

 Q_SIGNALS:
  void linhaMudou();

 private:
  QTableView* m_grade;
  reports::ModeloGrade* m_modelo;
  QVector<Coluna> m_colunas;
  QVector<int> m_campos;  // each column's field in LinhaPedido
  QVector<LinhaPedido> m_linhas;
  std::function<bool(const LinhaPedido&)> m_vermelha;
};

// The cancellation data panel ("Sit.Cancelado"): who cancelled, the
// reason and the date, read-only; "SAIR" hides it.
class PainelCancelamento : public QObject {
  Q_OBJECT
 public:
  explicit PainelCancelamento(QWidget* parent);
  ui::Panel* painel() const { return m_painel; }
  void mostra(int pedido);
  ui::RadioGroup* Quem;
  QLineEdit* CanObs;
  QLineEdit* DataCanPed;
  QPushButton* Sair;

 Q_SIGNALS:
  void fechado();

 private:
  ui::Panel* m_painel;
};

// The order in the preview of its manufacturer's layout; false with the
// reason said to the user.
bool visualizaPedido(int pedido, QWidget* janela);
// The order cycle (window 083), modal.
void abreCicloPedido(int pedido);
// The order in order entry (window 037), modal.
void abrePedidoNaCapa(const LinhaPedido& l);
// Mails the orders' documents: each printed as PDF, the attachment list
// written, the e-mail window opened on it addressed to the customer of the
// last one, subject "Remessa de Pedidos"; modal or not. The list is removed
// once the e-mail window has read it. False with the reason said.
bool enviaPedidosPorEmail(const QVector<LinhaPedido>& pedidos, bool modal, QWidget* janela);
// One mail with these attachments through the e-mail window, modal, which
// closes by itself once the mail went; true when it went (the window then
// recorded the attached orders as sent), false when the user closed it or
// the server refused it. The attachment list is removed afterwards.
bool enviaAnexosPorEmail(const QString& para, const QString& assunto, const QString& corpo,
                         const QStringList& anexos);

}  // namespace tracking
