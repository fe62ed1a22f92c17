#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVariantMap>
#include <ostream>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "registry/catalogue/Catalogo.h"
#include "support/TestEnv.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Rows the catalogue tests start from, written straight into the tables.
namespace catalogo_teste {

inline void exec(db::Connection& c, const QString& sql) { db::execute(c, sql); }

inline void representada(db::Connection& c, int codigo, const QString& nome, const QString& dirFig = QString()) {
  db::Query q(c, QStringLiteral("insert into REPRES (CODIGO, NOME, ESTADO, DIRFIG) values (:C, :N, 0, :D)"));
  q.bind(QStringLiteral("C"), codigo).bind(QStringLiteral("N"), nome).bind(QStringLiteral("D"), dirFig).exec();
}

// A size grid under a chosen number, its labels stored as the registry
// stores them (an empty one as ".").
inline void grade(db::Connection& c, int rep, int seq, const QStringList& rotulos) {
  data::Values v{{"CODIGOREP", rep}, {"SEQ", seq}};
  for (int i = 1; i <= 20; ++i) {
    const QString r = i <= rotulos.size() ? rotulos[i - 1] : QString();
    v.set(QStringLiteral("T%1").arg(i), r.isEmpty() ? QStringLiteral(".") : r);
  }
  data::Records(c).insert("REPTAM", v);
}

inline registry::catalogo::ChaveProduto produto(db::Connection& c, int rep, int cla, int seq, const QString& codigo,
                                                const QString& linha = QStringLiteral("..")) {
  db::Query q(c, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DO_FORNECEDOR, "
                                "COD_DA_FABRICA, DESCRICAO, LINHA, PRECO_VENDA, SEQTAM) values "
                                "(:R, :C, :S, :P, :P, :D, :L, 10, 0)"));
  q.bind(QStringLiteral("R"), rep).bind(QStringLiteral("C"), cla).bind(QStringLiteral("S"), seq);
  q.bind(QStringLiteral("P"), codigo).bind(QStringLiteral("D"), QString(QStringLiteral("PRODUTO ") + codigo));
  q.bind(QStringLiteral("L"), linha).exec();
  return {rep, cla, seq};
}

inline int conta(db::Connection& c, const QString& sql) {
  const auto v = db::scalar(c, sql);
  return v ? v->toInt() : -1;
}

// Messages shown to the user (message window and message boxes), in order.
inline QStringList mensagens(const testsupport::ScriptedDialogs& d) {
  QStringList out;
  for (const auto& r : d.records())
    if (r.kind == ui::Dialogs::Kind::Mensagem || r.kind == ui::Dialogs::Kind::MessageBox) out << r.text;
  return out;
}

inline void abre(QWidget* w) {
  w->show();
  QApplication::setActiveWindow(w);
  QCoreApplication::processEvents();
}

// Types text into a widget, character by character (accented ones too).
inline void digita(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
  }
}

inline void tecla(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

inline void processa() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Types into a field that has the focus and leaves it with Enter.
inline void preenche(QWidget* w, const QString& text) {
  w->setFocus();
  processa();
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
  digita(w, text);
  tecla(w, Qt::Key_Return);
  processa();
}

}  // namespace catalogo_teste
