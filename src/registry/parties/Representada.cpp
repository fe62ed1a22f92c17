/*
 * Moves manufacturers between the form's value map and the REPRES table. valores() turns a map
 * into column values, which the insert and update functions share; carrega() goes the other way.
 * grava() chooses between inserting, overwriting and saving only the changes, and stores the
 * option boxes in the same transaction.
 */
#include "registry/parties/Representada.h"

#include <QDir>

#include "data/Consultas.h"
#include "data/DataModule.h"
#include "platform/core/Text.h"
#include "platform/paths/Paths.h"
#include "registry/parties/ParEmp.h"

namespace registry::representada {

namespace {

const char kTabela[] = "REPRES";
const QString kFigura = QStringLiteral("FIGURA");

// Column names match in any letter case. A missing one gives an invalid value, which valores() can
// tell from a 0.
QVariant valor(const QVariantMap& valores, const QString& coluna) {
  for (auto it = valores.cbegin(); it != valores.cend(); ++it)
    if (it.key().compare(coluna, Qt::CaseInsensitive) == 0) return it.value();
  return {};
}

}  // namespace

const QStringList& layouts() {
  static const QStringList l{
      QStringLiteral("Com grade tamanhos e cores"),
      QStringLiteral("3 Colunas (só código e quantidade"),
      QStringLiteral("Produtos sem cores, sem tamanhos (completo)"),
      QStringLiteral("Com grade tamanhos e cores na horizontal"),
      QStringLiteral("Com IPI sem ST"),
      QStringLiteral("Sem desconto multiplo no corpo"),
      QStringLiteral("Simples"),
      QStringLiteral("Oculta Descontos"),
      QStringLiteral("Simples Oculta Desconto"),
      QStringLiteral("Com grade taman. e cores com imagem 10 col.sem IPI sem ST"),
      QStringLiteral("Com grade taman. e cores 10 Col. sem desc.sem ipi"),
      QStringLiteral("Com grade taman. e cores 8 Colunas"),
      QStringLiteral("Padrão calçados com 8 col"),
      QStringLiteral("Produtos sem cores, sem tamanhos (completo - horizontal)"),
      QStringLiteral("Na horizontal com imagem"),
      QStringLiteral("Com grade taman. 12 COL SEM IMPOSTOS"),
      QStringLiteral("Com grade taman. 13 COL. com imag. (completo - horizontal)"),
      QStringLiteral("Com grade taman. 15 COL. com imag. (simples - sem imposto)"),
      QStringLiteral("Por classe completo (somando os totais das classes)"),
      QStringLiteral("Com IPI sem ST com imagem"),
      QStringLiteral("Com grade taman. 15 COL.  (simples - sem imposto)"),
  };
  return l;
}

// Walks the table definition, not the map, so a column the map lacks is still written, as an empty
// text, N or 0. Callers therefore pass the whole record.
data::Values valores(const QVariantMap& valores, bool comFigura, bool novo) {
  data::Values out;
  for (const data::ColumnDef& c : data::tableDef(QString::fromLatin1(kTabela)).columns) {
    const QVariant v = valor(valores, c.name);
    if (c.name == kFigura) {
      const QByteArray figura = v.toByteArray();
      // With comFigura the logo is written, or set to null when empty. Without it a new record
      // gets null, while an update leaves the column out and so keeps the stored logo.
      if (comFigura && !figura.isEmpty()) out.set(c.name, figura);
      else if (comFigura || novo) out.setNull(c.name);
    } else if (c.isBlob()) {
      out.set(c.name, core::toStored(v.toString()));
    } else if (c.isText()) {
      QString t = v.toString();
      if (c.name == QLatin1String("REFERENCIABANCARIA")) {
        t = QStringLiteral(" ");
      } else if (c.length == 1) {  // 'S' or 'N'
        // " S " becomes "S" and an empty value "N".
        t = t.trimmed().left(1);
        if (t.isEmpty()) t = QStringLiteral("N");
      } else {
        t = core::toStored(t);
      }
      out.set(c.name, t);
    } else if (c.isWhole()) {
      int n = v.toInt();
      if (c.name == QLatin1String("QTDFRA") || c.name == QLatin1String("LANREF")) n = 0;
      else if (c.name == QLatin1String("PRIORIDADE") && !v.isValid()) n = SemEscolha;
      out.set(c.name, n);
    } else {
      out.set(c.name, v.toDouble());
    }
  }
  return out;
}

// Keeps the code given in the map, unlike inclui(), which draws the next one.
void insere(db::Connection& trans, const QVariantMap& v, bool comFigura) {
  data::Records(trans).insert(kTabela, valores(v, comFigura, true));
}

int inclui(db::Connection& trans, const QVariantMap& v, bool comFigura) {
  data::Values novos = valores(v, comFigura, true);
  // The key comes from insertNextKey(), so the one in the map must not go along.
  novos.remove("CODIGO");
  return data::Records(trans).insertNextKey(kTabela, "CODIGO", novos);
}

// Overwrites the columns whether or not they changed; the code only selects the row.
void altera(db::Connection& trans, const QVariantMap& v, bool comFigura) {
  data::Values mudados = valores(v, comFigura, false);
  const QVariant codigo = mudados.value("CODIGO");
  mudados.remove("CODIGO");
  data::Records(trans).update(kTabela, data::Where::eq("CODIGO", codigo), mudados);
}

// Gives nullopt when the code does not exist. Text columns stay in their stored form, and texto()
// converts them for display.
std::optional<QVariantMap> carrega(db::Connection& trans, int codigo) {
  const auto row = data::consulta::representada(trans, codigo);
  if (!row) return std::nullopt;
  QVariantMap out;
  for (const data::ColumnDef& c : data::tableDef(QString::fromLatin1(kTabela)).columns) {
    if (c.name == kFigura) out.insert(c.name, row->toBlob(c.name));
    else if (c.isBlob()) out.insert(c.name, row->toText(c.name));
    else out.insert(c.name, row->raw(c.name).value_or(QVariant()));
  }
  return out;
}

QString texto(const QVariantMap& row, const char* coluna) {
  return core::fromStored(valor(row, QString::fromLatin1(coluna)).toString());
}

// Returns the code saved, kAlteradaEmOutraEstacao when another station changed the record since it
// was loaded, or 0 when it is gone. Code 0 in the map means a new manufacturer, and without
// carregada an existing one is overwritten.
int grava(data::DataModule& dm, const QVariantMap& v, bool comFigura, bool dataFaturamento,
          const QList<int>& ticados, const Carregada* carregada) {
  db::Connection& trans = dm.trans();
  // A conflict can run the whole block again, so the code is read from the map inside it and no
  // try inherits a key drawn by an earlier one.
  return data::againOnConflict([&] {
    data::Work w(dm, {data::DbKind::Trans});
    int codigo = valor(v, QStringLiteral("CODIGO")).toInt();
    if (codigo == 0) {
      codigo = inclui(trans, v, comFigura);
    } else if (!carregada) {
      altera(trans, v, comFigura);
    } else {
      data::Values mudados = valores(v, comFigura, false);
      mudados.remove("CODIGO");
      switch (data::Records(trans).saveChanges(kTabela, data::Where::eq("CODIGO", codigo), carregada->representada,
                                               mudados)) {
        case data::SaveOutcome::Saved: break;
        // Returning here skips the commit and leaves the option boxes untouched.
        case data::SaveOutcome::ChangedMeanwhile: return kAlteradaEmOutraEstacao;
        case data::SaveOutcome::Gone: return 0;
      }
    }
    // Comes after the insert because the boxes need the final code, and before the commit so that
    // both are saved or neither.
    paremp::gravaCaixas(trans, codigo, dataFaturamento, ticados, carregada ? &carregada->parEmp : nullptr);
    w.commit();
    return codigo;
  });
}

// No folder given counts as success, as does one that already exists; false means it could not be
// created.
bool criaPastaPdf(const QString& dirEmail) {
  const QString pasta = paths::storedFolder(dirEmail);
  return pasta.isEmpty() || QDir().mkpath(pasta);
}

// Raises the stored number and returns the new one: 41 becomes 42. It does not commit, so the
// number holds only if the caller's transaction does.
int avancaPedSeq(db::Connection& trans, int codigo) {
  data::Records r(trans);
  const auto row = r.read(kTabela, data::Where::eq("CODIGO", codigo));
  if (!row) throw db::Error(QStringLiteral("Representada inexistente: ") + QString::number(codigo));
  const int seq = row->toInt("PEDSEQ") + 1;
  r.update(kTabela, data::Where::eq("CODIGO", codigo), {{"PEDSEQ", seq}});
  return seq;
}

}  // namespace registry::representada
