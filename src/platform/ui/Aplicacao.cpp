#include "platform/ui/Aplicacao.h"

#include <exception>
#include <typeinfo>
#include <new>

#include "platform/ui/Dialogs.h"

namespace ui {

namespace {

bool g_avisando = false;

void avisa(const char* tipo, const char* texto, bool semMemoria) {
  qWarning("Erro inesperado (%s) tratado pelo laço de eventos: %s", tipo, texto);
  // an exception while the message itself is up is only logged
  if (g_avisando) return;
  g_avisando = true;
  try {
    Dialogs::messageBox(textoErroInesperado(semMemoria), Icon::Error);
  } catch (...) {
  }
  g_avisando = false;
}

}  // namespace

QString textoErroInesperado(bool semMemoria) {
  if (semMemoria)
    return QStringLiteral(
        "FALTOU MEMÓRIA PARA TERMINAR A OPERAÇÃO: ELA FOI INTERROMPIDA E O PROGRAMA CONTINUA. "
        "O QUE ESTAVA SENDO GRAVADO NÃO FOI GRAVADO. FECHE OUTRAS JANELAS OU PROGRAMAS E TENTE DE NOVO.");
  return QStringLiteral(
      "OCORREU UM ERRO INESPERADO: A OPERAÇÃO FOI INTERROMPIDA E O PROGRAMA CONTINUA. CONFIRA SE O QUE "
      "ESTAVA SENDO FEITO FOI GRAVADO E TENTE DE NOVO; SE O ERRO VOLTAR, CHAME O SUPORTE (OS DETALHES "
      "ESTÃO NO REGISTRO DO PROGRAMA).");
}

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacao::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc& e) {
    avisa("bad_alloc", e.what(), true);
  } catch (const std::exception& e) {
    avisa(typeid(e).name(), e.what(), false);
  } catch (...) {
    avisa("desconhecido", "", false);
  }
  return false;
}

}  // namespace ui
