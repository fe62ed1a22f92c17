#pragma once
#include <QString>
#include <optional>

// Opening the product lookup to pick a product, as the entry windows,
// registries and reports do.
namespace registry::productlookup {

// The lookup's opener fields (see TRepForDet033).
struct AberturaConsulta {
  int FilRepTra = 0;
  int FilClaTra = 0;
  QString FilColTra;
  QString FilProTra;
  int CodLinhaS = 0, CodClasseS = 0, SeqUsuarioS = 0;
  int NumLer = 0;
  int Ret = 0;
};

struct ProdutoEscolhido {
  int codLinha = 0;
  int codClasse = 0;
  int seqUsuario = 0;
  QString codDaFabrica;
  QString descricao;
  int ativado = 0;
};

// Opens 033 modally; nullopt when no product was chosen (the opener words
// that itself, e.g. "Produto não selecionado").
std::optional<ProdutoEscolhido> consultaProduto(const AberturaConsulta& abertura);

}  // namespace registry::productlookup
