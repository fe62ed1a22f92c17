// The receiving side of a salesperson-installation update on the main
// window: the check at start and after a login, and the buttons of its two
// update panels.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

#include "app/RepFor001.h"
#include "app/RepFor001Paineis.h"
#include "data/DataModule.h"
#include "exchange/Atualizacao.h"
#include "exchange/Falha.h"
#include "platform/shell/Shell.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"

namespace exchange::atualizacao {

namespace {

const QString kAviso = QStringLiteral("OS DADOS DO SEU SISTEMA FORAM ATUALIZADOS PELO  APLICATIVO DA NUVEM");
const QString kNaoAtualizado = QStringLiteral("A ATUALIZAÇÃO NÃO FOI FEITA - ELA SERÁ OFERECIDA DE NOVO");
const QString kSemArquivo = QStringLiteral(
    "ARQUIVO PARA ESTE VENDEDOR NÃO FOI ENCONTRADO (SERÁ ATUALIZADO O BANCO DE TRANSFERENCIA (produtos, empresas, "
    "etc) - PEÇA PARA A CENTRAL REENVIAR ");

// What the check left for the panels.
QString g_senhaGeral;
bool g_importando = false;
// Whether the transfer database is the cloud's copy: a salesperson update
// over an old one is no update, and its stamp is not taken.
bool g_transferenciaDaNuvem = false;

std::optional<Pastas> pastasDaJanela(TRepFor001& w) {
  if (!w.arqDir()) return std::nullopt;
  return pastasDe(*w.arqDir());
}

void notifica() {
  if (!shell::notify(QStringLiteral("SISTEMA PELM"), kAviso)) ui::Dialogs::mensagem(kAviso);
}

// Before any update deletes orders of this computer never sent to the
// office, whichever road it takes: only "Sim" goes on (Não and Esc keep them).
bool aceitaEliminar(int pedidos) {
  return ui::Dialogs::question(
             QStringLiteral("HÁ %1 PEDIDO(S) DESTE COMPUTADOR NÃO ENVIADO(S) À CENTRAL QUE A ATUALIZAÇÃO VAI ELIMINAR - "
                            "ATUALIZA ASSIM MESMO?")
                 .arg(pedidos),
             ui::Buttons::YesNo, QString(), ui::Icon::Question, ui::Answer::No) == ui::Answer::Yes;
}

enum class Substituicao { Feita, Desistiu, Falhou };

// Replaces databases from the cloud; says why when the copies are not sound.
Substituicao substitui(const Pastas& p, const QVector<data::DbKind>& bancos) {
  try {
    return substituiDaNuvem(data::DMTab(), p, bancos, aceitaEliminar) ? Substituicao::Feita : Substituicao::Desistiu;
  } catch (const data::copia::Falha& f) {
    ui::Dialogs::mensagem(f.texto());
  } catch (const db::Error& e) {
    ui::Dialogs::mensagem(e.text());
  }
  return Substituicao::Falhou;
}

// The transfer database alone (no order lives there).
bool substituiTransferencia(const Pastas& p) {
  return substitui(p, {data::DbKind::Trans}) == Substituicao::Feita;
}

void tomaEFecha(TRepFor001& w, const Pastas& p) {
  try {
    tomaCarimbo(p);
    marcaPreposto(data::DMTab().local());
  } catch (const Falha& f) {
    ui::Dialogs::mensagem(f.text());
  } catch (const db::Error& e) {
    ui::Dialogs::mensagem(e.text());
  }
  w.paineis().fechaAtualizacao();
  w.OrdenaListaClientes();
}

void verifica(TRepFor001& w) {
  const auto p = pastasDaJanela(w);
  if (!p) return;
  const Verificacao v = verificaAtualizacao(*p, w.sessao().SouPreposto == 1);
  if (v.oferta == Oferta::Nada) return;
  g_senhaGeral = v.senhaGeral;
  g_transferenciaDaNuvem = substituiTransferencia(*p);
  if (v.oferta == Oferta::Geral) {
    w.paineis().MostraPainelAtualizacaoGeral();
    return;
  }
  if (v.mesmoDia) w.AtuVen = 1;
  if (g_transferenciaDaNuvem) notifica();
  w.paineis().MostraListaVendedores();
}

void atualizaGeral(TRepFor001& w) {
  auto& pn = w.paineis();
  if (!senhaGeralConfere(g_senhaGeral, pn.Edit2->text())) {
    ui::Dialogs::mensagem(
        QStringLiteral("SENHA DO ACESSO GERAL INCORRETA - ESTA SENHA É DIFINIDA NO CADASTRO REPRESENTANTE"));
    pn.Edit2->setFocus();
    return;
  }
  const auto p = pastasDaJanela(w);
  if (!p) return;
  switch (substitui(*p, {data::DbKind::Trans, data::DbKind::Main, data::DbKind::Local})) {
    case Substituicao::Feita:
      break;
    case Substituicao::Desistiu:  // nothing changed: the panel stays, the offer too
      return;
    case Substituicao::Falhou:
      ui::Dialogs::mensagem(kNaoAtualizado);
      return;
  }
  notifica();
  tomaEFecha(w, *p);
}

void comoPreposto(TRepFor001& w) {
  const auto p = pastasDaJanela(w);
  if (!p) return;
  g_transferenciaDaNuvem = substituiTransferencia(*p);
  if (g_transferenciaDaNuvem) notifica();
  w.paineis().TelaConGer->hide();
  w.paineis().MostraListaVendedores();
}

// CANCELAR of either panel: the stamp taken only when asked (no more
// notice of this update); the salesperson panel's also takes the cloud's
// transfer database, as the start would have. Back on firm 1 with its
// settings, as after the start.
void cancela(TRepFor001& w, QCheckBox* semMaisAviso, bool copiaTransferencia) {
  const auto p = pastasDaJanela(w);
  if (p && semMaisAviso->isChecked()) {
    try {
      tomaCarimbo(*p);
    } catch (const Falha& f) {
      ui::Dialogs::mensagem(f.text());
    }
  }
  if (p && copiaTransferencia) g_transferenciaDaNuvem = substituiTransferencia(*p);
  w.paineis().fechaAtualizacao();
  w.sessao().CodUS = 1;
  w.carregaPar();
}

void atualizaVendedor(TRepFor001& w) {
  if (g_importando) return;
  auto& pn = w.paineis();
  const auto p = pastasDaJanela(w);
  if (!p) return;
  const int vendedor = pn.GridCon->hasCurrent() ? pn.GridCon->currentRecord().value(QStringLiteral("CODIGO")).toInt() : 0;
  try {
    if (!senhaVendedorConfere(data::DMTab().trans(), vendedor, pn.PassTxt->text())) {
      ui::Dialogs::mensagem(
          QStringLiteral("SENHA DO VENDEDOR INCORRETA - ESTA SENHA É DIFINIDA NO CADASTRO DE VENDEDOR"));
      pn.PassTxt->setFocus();
      return;
    }
    // the copy that failed at start is tried again: it may have arrived since
    if (!g_transferenciaDaNuvem && !(g_transferenciaDaNuvem = substituiTransferencia(*p))) {
      ui::Dialogs::mensagem(kNaoAtualizado);
      return;
    }
    const QString arquivo = remoto::arquivoDeDados(p->nuvem, vendedor);
    if (const int n = remoto::pedidosNaoEnviadosEliminados(data::DMTab().main(), arquivo, vendedor);
        n > 0 && !aceitaEliminar(n))
      return;
    remoto::Importacao res;
    QString erro;
    const QString senha = data::DMTab().password();
    const data::ArqDir arq = *w.arqDir();
    g_importando = true;
    ui::runBusy(pn.TelaCon, [&] {
      try {
        data::DataModule proprio;
        proprio.connect(arq, senha);
        res = remoto::importaArquivo(proprio, arquivo, vendedor);
      } catch (const db::Error& e) {
        erro = e.text();
      }
    });
    g_importando = false;
    if (erro.isEmpty()) erro = res.erro;
    if (!erro.isEmpty()) {
      ui::Dialogs::mensagem(erro);
      return;
    }
    if (!res.achou) ui::Dialogs::messageBox(kSemArquivo);
    ui::Dialogs::mensagem(remoto::fimDaImportacao(res));
    tomaEFecha(w, *p);
  } catch (const db::Error& e) {
    g_importando = false;
    ui::Dialogs::mensagem(e.text());
  }
}

const bool kInstalado = [] {
  auto& h = TRepFor001::hooks();
  h.salespersonUpdateCheck = verifica;
  h.botoesAtualizacao[QStringLiteral("SpeedButton3")] = atualizaGeral;
  h.botoesAtualizacao[QStringLiteral("SpeedButton2")] = comoPreposto;
  h.botoesAtualizacao[QStringLiteral("SpeedButton4")] = [](TRepFor001& w) { cancela(w, w.paineis().ApreAvi, false); };
  h.botoesAtualizacao[QStringLiteral("SpeedButton16")] = atualizaVendedor;
  h.botoesAtualizacao[QStringLiteral("SpeedButton17")] = [](TRepFor001& w) {
    cancela(w, w.paineis().ApreAviVen, true);
  };
  return true;
}();

}  // namespace

}  // namespace exchange::atualizacao
