#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "platform/report/Report.h"
#include "printing/Modelo.h"
#include "printing/Perfil.h"

// The layout catalogue of a document kind: every layout number with its
// one or two address variants, each a model of one of the families, built
// from the kind's profile (the same models for every kind; the profile
// brings the captions, file names and the layouts of its own). A layout
// number (and variant) with no model is the catalogue's error,
// "Layout de relatório N/V não existe.", never an empty page.
namespace printing {

class Catalogo {
 public:
  explicit Catalogo(const Perfil& perfil);
  Catalogo(const Catalogo&) = delete;
  Catalogo& operator=(const Catalogo&) = delete;
  const Perfil& perfil() const { return m_perfil; }
  const QVector<Modelo>& modelos() const { return m_modelos; }

  // The model of a layout and address variant; nullptr when there is none.
  const Modelo* modelo(int layout, int variante) const;
  // The variant a layout prints for an address variant: a layout with one
  // report serves every variant; one with a report per variant only 0 and 1.
  int variante(int layout, int varianteEndereco) const;
  // A fresh report of the layout, or nullptr with the catalogue's error.
  std::unique_ptr<report::Report> cria(int layout, int variante, QString* erro = nullptr) const;

 private:
  const Perfil& m_perfil;
  QVector<Modelo> m_modelos;
  report::Catalogue m_relatorios;
};

// The catalogue of a kind (one per program); nullptr for a kind without a
// profile, whose documents are not printed yet.
const Catalogo* catalogo(documents::Kind kind);
// The same with layout 9 in separate addresses as the plain item list
// (report 19) under the manufacturer's order number over the document's.
const Catalogo* catalogoLista9(documents::Kind kind);
// The order's: layouts 0 to 20 and 200 (the order cycle's invoice print).
const Catalogo& catalogoPedido();

// The names the entry windows list the layouts 0 to 20 under (TipRel).
QStringList nomesLayouts();

}  // namespace printing
