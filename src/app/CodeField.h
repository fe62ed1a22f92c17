#pragma once
#include <QObject>
#include <QVariantMap>
#include <optional>


class QAbstractButton;
class QLabel;
class QLineEdit;

namespace app {

class Form;

// A code field that points to another registry (a region, a carrier, a
// salesperson ...): it takes only digits; F2, or the "F2" button beside it,
// opens the registry's lookup and puts the chosen code in ("0" when none
// was chosen); on leaving (not by Esc) an empty field becomes "0", which
// means none, and any other code must exist, else the message (by default
// "Registro Inexiste!") and the focus stays. The optional label shows the
// name of the record pointed to.
//
//   auto* reg = new app::CodeField(this, CodReg, {.lookup = 11, .table = QStringLiteral("REGIAO")}, LR,
//                                  SpeedButton7);
// (a FormBuilder makes the edit, button and label with code()).
//   int codigo = reg->code();
class CodeField : public QObject {
  Q_OBJECT
 public:
  struct Config {
    int lookup = 0;                 // lookup window number
    QVariantMap lookupPreset;       // fields set on the lookup
    QString table;                  // registry pointed to (its database is the catalogue's)
    QString key = QStringLiteral("CODIGO");
    QString name = QStringLiteral("DESCRICAO");  // shown in the label
    QString notFound = QStringLiteral("Registro Inexiste!");
    bool emptyOpensLookup = false;  // leaving it empty opens the lookup first
    int maxLength = 6;
    // lookup 0 (the registry not yet known): what F2 says instead
    QString semConsulta;
  };

  CodeField(Form* form, QLineEdit* edit, Config config, QLabel* nameLabel = nullptr, QAbstractButton* f2 = nullptr);

  QLineEdit* edit() const { return m_edit; }
  QLabel* nameLabel() const { return m_label; }
  // Points the field at another registry (a field whose kind of owner is
  // chosen beside it); the code typed stays.
  void setConfig(Config config) { m_config = std::move(config); }
  const Config& config() const { return m_config; }
  // The code typed; 0 when empty or not a whole number.
  int code() const;
  // Opens the lookup and takes its choice ("0" without one).
  void Consulta();
  // The exit check: true when the field may be left.
  bool check();
  // Shows in the label the name of the code's record (empty for 0 or an
  // unknown code).
  void refreshName();

 Q_SIGNALS:
  void chosen();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The name of a record, or nullopt when there is no such record.
  std::optional<QString> lookupName(int code) const;

  Form* m_form;
  QLineEdit* m_edit;
  Config m_config;
  QLabel* m_label;
};

}  // namespace app
