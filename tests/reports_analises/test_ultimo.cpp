// Customers with their last order from each manufacturer (065): which
// order is the last, the start date, the filters, the group's members,
// the printed blocks and the PDF mailed to the salesperson.
#include <QFileInfo>

#include "Fixture.h"
#include "app/LookupForm.h"
#include "platform/ui/DataGrid.h"
#include "mail/Arquivos.h"
#include "platform/report/Report.h"
#include "reports/analises/RepIteDet065.h"

using namespace analisestest;

namespace {

class Ultimo : public Analises {
 protected:
  void SetUp() override {
    Analises::SetUp();
    pedidos();
  }
  static Filtros pergunta(const char* desde = "01/01/1900", bool historico = true) {
    Filtros f;
    f.opcoes = {{QStringLiteral("DatIni"), QString::fromLatin1(desde)}, {QStringLiteral("His"), historico},
                {QStringLiteral("SemBai"), true}};
    return f;
  }
  // customer code -> its lines
  QMap<QString, QString> linhas(const Filtros& f) {
    const Tabela t = roda(TRepForDet065::declara(), f);
    QMap<QString, QString> out;
    const QStringList cod = coluna(t, QStringLiteral("CODIGO")), obs = coluna(t, QStringLiteral("OBS"));
    for (int i = 0; i < cod.size(); ++i) out.insert(cod[i], obs[i]);
    return out;
  }
};

TEST_F(Ultimo, LastOrderPerManufacturer) {
  // the latest date, then the highest number; the inactive manufacturer's
  // order and the customers that are not active stay out
  auto l = linhas(pergunta());
  EXPECT_EQ(l.keys(), L({"10", "11", "15"}));
  EXPECT_EQ(l.value(QStringLiteral("10")),
            QStringLiteral("ALFA CALÇADOS - Ped.: 3 - 05/03/2024 - 30/60 - 10+5 150,00\n"
                           "BETA BOLSAS - Ped.: 4 - 01/02/2024 - 30/60 - 10+5 80,00"));
  EXPECT_TRUE(l.value(QStringLiteral("11")).contains(QStringLiteral("Ped.: 7 - 25/03/2024")));

  // a later start date drops a manufacturer whose last order is older
  l = linhas(pergunta("01/03/2024"));
  EXPECT_EQ(l.value(QStringLiteral("10")), QStringLiteral("ALFA CALÇADOS - Ped.: 3 - 05/03/2024 - 30/60 - 10+5 150,00"));
  EXPECT_FALSE(l.value(QStringLiteral("11")).contains(QStringLiteral("ALFA")));

  // one manufacturer: one line each, with its trade name when asked
  Filtros f = pergunta();
  f.codRep = 1;
  f.opcoes.insert(QStringLiteral("ComNomFanRep"), true);
  l = linhas(f);
  EXPECT_EQ(l.value(QStringLiteral("11")), QStringLiteral("ALFA - Ped.: 13 - 31/01/2024 - 30/60 - 10+5 40,00"));
  EXPECT_EQ(l.value(QStringLiteral("15")).count(QLatin1Char('\n')), 0);

  // without history every active customer of the filters, orders or not
  f = pergunta("01/01/1900", false);
  f.codRep = 3;
  l = linhas(f);
  EXPECT_EQ(l.keys(), L({"10", "11", "15"}));
  EXPECT_TRUE(l.value(QStringLiteral("10")).isEmpty());

  // salesperson of the customer, segment, city
  f = pergunta();
  f.codVen = 2;
  EXPECT_EQ(linhas(f).keys(), L({"11"}));
  f = pergunta();
  f.codSeg = 1;
  f.cidades = L({"SOROCABA"});
  EXPECT_EQ(linhas(f).keys(), L({"15"}));

  // the group's members, every situation, after an empty line
  f = pergunta();
  f.codCli = 10;
  f.opcoes.insert(QStringLiteral("ComGru"), true);
  EXPECT_TRUE(linhas(f).value(QStringLiteral("10")).endsWith(
      QStringLiteral("80,00\n\n10 - ANA MODAS - 10.000.000/0001-00 - CAMPINAS\n"
                     "11 - BRUNO CALÇADOS - 11.000.000/0001-00 - CAMPINAS\n14 - EDU PÉS - 14.000.000/0001-00 - SOROCABA")));
}

// The print with districts: city, district, the block and its order lines;
// the start date in the title.
TEST_F(Ultimo, PrintedWithDistricts) {
  const Declaracao d = TRepForDet065::declara();
  Filtros f = pergunta();
  f.opcoes.insert(QStringLiteral("SemBai"), false);
  Cabecalho c = cabecalho(d, f.opcoes);
  const QString texto = pdf(d, roda(d, f), c);
  qsizetype pos = 0;
  for (const char* s : {"01/01/1900", "CAMPINAS", "CENTRO", "10 ANA MODAS", "Compra:", "ALFA CALÇADOS - Ped.: 3",
                        "BETA BOLSAS - Ped.: 4", "TAQUARAL", "11 BRUNO", "SOROCABA", "VILA", "15 FABI"}) {
    const qsizetype p = texto.indexOf(QString::fromUtf8(s), pos);
    ASSERT_GE(p, 0) << s << "\n" << texto.toStdString();
    pos = p;
  }
  // the rule under each customer's block stays below its last order line,
  // however many lines the block grew to
  auto r = d.impresso(roda(d, f), c);
  ASSERT_TRUE(r->prepare());
  int regras = 0;
  for (int n = 0; n < r->document().pageCount(); ++n) {
    const report::PreparedPage pagina = r->document().page(n);
    for (const auto& regra : pagina.items) {
      if (regra.type != report::Item::Type::Line || regra.line.dy() != 0) continue;
      ++regras;
      const double y = regra.line.y1();
      for (const auto& t : pagina.items)
        if (t.type == report::Item::Type::Text && !t.lines.isEmpty()) {
          EXPECT_FALSE(t.rect.top() + 0.01 < y && y < t.rect.bottom() - 0.01 && t.rect.left() < regra.line.x2() &&
                       t.rect.right() > regra.line.x1())
              << "a rule across " << t.lines.join(u' ').toStdString();
        }
    }
  }
  EXPECT_GT(regras, 0);
}

// "Por email para o vend.": the PDF in the e-mail folder as RelVen_...,
// the salesperson chosen in 009 as the recipient, subject "Relatorio", the
// attachment list there while 002 is open and gone after.
TEST_F(Ultimo, MailsThePdfToTheChosenSalesperson) {
  TRepForDet065 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QStringList anexos;
  QString para, assunto;
  dlg.onModal = [&](QDialog* d) {
    if (auto* l = qobject_cast<app::LookupForm*>(d)) {
      clientes::abre(l);
      l->grid()->locate(QStringLiteral("CODIGO"), 2);
    } else if (d->property("edtSubject").isValid()) {
      anexos = mail::leListaAnexos(0);
      para = d->property("edtTo").toString();
      assunto = d->property("edtSubject").toString();
    }
    return 0;
  };
  QSignalSpy fim(&w, &JanelaRelatorio::terminou);
  w.Botoes.value(QStringLiteral("EnvEmail"))->click();
  ASSERT_TRUE(fim.wait(60000));
  ASSERT_EQ(anexos.size(), 1) << dlg.texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(QFileInfo(anexos[0]).fileName().startsWith(QStringLiteral("RelVen_")));
  EXPECT_EQ(QFileInfo(anexos[0]).fileName().size(), QStringLiteral("RelVen_ddmmyyyyhhnnss.pdf").size());
  EXPECT_EQ(para, QStringLiteral("maria@x.com"));
  EXPECT_EQ(assunto, QStringLiteral("Relatorio"));
  EXPECT_TRUE(reporttest::pdfText(anexos[0]).contains(QStringLiteral("ALFA CALÇADOS - Ped.: 3")));
  EXPECT_FALSE(QFile::exists(mail::arquivoListaAnexos(0)));
}

}  // namespace
