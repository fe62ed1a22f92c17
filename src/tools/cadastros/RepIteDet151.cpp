/*
 * Sets up window 151 by giving the shared import form the contact map and labels, and creates a
 * new RegraContato at each criaRegra call, so known contacts and drawn codes do not carry over.
 */
#include "tools/cadastros/RepIteDet151.h"

#include "app/WindowRegistry.h"
#include "tools/cadastros/ImportaCadastros.h"

TRepForDet151::TRepForDet151(QWidget* parent)
    : ImportaPlanilhaForm(151, QStringLiteral("Importação de contatos usando o excel - 151"),
                          {tools::cadastros::mapaContato(), tools::cadastros::camposContato(),
                           QStringLiteral("Campos do Contatos"), QStringLiteral("CONTATOS")},
                          parent) {
  finishCreation();
}

std::unique_ptr<tools::importacao::Regra> TRepForDet151::criaRegra() {
  return std::make_unique<tools::cadastros::RegraContato>();
}

REPPELM_REGISTER_WINDOW(151, TRepForDet151)
