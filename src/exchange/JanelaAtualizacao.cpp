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
// Whether the transfer database is this update's copy: taken once, by the
// first road the user takes (a salesperson update over an old one is no
// update, and its stamp is not taken).
bool g_transferenciaDaNuvem = false;

std::optional<Pastas> pastasDaJanela(TRepFor001& w) {
  if (!w.arqDir()) return std::nullopt;
  return pastasDe(*w.arqDir());
}

void notifica() {
  if (!shell::notify(QStringLiteral("SISTEMA PELM"), kAviso)) ui::Dialogs::mensagem(kAviso);
}

// Before an update goes over documents or customers of this computer
// stored before the origin was kept, which the office's data do not bring
// back as they are (they may have been typed here): only "Sim" goes on (Não
// and Esc keep everything as it is).
bool aceitaEliminar(const proprios::Contagem& semOrigem) {
  return ui::Dialogs::question(proprios::perguntaSemOrigem(semOrigem), ui::Buttons::YesNo, QString(),
                               ui::Icon::Question, ui::Answer::No) == ui::Answer::Yes;
}

// What the office took of this computer's numbers and codes, once the
// update is done.
void dizLevados(const proprios::Levados& l) {
  if (!l.vazio()) ui::Dialogs::messageBox(l.texto());
}

enum class Substituicao { Feita, Desistiu, Recusada, Falhou };

