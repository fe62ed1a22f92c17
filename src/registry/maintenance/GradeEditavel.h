#pragma once
#include <QAbstractTableModel>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <optional>

#include "platform/db/Db.h"
#include "platform/ui/Fields.h"

// The rows of a detail table edited in place: an edited row is handed to
// its writer (with the values it was read with, for its key) when the
// cursor leaves it or the list is read again.
namespace registry::maintenance {

class GradeEditavel : public QAbstractTableModel {
  Q_OBJECT
 public:
  struct Coluna {
    QString campo;
    QString titulo;
    int largura = 80;
    bool editavel = false;
    bool numero = false;  // typed with the decimal comma
    int tamanho = 0;      // texts: the column's width
    QString mascara{};    // numbers: display mask
    bool quantidade = false;  // numbers: a quantity's limit, else money's
  };
  // Writes a row: the values as read and as edited (field names in
  // capitals); throws db::Error.
  using Gravacao = std::function<void(const QVariantMap& antes, const QVariantMap& depois)>;

  GradeEditavel(QVector<Coluna> colunas, Gravacao grava, QObject* parent = nullptr);

  // Takes the rows read (field names in capitals).
  void carrega(QVector<QVariantMap> linhas);
  void limpa();
  QVariantMap linha(int row) const;
  const QVector<Coluna>& colunas() const { return m_colunas; }

  bool pendente() const { return m_pendente >= 0; }
  // A number column's limit (ui::kLimiteRole gives it to the grid's editor;
  // a value beyond it is not taken).
  static ui::Limite limite(const Coluna& c);
  // Writes the edited row. On failure the row gets its values back and the
  // database's text is returned.
  std::optional<QString> gravaPendente();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 private:
  QVector<Coluna> m_colunas;
  Gravacao m_grava;
  QVector<QVariantMap> m_linhas;
  int m_pendente = -1;
  QVariantMap m_antes;
};

}  // namespace registry::maintenance
