// Every printed report of the report frame, given rows at the limits its
// columns can hold (a dd/mm/yyyy date, money at 999.999.999,99, totals above
// 1.000.000.000,00, names of 75 characters, keys of 20), read back from its
// PDF with pdftotext -layout: no figure, date or key is cut. One table of reports: every frame window of the program,
// and the reports of its own run buttons.
#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/WindowRegistry.h"
#include "platform/report/Report.h"
#include "report/ReportTestUtil.h"
#include "reports/JanelaRelatorio.h"
#include "reports/Saidas.h"
#include "support/TestEnv.h"

using namespace reports;
using core::Money;

namespace {

const QDate kData(2088, 8, 28);
const Money kDinheiro = Money::fromRaw(9999999999900LL);  // 999.999.999,99
// a name of 75 characters, and a key (a title, an order number) of 20
const QString kNome = QStringLiteral("DISTRIBUIDORA DE CALCADOS E CONFECCOES DO NORTE E NORDESTE BRASILEIRO LTDA.");
const QString kChave = QStringLiteral("OC-2088/0828-ABCDEFG");

// A value at the limit of a column: the rows share their texts, so every
// group holds both rows and its totals are the report's.
Valor limite(const Coluna& c) {
  switch (c.tipo) {
    case Tipo::Texto: return c.chave ? kChave : kNome;
    case Tipo::Inteiro: return qint64(123456);
    case Tipo::Data: return kData;
    case Tipo::Dinheiro: return kDinheiro;
    case Tipo::Numero: return 99999.0;
  }
  return {};
}

Tabela tabelaNoLimite(const QVector<Coluna>& colunas) {
  Tabela t;
  t.colunas = colunas;
  Linha l;
  for (const Coluna& c : colunas) l << limite(c);
  t.linhas = {l, l};
  return t;
}

// The figures, dates and keys the rows and totals print.
QStringList figuras(const Tabela& t) {
  QStringList out;
  const Linha tot = t.totais();
  for (int i = 0; i < t.colunas.size(); ++i) {
    if (t.colunas[i].tipo == Tipo::Texto) {
      if (t.colunas[i].chave) out << kChave;
      continue;
    }
    out << t.texto(0, i);
    if (t.colunas[i].total) out << Tabela::formata(tot[i], t.colunas[i]);
  }
  out.removeDuplicates();
  return out;
}

struct Impresso {
  QString nome;  // "063", "053 IMPRIMIR RELATÓRIO"
  Tabela tabela;
  std::unique_ptr<report::Report> relatorio;
};

}  // namespace

TEST(Impressos, TodoRelatorioDaMolduraImprimeCadaFiguraEDataInteira) {
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;
  QTemporaryDir pasta;
  auto& registry = app::WindowRegistry::instance();
  QStringList falhas;
  int relatorios = 0;
  for (const int n : registry.numbers()) {
    QDialog* w = registry.showModeless(n);
    auto* janela = dynamic_cast<JanelaRelatorio*>(w);
    if (!janela) {
      if (w) w->close();
      continue;
    }
    const Cabecalho cab = janela->cabecalho(janela->pergunta());
    std::vector<Impresso> impressos;
    auto imprime = [&](const QString& nome, const Declaracao& d, const Cabecalho& c) {
      if (d.colunas.isEmpty()) return;
      Impresso i{nome, tabelaNoLimite(d.colunas), nullptr};
      try {
        i.relatorio = d.impresso ? d.impresso(i.tabela, c) : relatorioPadrao(i.tabela, c);
      } catch (const std::exception& e) {
        falhas << QStringLiteral("%1: %2").arg(nome, QString::fromUtf8(e.what()));
        return;
      }
      impressos.push_back(std::move(i));
    };
    const Declaracao& d = janela->declaracao();
    const QString numero = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    if (d.saidas & (Imprimir | Pdf | Email)) imprime(numero, d, cab);
    for (const Botao& b : d.botoes) {
      if (!(b.saidas & (Imprimir | Pdf | Email))) continue;
      Cabecalho c = cab;
      for (auto o = b.opcoes.cbegin(); o != b.opcoes.cend(); ++o) c.opcoes.insert(o.key(), o.value());
      if (b.relatorio && !b.relatorio->tituloRelatorio.isEmpty()) c.titulo = b.relatorio->tituloRelatorio;
      imprime(numero + QLatin1Char(' ') + b.legenda, b.relatorio ? *b.relatorio : d, c);
    }
    for (Impresso& i : impressos) {
      ++relatorios;
      const QString pdf = pasta.filePath(QStringLiteral("%1.pdf").arg(relatorios));
      QString erro;
      if (!i.relatorio || !i.relatorio->exportPdf(pdf, &erro)) {
        falhas << QStringLiteral("%1: não imprimiu (%2)").arg(i.nome, erro);
        continue;
      }
      const QString texto = reporttest::pdfText(pdf);
      const QStringList cortes = reporttest::cortadas(texto, figuras(i.tabela));
      if (!cortes.isEmpty()) falhas << QStringLiteral("%1: %2").arg(i.nome, cortes.join(QStringLiteral("  ")));
    }
    w->close();
    QApplication::processEvents();
  }
  EXPECT_GT(relatorios, 40);
  EXPECT_TRUE(falhas.isEmpty()) << "relatório: figuras cortadas\n" << falhas.join(QLatin1Char('\n')).toStdString();
}