// Replaces databases from the cloud, after the user's answer: the copies
// prepared off the windows' thread under the busy strip of the panel (what
// is typed meanwhile is not taken), this computer's own documents carried
// into them, the question asked when documents stored before the origin
// was kept would go (with extra, the orders the salesperson's file would
// take away), and only then the swap. Says why when the copies are not
// sound; confere, given, is asked of the prepared copies first (Recusada).
// Desistiu, Recusada and Falhou change nothing.
Substituicao substitui(QWidget* painel, const Pastas& p, const QVector<data::DbKind>& bancos,
                       proprios::Levados* levados = nullptr, const std::function<proprios::Contagem()>& extra = {},
                       const std::function<bool(const Preparo&)>& confere = {}) {
  std::optional<Preparo> preparo;
  QString erro;
  const QString senha = data::DMTab().password();
  ui::runBusy(painel, [&] {
    try {
      preparo = preparaDaNuvem(p, bancos, senha);
    } catch (const data::copia::Falha& f) {
      erro = f.texto();
    } catch (const db::Error& e) {
      erro = e.text();
    }
  });
  if (!preparo) {
    ui::Dialogs::mensagem(erro);
    return Substituicao::Falhou;
  }
  proprios::Contagem semOrigem = preparo->semOrigem;
  try {
    if (confere && !confere(*preparo)) {
      desisteDaNuvem(*preparo);
      return Substituicao::Recusada;
    }
    if (extra) semOrigem.junta(extra());
  } catch (const db::Error& e) {
    desisteDaNuvem(*preparo);
    ui::Dialogs::mensagem(e.text());
    return Substituicao::Falhou;
  }
  if (!semOrigem.isEmpty() && !aceitaEliminar(semOrigem)) {
    desisteDaNuvem(*preparo);
    return Substituicao::Desistiu;
  }
  try {
    trocaDaNuvem(data::DMTab(), *preparo);
  } catch (const data::copia::Falha& f) {
    ui::Dialogs::mensagem(f.texto());
    return Substituicao::Falhou;
  } catch (const db::Error& e) {
    ui::Dialogs::mensagem(e.text());
    return Substituicao::Falhou;
  }
  if (levados) levados->junta(preparo->levados);
  else dizLevados(preparo->levados);
  return Substituicao::Feita;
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

// Only offers: nothing of this computer is replaced before the user
// answers on the panel.
void verifica(TRepFor001& w) {
  const auto p = pastasDaJanela(w);
  if (!p) return;
  const Verificacao v = verificaAtualizacao(*p, w.sessao().SouPreposto == 1);
  if (v.oferta == Oferta::Nada) return;
  g_senhaGeral = v.senhaGeral;
  g_transferenciaDaNuvem = false;
  if (v.oferta == Oferta::Geral) {
    w.paineis().MostraPainelAtualizacaoGeral();
    return;
  }
  if (v.mesmoDia) w.AtuVen = 1;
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
  proprios::Levados levados;
  switch (substitui(pn.TelaConGer, *p, {data::DbKind::Trans, data::DbKind::Main, data::DbKind::Local}, &levados)) {
    case Substituicao::Feita:
      break;
    case Substituicao::Desistiu:  // nothing changed: the panel stays, the offer too
    case Substituicao::Recusada:
      return;
    case Substituicao::Falhou:
      ui::Dialogs::mensagem(kNaoAtualizado);
      return;
  }
  g_transferenciaDaNuvem = true;
  notifica();
  dizLevados(levados);
  tomaEFecha(w, *p);
}

void comoPreposto(TRepFor001& w) {
  const auto p = pastasDaJanela(w);
  if (!p) return;
  // a copy that fails is taken at ATUALIZAR VENDEDOR
  proprios::Levados levados;
  switch (substitui(w.paineis().TelaConGer, *p, {data::DbKind::Trans}, &levados)) {
    case Substituicao::Feita:
      g_transferenciaDaNuvem = true;
      notifica();
      dizLevados(levados);
      break;
    case Substituicao::Desistiu:
    case Substituicao::Recusada:
      return;
    case Substituicao::Falhou:
      break;
  }
  w.paineis().TelaConGer->hide();
  w.paineis().MostraListaVendedores();
}

// CANCELAR of either panel changes no database: the stamp taken only when
// asked (no more notice of this update). Back on firm 1 with its
// settings, as after the start.
void cancela(TRepFor001& w, QCheckBox* semMaisAviso) {
  const auto p = pastasDaJanela(w);
  if (p && semMaisAviso->isChecked()) {
    try {
      tomaCarimbo(*p);
    } catch (const Falha& f) {
      ui::Dialogs::mensagem(f.text());
    }
  }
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
  auto senhaErrada = [&] {
    ui::Dialogs::mensagem(QStringLiteral("SENHA DO VENDEDOR INCORRETA - ESTA SENHA É DIFINIDA NO CADASTRO DE VENDEDOR"));
    pn.PassTxt->setFocus();
  };
  // the password is the one the office's transfer database of this update
  // holds: its copy's, before it replaces this computer's
  auto confere = [&](const Preparo& pr) {
    for (const auto& a : pr.restauracao.arquivos)
      if (a.banco == data::DbKind::Trans) {
        db::Connection copia(QStringLiteral("AtualizacaoSenha"));
        copia.open(a.preparado, data::DMTab().password());
        return senhaVendedorConfere(copia, vendedor, pn.PassTxt->text());
      }
    return false;
  };
  try {
    if (g_transferenciaDaNuvem && !senhaVendedorConfere(data::DMTab().trans(), vendedor, pn.PassTxt->text())) {
      senhaErrada();
      return;
    }
    const QString arquivo = remoto::arquivoDeDados(p->nuvem, vendedor);
    // what the file would take away, asked with what the transfer
    // database's copy would, before anything is replaced
    auto doArquivo = [&] {
      proprios::Contagem c;
      if (const int n = remoto::pedidosSemOrigemEliminados(data::DMTab().main(), arquivo, vendedor); n > 0)
        c[documents::Kind::Order] = n;
      c.clientes = remoto::clientesSemOrigemSubstituidos(data::DMTab(), arquivo);
      return c;
    };
    proprios::Levados levados;
    if (!g_transferenciaDaNuvem) {
      switch (substitui(pn.TelaCon, *p, {data::DbKind::Trans}, &levados, doArquivo, confere)) {
        case Substituicao::Feita:
          g_transferenciaDaNuvem = true;
          notifica();
          break;
        case Substituicao::Desistiu:
          return;
        case Substituicao::Recusada:
          senhaErrada();
          return;
        case Substituicao::Falhou:
          ui::Dialogs::mensagem(kNaoAtualizado);
          return;
      }
    } else if (const proprios::Contagem c = doArquivo(); !c.isEmpty() && !aceitaEliminar(c)) {
      return;
    }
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
    levados.junta(res.levados);
    if (!erro.isEmpty()) {
      dizLevados(levados);
      ui::Dialogs::mensagem(erro);
      return;
    }
    if (!res.achou) ui::Dialogs::messageBox(kSemArquivo);
    dizLevados(levados);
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
  h.botoesAtualizacao[QStringLiteral("SpeedButton4")] = [](TRepFor001& w) { cancela(w, w.paineis().ApreAvi); };
  h.botoesAtualizacao[QStringLiteral("SpeedButton16")] = atualizaVendedor;
  h.botoesAtualizacao[QStringLiteral("SpeedButton17")] = [](TRepFor001& w) { cancela(w, w.paineis().ApreAviVen); };
  return true;
}();

}  // namespace

}  // namespace exchange::atualizacao
