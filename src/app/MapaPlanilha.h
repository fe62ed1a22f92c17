#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <optional>

#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/excel/Planilha.h"
#include "platform/ui/Widgets.h"
#include "app/FormBuilder.h"

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
namespace excel {
class ModeloFolha;
}

// The column map of an Excel import: a table of its own per import, one row
// per field of the import's list (its number, its label DESCRICAO and the
// sheet column COLUNANOEXCEL that holds it: 1 for column A, empty while the
// field is not mapped). The sheet-import windows and the item imports of the
// document windows keep their maps this way.
namespace app::planilha {

struct Mapa {
  QString tabela;                         // IMPCON, IMPPEDEXC...
  QString campo = QStringLiteral("CODIGO");  // the field-number column (CODIGO or CAMPO)
  data::Values escopo;                    // further key columns (one map per manufacturer)
};

// The connection of the database the catalogue puts the map in.
db::Connection& conexao(data::DataModule& dm, const Mapa& m);

// MontaParametros: one row per field, 1 to N in the order of the labels; a
// missing row is added with its label and no column, an existing one keeps
// its label and its column. Throws db::Error.
void montaParametros(db::Connection& c, const Mapa& m, const QStringList& rotulos);
// The rows for the map's grid, by field number (field names in capitals).
QVector<QVariantMap> linhas(db::Connection& c, const Mapa& m);
// Maps a field to a sheet column; nullopt (or a column below 1) unmaps it.
void gravaColuna(db::Connection& c, const Mapa& m, int campo, std::optional<int> coluna);
// Deletes the map's rows (of its scope only).
void eliminaMapa(db::Connection& c, const Mapa& m);
// Field number -> sheet column (1 for A), for the mapped fields.
QHash<int, int> colunas(db::Connection& c, const Mapa& m);

inline std::optional<int> coluna(const QHash<int, int>& mapa, int campo) {
  const auto it = mapa.constFind(campo);
  return it == mapa.constEnd() ? std::nullopt : std::optional<int>(*it);
}

// The first data row typed by the user (from 1), or nullopt.
std::optional<int> linhaInicial(const QString& inicio);
// The import's messages about that row; item names what the sheet holds
// ("CLIENTE", "CONTATOS").
QString mensagemLinhaInicial(const QString& item = QStringLiteral("CLIENTE"));
QString mensagemTabela(const QString& item = QStringLiteral("CLIENTE"));
// A run whose file dialog was cancelled: it runs nothing, whatever sheet an
// earlier run left in the grid.
inline const QString kNenhumaPlanilha = QStringLiteral("NENHUMA PLANILHA FOI ESCOLHIDA - NADA FOI IMPORTADO");

// The map in a grid: the field's label and its sheet column, which the user
// types (digits only; empty unmaps the field). Each change is written to the
// table as it is made, unless another workstation changed that cell since
// the grid read it (or deleted the map): then nothing is written, the map
// is read again and the message says so.
inline const QString kCampoAlterado = QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CAMPO DO MAPA - ELE FOI RECARREGADO");
inline const QString kCampoExcluido = QStringLiteral("OUTRO USUÁRIO EXCLUIU ESTE CAMPO DO MAPA - NADA FOI GRAVADO");
class ModeloMapa : public QAbstractTableModel {
 public:
  ModeloMapa(Mapa mapa, QString tituloCampos, bool descricaoEditavel = false, QObject* parent = nullptr);
  // Reads the map again. Throws db::Error.
  void carrega(db::Connection& c);
  // Shows another map (read by the next carrega).
  void trocaMapa(const Mapa& mapa) { m_mapa = mapa; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 private:
  struct Linha {
    int campo = 0;
    QString descricao;
    std::optional<int> coluna;
  };
  Mapa m_mapa;
  QString m_titulo;
  bool m_descricaoEditavel;
  db::Connection* m_c = nullptr;
  QVector<Linha> m_linhas;
};

// The sheet panel of the sheet imports: the title "Parâmetro do excel", the
// column map grid with the loaded sheet beside it (the panel
// MostraPlanilha: the sheet's grid and its "FECHA", hidden until shown),
// "Digite a partir de qual linha" with the field Inicio, the window's own
// controls (campos()) and its row of buttons. The sheet-import frame
// (tools::ImportaPlanilhaForm) and the sheet panels of the billing windows
// are this piece, each naming the controls as the window knows them; the
// map is read and cleared, and the sheet loaded, here only. The window
// places the piece (with the form builder, or over a part of itself).
//
//   app::planilha::PainelPlanilha::Nomes n;
//   n.painel = "TelaExcel";
//   n.mapa = "DBGrid2";
//   n.fecha = "Fecha";
//   TelaExcel = new app::planilha::PainelPlanilha(this, n, {mapa(), campos(), QStringLiteral("Campos do pedido")});
//   ExtornarPedidos = TelaExcel->campos().check("ExtornarPedidos", ...);
//   QHBoxLayout* botoes = TelaExcel->botoes();
//   Processa = TelaExcel->botao(botoes, "SpeedButtonCancela", QStringLiteral("PROCESSA"));
//   TelaExcel->termina();
class PainelPlanilha : public ui::Panel {
 public:
  struct Nomes {
    const char* painel = "PainelPlanilha";
    const char* titulo = "Titulo";
    const char* mapa = "DBGrid1";
    const char* fecha = "SpeedButton1";
    const char* rotuloInicio = "Label2";
    const char* dica = nullptr;  // a tip under the sheet ("USE O <TAB> ..."); none without a name
  };
  struct Declaracao {
    planilha::Mapa mapa;
    QStringList campos;  // labels of fields 1 to N
    QString tituloCampos;
    bool descricaoEditavel = false;
  };
  PainelPlanilha(Form* form, const Nomes& nomes, Declaracao mapa, QWidget* parent = nullptr);

