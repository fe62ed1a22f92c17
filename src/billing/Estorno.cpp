#include "billing/Estorno.h"

#include "data/Records.h"
#include "tracking/Ciclo.h"

namespace billing::estorno {

using data::Where;

Resultado estornaPorData(data::DataModule& dm, int pedido, const QDate& faturamento, const QString& nf) {
  Resultado r;
  data::Records trans(dm.trans());
  Where w = Where::eq("PEDIDO", pedido).andEq("DATAFATURAMENTO", faturamento);
  const QString escolhida = nf.trimmed();
  if (!escolhida.isEmpty() && escolhida != QLatin1String("0")) w.andEq("NF", escolhida);
  const QVector<data::Row> notas = trans.list("NFPED", w);
  if (notas.size() != 1) {
    r.mensagem = (notas.isEmpty() ? kSemNota : kDuasNotas) + QString::number(pedido);
    return r;
  }
  r.nf = notas.first().toText("NF");
  r.estornado = tracking::ciclo::estornaNota(dm, pedido, notas.first().toInt("REP"), r.nf);
  if (!r.estornado) r.mensagem = kSemNota + QString::number(pedido);
  return r;
}

}  // namespace billing::estorno
