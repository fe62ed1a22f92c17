#pragma once
// What the backup tests share: an installation on a copy of the fixture, the
// routines' view of its databases and a folder for the copies.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/TestEnv.h"
#include "data/Copia.h"

namespace copia_teste {

namespace copia = data::copia;
using data::DbKind;

inline const QString kSenha = QStringLiteral("masterkey");

class Instalacao : public ::testing::Test {
 protected:
  copia::Bancos bancos() const { return copia::bancosDe(*data::readArqDir(inst.folder())); }
  QString vivo(DbKind k) const { return copia::arquivoLocal(bancos().de(k)); }
  QString dados() const { return inst.file(QStringLiteral("DadosFB")); }

  // The three databases copied by the routine into pasta.
  void copiaTudo(const QString& pasta) {
    QDir().mkpath(pasta);
    QVector<copia::Item> itens;
    for (DbKind k : {DbKind::Trans, DbKind::Local, DbKind::Main})
      itens.push_back({k, QDir(pasta).filePath(copia::nomeNaCopia(k))});
    for (const auto& r : copia::copiaBancos(bancos(), itens, kSenha)) ASSERT_TRUE(r.ok()) << r.erro.toStdString();
  }

  int contaClientes(db::Connection& c, int codigo) {
    return db::scalar(c, QStringLiteral("select count(*) from CLIENTE where CODIGO = %1").arg(codigo))->toInt();
  }
  void novoCliente(int codigo) {
    db::execute(principal, QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (%1, 'MARCADOR')").arg(codigo));
  }

  // What the user was told (the folder dialogs left out), joined by "|".
  QString ditos() const {
    QStringList t;
    for (const auto& r : dlg.records())
      if (r.kind != ui::Dialogs::Kind::Directory) t << r.text;
    return t.join(QLatin1Char('|'));
  }

  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  data::DataModule& dm = inst.dm();
  db::Connection& principal = dm.main();
  QTemporaryDir destino;
};

}  // namespace copia_teste