  QLabel* Titulo;
  QTableView* Grade;  // the map
  QWidget* MostraPlanilha;
  QTableView* StringGrid1;
  QPushButton* Fecha;
  QLabel* Dica = nullptr;
  QLabel* RotuloInicio;
  QLineEdit* Inicio;

  // The window's own controls go on here, below Inicio (beside it after
  // beside()); then the row of buttons, and termina().
  FormBuilder& campos() { return m_campos; }
  QHBoxLayout* botoes() { return m_campos.buttonRow(); }
  QPushButton* botao(QHBoxLayout* linha, const char* nome, const QString& texto);
  void termina() { m_campos.finish(); }

  const planilha::Mapa& mapa() const { return m_mapa.mapa; }
  // Another map (a manufacturer's); shown by the next montaParametros.
  void trocaMapa(const planilha::Mapa& mapa);
  // One map row per field, then the grid read again; false (said) when the
  // database refuses.
  bool montaParametros();
  // "Limpa dados": the map's rows deleted, made again without columns when
  // remonta (else the grid stays empty); false (said) when refused.
  bool limpaMapa(bool remonta);
  // Loads the first sheet of a workbook into the sheet grid, the file asked
  // for when none is given; false without a file or when it cannot be read
  // (said): the grid keeps what it had.
  bool carregaPlanilha(const QString& arquivo = QString());
  // The window's "CANCELA", which then stops a long read (the one control
  // that takes clicks while it reads); whether the last read was stopped so.
  void setCancela(QAbstractButton* cancela) { m_cancela = cancela; }
  bool leituraCancelada() const { return m_cancelada; }
  // Whether the last carregaPlanilha had a file (its dialog was not
  // cancelled).
  bool arquivoEscolhido() const { return m_escolhido; }
  const excel::Folha& folha() const;
  // The sheet beside the map, and hidden again.
  void mostraFolha();
  void fechaFolha();

 private:
  Form* m_form;
  Declaracao m_mapa;
  ModeloMapa* m_modeloMapa;
  excel::ModeloFolha* m_modeloFolha;
  FormBuilder m_campos;
  QAbstractButton* m_cancela = nullptr;
  bool m_cancelada = false;
  bool m_escolhido = false;
};

}  // namespace app::planilha
