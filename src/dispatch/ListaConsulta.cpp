#include "dispatch/ListaConsulta.h"

#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"

namespace dispatch {

tracking::GradePedidos* novaListaConsulta(QWidget* parent) {
  auto* lista = new tracking::GradePedidos(parent, "DBGrid1",
                                           {{"SEL", QStringLiteral("SEL")},
                                            {"PEDIDO", QStringLiteral("PEDIDO *")},
                                            {"PEDIDOVENDEDOR", QStringLiteral("Ped.Vend. *")},
                                            {"DataPedido", QStringLiteral("DATA PEDIDO")},
                                            {"CLIENTE", QStringLiteral("CLIENTE *")},
                                            {"REPRESENTADA", QStringLiteral("REPRESENTADA *")},
                                            {"NomVen", QStringLiteral("NOME VEN.")},
                                            {"DataEntrega", QStringLiteral("DATA ENTREGA")},
                                            {"ValorPedido", QStringLiteral("VALOR PEDIDO")},
                                            {"DesMul", QStringLiteral("DESMUL")},
                                            {"CondicaoPagamento", QStringLiteral("COND.PGTO")}});
  lista->setTitulo(3, QStringLiteral("DATA PEDIDO"), true);
  return lista;
}

bool mostraConsulta(tracking::GradePedidos& lista, const reports::Filtros& f) {
  lista.limpa();
  const auto filtro = tracking::filtroDe(f);
  if (!filtro) return false;
  try {
    lista.mostra(tracking::consultaPedidos(data::DMTab(), *filtro));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  return true;
}

void mostraPedidoDigitado(tracking::GradePedidos& lista, const QString& texto) {
  lista.limpa();
  try {
    if (const auto l = tracking::pedidoUnico(data::DMTab(), texto)) lista.mostra({*l});
  } catch (const db::Error&) {
    // a failing read leaves the list empty
  }
}

}  // namespace dispatch
