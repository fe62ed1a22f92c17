#pragma once
#include <QPalette>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <vector>

class QStandardItemModel;

namespace docwindow {

// The controls of a window as it was built: what each shows and holds
// (texts, checks, choices and their lists, pages, rows of its lists and
// grids), whether it is shown and enabled, its colours and style sheet.
// Put back on a window kept for another opening, so that nothing of the
// last document stays on it. The controls' signals stay blocked while they
// are put back: no handler of the window runs (the lists' models tell their
// views as usual).
class ComoConstruida {
 public:
  explicit ComoConstruida(QWidget* janela);
  void restaura() const;

 private:
  struct Controle {
    QPointer<QWidget> w;
    bool oculto = false;
    bool desabilitado = false;
    bool paletaPropria = false;
    QPalette paleta;
    QString folha;
    QString texto;      // line edits, labels, buttons, memos, a list's typed text
    bool marcado = false;
    int indice = -1;    // lists, pages, radio groups
    QStringList itens;  // a list's choices
  };
  struct Modelo {
    QPointer<QStandardItemModel> m;
    std::vector<QStringList> linhas;
    QStringList titulos;
  };
  std::vector<Controle> m_controles;
  std::vector<Modelo> m_modelos;
};

}  // namespace docwindow
