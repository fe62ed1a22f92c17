#pragma once
#include <QList>
#include <QObject>
#include <QVariantMap>

class QPushButton;
class QTableWidget;
namespace app {
class FormBuilder;
}

namespace reports {

// The customers a report is narrowed to, picked by hand: a note, the grid of
// those chosen (code, name, trade name, city) and the buttons "Seleciona
// cliente" (customer lookup), "Limpa seleção" and "Deleta poscionado". The
// names of the grid and of the clearing button are the window's own.
class ClientesEscolhidos : public QObject {
  Q_OBJECT
 public:
  struct Nomes {
    const char* grade;
    const char* limpa;
  };
  // Lays the piece out in a window's own controls (Declaracao::campos).
  static void declara(app::FormBuilder& b, Nomes nomes);
  // The piece a window holds, once the frame has laid it out.
  static ClientesEscolhidos* de(const QWidget* janela);

  QTableWidget* grade() const { return m_grade; }
  QPushButton *SelCli = nullptr, *Limpa = nullptr, *DelPos = nullptr;

  // Adds a customer from its lookup row; false, said, when it is there.
  bool adiciona(const QVariantMap& cliente);
  // The codes chosen; none means every customer.
  QList<int> codigos() const;
  QVariantList lista() const;

 private:
  explicit ClientesEscolhidos(QTableWidget* grade);
  void seleciona();
  void apagaPosicionado();
  QTableWidget* m_grade;
};

}  // namespace reports
