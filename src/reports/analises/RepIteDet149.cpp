/*
 * Declares window 149 and writes its workbook. The constructor hands declara() to the base window,
 * and the declaration carries the two working steps as functions: coleta turns the filters into a
 * question for clientesDaRepresentada, and planilha lays the resulting table out in cells. The
 * picked customers live in a ClientesEscolhidos object; completa copies them into the filters
 * under kClientes, where coleta reads them back.
 */
#include "reports/analises/RepIteDet149.h"

#include "reports/ClientesEscolhidos.h"
#include "reports/Saidas.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "platform/excel/NovaPlanilha.h"
#include "reports/analises/ClientesRepresentada.h"
#include "reports/analises/Comum.h"

using namespace reports;
using namespace reports::analises;

namespace {

const QString kEdit2 = QStringLiteral("Edit2");
// Key shared by completa, which stores the list, and the coleta function, which reads it; both
// must use the same text.
const QString kClientes = QStringLiteral("Clientes");

}  // namespace

void TRepForDet149::planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  p.texto(1, 1, QStringLiteral("Cliente por rerpesentada com todos os dados para o excel  - 149"));
  p.texto(2, 1, QStringLiteral("Repr.: ") + legenda(c, Filtro::Representada));
  p.texto(3, 1, c.periodo);
  for (int i = 0; i < t.colunas.size(); ++i) p.texto(4, i + 1, t.colunas[i].titulo);
  const int ultima = t.indice(QStringLiteral("DATULTCOM"));
  // Headings sit in row 4 and data starts in row 6, so row 5 stays blank; record 0, column 0 lands
  // in cell (6, 1).
  for (int r = 0; r < t.linhas.size(); ++r)
    for (int i = 0; i < t.colunas.size(); ++i) {
      if (std::holds_alternative<QDate>(t.linhas[r][i])) {
        // Dates go through celulaPlanilha instead of being written as text; the last purchase
        // column alone passes its own format.
        celulaPlanilha(p, 6 + r, i + 1, t.linhas[r][i], t.colunas[i],
                       {{}, i == ultima ? QStringLiteral("dd . MM . yyyy") : QString(), false, {}});
        continue;
      }
      // an empty column is an empty cell, never the end of the sheet; the
      // record's codes stay the texts they are
      const QString texto = t.texto(r, i);
      if (!texto.isEmpty()) p.texto(6 + r, i + 1, texto);
    }
}

Declaracao TRepForDet149::declara() {
  Declaracao d;
  d.numero = 149;
  d.titulo = QStringLiteral("Cliente (com todos os dados ) de uma representada para o excel - 149");
  d.tituloRelatorio = QStringLiteral("Cliente por rerpesentada com todos os dados para o excel  - 149");
  d.filtros = {{Filtro::Representada}};
  Opcao limite{kEdit2, QStringLiteral("Ignorar os clientes que não fazem pedidos há mais de (dias)"), {}, QStringLiteral("0")};
  limite.largura = 6;
  limite.nota = QStringLiteral(" Zero pega todos");
  d.opcoes = {limite};
  d.campos = [](app::FormBuilder& b) { ClientesEscolhidos::declara(b, {"DBGridSel", "LimpaSel"}); };
  d.colunas = colunasClientesRepresentada();
  d.coleta = [](const Filtros& f, Contexto& c) {
    PerguntaClientesRepresentada p;
    p.inicio = f.inicio;
    p.fim = f.fim;
    p.representada = f.codRep;
    for (const QVariant& v : f.opcao(kClientes).toList()) p.clientes << v.toInt();
    bool ok = false;
    // Text that is not a number, zero and negatives all end as 0, meaning no limit: " 30 " gives
    // 30, "abc" and "-5" give 0.
    const int dias = f.opcao(kEdit2).toString().trimmed().toInt(&ok);
    p.limiteDias = ok && dias > 0 ? dias : 0;
    return clientesDaRepresentada(c, p);
  };
  d.planilha = planilha;
  d.saidas = Grade;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("PROCESSA"), Excel}};
  d.mensagemExcel = QStringLiteral("PROCESSO EFETIVADO..");
  d.nomeArquivo = QStringLiteral("ClientesDaRepresentada");
  return d;
}

TRepForDet149::TRepForDet149(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  // Must come before the lines below, which copy its widgets into the public pointers; adiciona
  // and completa go through it too.
  m_escolhidos = ClientesEscolhidos::de(this);
  DBGridSel = m_escolhidos->grade();
  SelCli = m_escolhidos->SelCli;
  LimpaSel = m_escolhidos->Limpa;
  DelPos = m_escolhidos->DelPos;
}

bool TRepForDet149::adiciona(const QVariantMap& cliente) { return m_escolhidos->adiciona(cliente); }

void TRepForDet149::completa(Filtros& f) const { f.opcoes.insert(kClientes, m_escolhidos->lista()); }

REPPELM_REGISTER_WINDOW(149, TRepForDet149)
