#pragma once
// The order reports' fixture: orders, invoices and regions over the e-mail
// tests' databases, the gathering context, and the printed report read back.
#include <QCryptographicHash>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/WindowRegistry.h"
#include "mail/Fixture.h"
#include "mail/RepIteDet002.h"
#include "platform/report/Report.h"
#include "platform/ui/Fields.h"
#include "platform/ui/ReportPreview.h"
#include "report/ReportTestUtil.h"
#include "reports/JanelaRelatorio.h"
#include "reports/Saidas.h"
#include "data/Records.h"
#include "data/Tables.h"

namespace testpedidos {

using namespace reports;

class Pedidos : public email::Base {
 protected:
  struct Ped {
    int numero, codCli, codRep;
    QDate data;
    int cancelado = 0;
    double valor = 0, qtd = 0;
    QDate cancelamento = {};  // a complement row with this date when valid
    QString motivo = {};
    int bordero = 0;
    double ipi = 0, st = 0;
    QDate programacao = {};  // scheduled for this date when valid
  };
  void pedido(const Ped& p) {
    db::Query q(main(), QStringLiteral(
                            "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, DATAPEDIDO, "
                            "CANCELADO, VALORPEDIDO, QTDTOTAL, MOTIVO, ORDCOM, BORDERO, TOTIPI, TOTSUBTRI, "
                            "PROGRAMADO, DATAPROGRAMACAO) "
                            "values (:P, :C, :R, 1, :D, :X, :V, :Q, :M, :O, :B, :I, :S, :G, :PR)"));
    q.bind(QStringLiteral("P"), p.numero)
        .bind(QStringLiteral("C"), p.codCli)
        .bind(QStringLiteral("R"), p.codRep)
        .bind(QStringLiteral("D"), p.data)
        .bind(QStringLiteral("X"), p.cancelado)
        .bind(QStringLiteral("V"), p.valor)
        .bind(QStringLiteral("Q"), p.qtd)
        .bind(QStringLiteral("M"), p.motivo)
        .bind(QStringLiteral("O"), QStringLiteral("OC%1").arg(p.numero))
        .bind(QStringLiteral("B"), p.bordero)
        .bind(QStringLiteral("I"), p.ipi)
        .bind(QStringLiteral("S"), p.st)
        .bind(QStringLiteral("G"), p.programacao.isValid() ? 1 : 0)
        .bind(QStringLiteral("PR"), p.programacao)
        .exec();
    if (p.cancelamento.isValid()) {
      db::Query c(main(), QStringLiteral("insert into PEDCOM (PEDIDO, DATCANPED) values (:P, :D)"));
      c.bind(QStringLiteral("P"), p.numero).bind(QStringLiteral("D"), p.cancelamento).exec();
    }
  }
  Contexto contexto() { return Contexto{main(), trans(), inst.dm().local(), nullptr, {}}; }
  static Filtros marco() {
    Filtros f;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    return f;
  }
  void regiao(int codigo, const QString& descricao) {
    data::Records(inst.dm().connection(data::tableDef(QStringLiteral("REGIAO")).db))
        .insert(QStringLiteral("REGIAO"), {{"CODIGO", codigo}, {"DESCRICAO", descricao}});
  }
  void nota(const QString& nf, int pedido, const QDate& data, double valor) {
    db::Query q(trans(), QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                                        "DATAFATURAMENTO, CODCLI) values (1, :N, :P, :V, :D, 0, :D, 0)"));
    q.bind(QStringLiteral("N"), nf).bind(QStringLiteral("P"), pedido).bind(QStringLiteral("V"), valor);
    q.bind(QStringLiteral("D"), data).exec();
  }
  // The documents a run button previews, as the preview holds them.
  QVector<report::Document> previasDe(JanelaRelatorio& w, QPushButton* botao) {
    QVector<report::Document> docs;
    dlg.onModal = [&](QDialog* dl) {
      if (auto* p = qobject_cast<ui::ReportPreview*>(dl)) docs << p->document();
      return 0;
    };
    w.DatPedIni->setDate(QDate(2024, 3, 1));
    w.DatPedFin->setDate(QDate(2024, 3, 31));
    QSignalSpy fim(&w, &JanelaRelatorio::terminou);
    botao->click();
    EXPECT_TRUE(fim.wait(60000));
    return docs;
  }
  QString previaDe(JanelaRelatorio& w, QPushButton* botao) {
    QString previa;
    for (const report::Document& d : previasDe(w, botao))
      for (int i = 0; i < d.pageCount(); ++i) previa += d.pageText(i);
    return previa;
  }
  report::Document documentoDe(JanelaRelatorio& w, QPushButton* botao) {
    const QVector<report::Document> docs = previasDe(w, botao);
    return docs.isEmpty() ? report::Document() : docs.last();
  }
  // The text item of the document's first page that prints texto; a
  // default item (no lines) when none does.
  static report::Item itemDe(const report::Document& doc, const QString& texto) {
    for (const report::Item& it : doc.page(0).items)
      if (it.type == report::Item::Type::Text && it.lines == QStringList{texto}) return it;
    return {};
  }
  // What window 002 showed when a run mailed its PDF.
  struct Enviado {
    QString para, assunto, corpo;
  };
  // Window 002, when a run opens it, is read into e and sends to s; the
  // answer waits for the server to have the message.
  void enviaPela002(const testmail::ServidorSmtp& s, Enviado& e) {
    dlg.onModal = [&s, &e](QDialog* d) {
      if (auto* m = qobject_cast<TRepForDet002*>(d)) {
        m->show();
        email::processa();
        e = {m->edtTo->text(), m->edtSubject->text(), m->Memo1->toPlainText()};
        m->Envia->click();
        for (int i = 0; i < 1200 && s.recebidas().isEmpty(); ++i) QTest::qWait(25);
        m->close();
      }
      return 0;
    };
  }
  // The server has one message whose one attachment has the very bytes of
  // the file.
  void anexoRecebido(const testmail::ServidorSmtp& s, const QString& arquivo) {
    const auto recebidas = s.recebidas();
    ASSERT_EQ(recebidas.size(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
    const QJsonArray anexos = recebidas[0][QStringLiteral("anexos")].toArray();
    ASSERT_EQ(anexos.size(), 1);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(anexos[0][QStringLiteral("sha256")].toString(),
              QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()));
  }
  QString pdf(const Declaracao& d, const Tabela& t, const Cabecalho& c, const QString& nome) {
    auto r = d.impresso(t, c);
    const QString arquivo = inst.file(nome);
    QString erro;
    EXPECT_TRUE(gravaPdf(*r, arquivo, &erro)) << erro.toStdString();
    return reporttest::pdfText(arquivo);
  }
};

}  // namespace testpedidos
