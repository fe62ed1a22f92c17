#include "tools/JanelaCopia.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QWidget>
#include <optional>

#include "data/DataModule.h"
#include "platform/paths/Paths.h"
#include "platform/shell/Shell.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"
#include "data/Copia.h"

namespace tools {

namespace copia = data::copia;

using data::DbKind;

namespace {

// The folder dialogs open on the user's own folder.
QString raiz() { return paths::homeFolder(); }

struct Ambiente {
  copia::Bancos bancos;
  QString senha;
};

std::optional<Ambiente> ambiente() {
  QString erro;
  const auto arq = data::readArqDir(QDir::currentPath(), &erro);
  if (!arq) {
    ui::Dialogs::mensagem(erro);
    return std::nullopt;
  }
  auto* dm = data::DataModule::instance();
  return Ambiente{copia::bancosDe(*arq), dm ? dm->password() : shell::Settings::databasePassword()};
}

// What the ending of the writes cut between their phases came to, and
// whether its log could be kept, as the start tells them.
void dizRecuperacao(const db::LimboRecovery& encerradas, const QString& antes) {
  if (const QString aviso = data::avisoDeRecuperacao(encerradas, antes); !aviso.isEmpty())
    ui::Dialogs::messageBox(aviso, encerradas.left > 0 ? ui::Icon::Warning : ui::Icon::Information);
  if (const QString naoGravado = data::registroNaoGravado(); !naoGravado.isEmpty())
    ui::Dialogs::messageBox(naoGravado, ui::Icon::Warning);
}

QString perguntaDaRestauracao(const copia::Restauracao& r) {
  return QStringLiteral("RESTAURAR A CÓPIA DE SEGURANÇA DE %1 ÀS %2? OS BANCOS DE DADOS EM USO (PRINCIPAL, LOCAL E DE "
                        "TRANSFERÊNCIA) SERÃO SUBSTITUÍDOS PELOS DA CÓPIA, E O QUE FOI GRAVADO DEPOIS DESSE MOMENTO "
                        "DEIXA DE VALER (OS BANCOS DE AGORA FICAM GUARDADOS COM O FIM .anterior). DEPOIS O SISTEMA "
                        "SERÁ FECHADO.")
      .arg(r.momento.toString(QStringLiteral("dd/MM/yyyy")), r.momento.toString(QStringLiteral("HH:mm")));
}

}  // namespace

FimDaCopia executaCopia(QWidget* progresso, const std::function<void()>& antesDaCopia) {
  const QString escolhida = ui::Dialogs::directory(QStringLiteral("SELECIONE UMA PASTA"), raiz());
  if (escolhida.isEmpty()) return FimDaCopia::Desistiu;
  const auto amb = ambiente();
  if (!amb) return FimDaCopia::Falhou;
  const QString nome = copia::carimbo(copia::agora());
  if (antesDaCopia) antesDaCopia();
  QDir(escolhida).mkdir(nome);  // the last level only
  const QString pasta = QDir(escolhida).filePath(nome);
  if (!QFileInfo(pasta).isDir()) {
    ui::Dialogs::mensagem(QStringLiteral("PASTA NÃO FOI CRIADA - COPIA NÃO REALIZADA"));
    return FimDaCopia::PastaNaoCriada;
  }
  QVector<copia::Item> itens;
  QSet<DbKind> substituidos;
  for (DbKind k : {DbKind::Trans, DbKind::Local, DbKind::Main}) {
    const QString destino = QDir(pasta).filePath(copia::nomeNaCopia(k));
    if (QFileInfo::exists(destino)) {
      if (ui::Dialogs::question(QStringLiteral("Foi encontrado um arquivo com o mesmo nome, deseja substituir o arquivo?")) !=
          ui::Answer::Yes) {
        ui::Dialogs::messageBox(QStringLiteral("#Atenção# - Cópia não realizada."));
        continue;
      }
      substituidos << k;
    }
    itens.push_back({k, destino});
  }
  QVector<copia::Resultado> resultados;
  db::LimboRecovery encerradas;
  ui::runBusy(progresso, [&] {
    // what backups cut short left in the root's other folders goes too
    copia::removeCopiasCortadas(escolhida);
    resultados = copia::copiaBancos(amb->bancos, itens, amb->senha, {}, &encerradas);
  });
  // the copy holds what was decided for them: the user is told, as at a start
  dizRecuperacao(encerradas, QStringLiteral("ANTES DA CÓPIA: UM PROGRAMA FOI FECHADO"));
  QStringList falhas;
  for (const auto& r : resultados) {
    if (!r.ok())
      falhas << QStringLiteral("O ARQUIVO %1 NÃO FOI COPIADO: %2").arg(copia::nomeNaCopia(r.banco), r.erro);
    else if (substituidos.contains(r.banco))
      ui::Dialogs::messageBox(QStringLiteral("Arquivo substituído com sucesso."));
  }
  if (!falhas.isEmpty()) {
    ui::Dialogs::mensagem(falhas.join(QLatin1Char('\n')) + QStringLiteral("\nCÓPIA NÃO REALIZADA"));
    return FimDaCopia::Falhou;
  }
  if (auto* dm = data::DataModule::instance()) {
    try {
      copia::registraDataCopia(dm->main(), QDate::currentDate());
    } catch (const db::Error& e) {
      ui::Dialogs::mensagem(QStringLiteral("A CÓPIA FOI FEITA, MAS A DATA DA CÓPIA NÃO FOI REGISTRADA: ") + e.text());
    }
  }
  return FimDaCopia::Feita;
}

bool executaRestauracao(QWidget* progresso) {
  const QString pasta =
      ui::Dialogs::directory(QStringLiteral("SELECIONE A PASTA QUE FOI FEITO A CÓPIA DE SEGURANÇA"), raiz());
  if (pasta.isEmpty()) return false;
  const auto amb = ambiente();
  if (!amb) return false;
  copia::Restauracao plano;
  try {
    plano = copia::planejaRestauracao(pasta, amb->bancos);
  } catch (const copia::Falha& f) {
    ui::Dialogs::mensagem(f.texto());
    return false;
  }
  // what is written from that moment to now is what the user gives up
  // Enter, like Esc, keeps the databases: only a click on "Sim" replaces them
  if (ui::Dialogs::question(perguntaDaRestauracao(plano), ui::Buttons::YesNo, QString(), ui::Icon::Question,
                            ui::Answer::No) != ui::Answer::Yes)
    return false;
  try {
    ui::runBusy(progresso, [&] { copia::preparaRestauracao(plano, amb->senha); });
  } catch (const copia::Falha& f) {
    ui::Dialogs::mensagem(f.texto());
    return false;
  }
  // the program's own connections let go of the files while they are
  // replaced, and open again on what is there afterwards
  QVector<db::Connection*> conexoes;
  if (auto* dm = data::DataModule::instance()) {
    // the indexes' measuring holds connections of its own: over first
    dm->esperaSegundoPlano();
    conexoes = {&dm->main(), &dm->trans(), &dm->local()};
  }
  QVector<bool> abertas;
  for (db::Connection* c : conexoes) {
    abertas << c->isOpen();
    c->close();
  }
  auto reabre = [&] {
    for (int i = 0; i < conexoes.size(); ++i) {
      if (!abertas.at(i)) continue;
      try {
        conexoes.at(i)->open(conexoes.at(i)->database(), amb->senha);
      } catch (const db::Error& e) {
        ui::Dialogs::mensagem(e.text());
      }
    }
  };
  db::LimboRecovery encerradas;
  try {
    encerradas = copia::substituiBancos(plano, amb->senha);
  } catch (const copia::Falha& f) {
    reabre();
    ui::Dialogs::mensagem(f.texto());
    return false;
  }
  reabre();
  // decided in the files replaced (kept aside) and in those kept: told
  dizRecuperacao(encerradas, QStringLiteral("ANTES DA RESTAURAÇÃO: UM PROGRAMA FOI FECHADO"));
  // the way back, while the user still has the program in front of them
  QStringList guardados;
  for (const auto& a : plano.arquivos)
    if (QFileInfo::exists(a.anterior)) guardados << a.anterior;
  if (!guardados.isEmpty())
    ui::Dialogs::mensagem(
        QStringLiteral("OS BANCOS DE DADOS QUE ESTAVAM EM USO FORAM GUARDADOS COM O FIM .anterior:\n") +
        guardados.join(QLatin1Char('\n')) +
        QStringLiteral("\nPARA VOLTAR A ELES, COM O PROGRAMA FECHADO, RENOMEIE CADA UM TIRANDO O FIM .anterior (ELE "
                       "SUBSTITUI O ARQUIVO RESTAURADO). UMA PRÓXIMA RESTAURAÇÃO OS SUBSTITUI."));
  return true;
}

}  // namespace tools
