#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "data/DataModule.h"

// A claim's situation (SITGAR, one row per claim): settled or not, a
// description and the date it took effect. Widget-free.
namespace warranty {

enum SituacaoGarantia { Atendida = 0, NaoAtendida = 1 };

struct Situacao {
  int situacao = Atendida;
  QString descricao;
  QDate data;
};

// nullopt: the claim has no row yet. Throws db::Error.
std::optional<Situacao> leSituacao(data::DataModule& dm, int pedido);
// The row written (updated, or inserted when missing). The description is
// kept to its 80 characters; an invalid date ("Data Inválida") or a claim
// not stored ("Garantia não existe") is refused with documents::Error and
// nothing is written.
void gravaSituacao(data::DataModule& dm, int pedido, const Situacao& s);
// "Desfazer": false when there was no row.
bool desfazSituacao(data::DataModule& dm, int pedido);

}  // namespace warranty
