#pragma once
// A document of any kind written straight into its tables and opened in its
// window as the main window hands one over.
#include <QApplication>
#include <initializer_list>
#include <utility>

#include "../orders/Fixture.h"
#include "documents/DocumentTables.h"

namespace docfixture {

class DocumentoNaJanela : public pedidos::Base {
 protected:
  using Campos = std::initializer_list<std::pair<const char*, QVariant>>;
  // Document n of customer 1 at manufacturer 10 by salesperson 3, dated
  // today, with the columns given.
  void capa(const documents::DocumentKind& k, int n, Campos mais = {}) {
    documents::Row h;
    for (const auto& [col, v] : Campos{{"PEDIDO", n}, {"CODIGOCLIENTE", 1}, {"CODIGOFORNECEDOR", 10},
                                       {"CODIGOVENDEDOR", 3}, {"DATAPEDIDO", QDate::currentDate()}})
      h.insert(QString::fromLatin1(col), v);
    for (const auto& [col, v] : mais) h.insert(QString::fromLatin1(col), v);
    documents::insertHeader(documents::documentConnection(dm(), k), k, h);
  }
  // The window shown on document n, loaded, and taken as calculated.
  template <class Janela>
  void abreNoDocumento(Janela& j, int n) {
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    j.CodCli = 1;
    j.PedTra = n;
    j.show();
    QApplication::setActiveWindow(&j);
    pedidos::processa();
    j.SitPed = 0;
  }
};

}  // namespace docfixture
