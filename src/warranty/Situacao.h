#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "data/DataModule.h"
#include "data/Records.h"

// A claim's situation (SITGAR, one row per claim): settled or not, a
// description and the date it took effect. Widget-free.
namespace warranty {

enum SituacaoGarantia { Atendida = 0, NaoAtendida = 1 };

struct Situacao {
  int situacao = Atendida;
  QString descricao;
  QDate data;
};

// nullopt: the claim has no row yet. linha, when given, gets the row as
// read. Throws db::Error.
std::optional<Situacao> leSituacao(data::DataModule& dm, int pedido, data::Row* linha = nullptr);

// The situation as a panel loaded it: the row as read, and what its fields
// showed then.
struct SituacaoLida {
  data::Row linha;
  Situacao naTela;
};
// Saves the situation: into the row the panel loaded (lida) what its user
// changed since, never its copy over another workstation's save
// (ChangedMeanwhile, Gone: nothing written); with none loaded, the row is
// added (or, added meanwhile elsewhere, compared with nothing). The
// description is kept to its 80 characters; an invalid date ("Data
// Inválida") or a claim not stored ("Garantia não existe") is refused with
// documents::Error and nothing is written.
data::SaveOutcome gravaSituacao(data::DataModule& dm, int pedido, const Situacao& s,
                                const std::optional<SituacaoLida>& lida = std::nullopt);
inline const QString kSituacaoAlterada = QStringLiteral("OUTRO USUÁRIO ALTEROU ESTA SITUAÇÃO - ELA FOI RECARREGADA");
inline const QString kSituacaoExcluida = QStringLiteral("OUTRO USUÁRIO EXCLUIU ESTA SITUAÇÃO - NADA FOI GRAVADO");
// "Desfazer": false when there was no row.
bool desfazSituacao(data::DataModule& dm, int pedido);

}  // namespace warranty
