/*
 * Builds the XML text of mobile orders for tests and writes it to disk. A case starts from a
 * default Pedido and Item, changes a few fields or fills omite and troca, and passes the orders to
 * xml. That function sends each group of elements through elementos, which applies the omissions
 * and replacements, and adds the wrapper tags itself. The result is one string that grava stores
 * as UTF-8 under the folder and name given.
 */
#pragma once
// Mobile order files as the application writes them, with the elements a
// case leaves out or changes.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QString>
#include <vector>

namespace celular_teste {

// Values that a case may want malformed are kept as text, so they reach the file exactly as typed,
// such as 100,00 with its decimal comma.
struct Item {
  int seq = 1;
  int item = 1;
  int codemp = 10;
  QString produto = QStringLiteral("S100");
  QString cor = QStringLiteral("PRETO");
  QString valor = QStringLiteral("100,00");
  QString t1 = QStringLiteral("1"), t2 = QStringLiteral("1");
  QString percDes = QStringLiteral("0"), ipi = QStringLiteral("0"), st = QStringLiteral("0");
  // One PERCENTUAL per entry, numbered from 1 in this order. An empty vector writes no ListaPermul
  // element at all.
  std::vector<QString> cascata;
  QSet<QString> omite;                 // elements left out
  QMap<QString, QString> troca;        // elements with other text
};

struct Pedido {
  // Taken from the first order of a file only, since a file has a single root.
  QString raiz = QStringLiteral("PedidoGeral");
  int pedido = 501;
  int codemp = 10;
  int codven = 3;
  QString cnpj = QStringLiteral("11.222.333/0001-81");
  QString data = QStringLiteral("05/12/2026");
  // Stated by the case and not added up from itens, so the total can be varied on its own.
  QString valtot = QStringLiteral("200,00");
  std::vector<Item> itens = {Item{}};
  bool semLista = false;               // no ListaCorPed at all
  std::vector<QString> final;
  bool cliente = true;
  // These two reach the elements directly under CapPed. Items carry their own sets, and the
  // customer block uses omiteCliente.
  QSet<QString> omite;
  QMap<QString, QString> troca;
  QSet<QString> omiteCliente;
};

// An element's name and text.
struct E {
  // The two constructors let one braced list mix literals with QString values.
  QString n, t;
  E(const char* nome, const char* texto) : n(QString::fromLatin1(nome)), t(QString::fromUtf8(texto)) {}
  E(const char* nome, const QString& texto) : n(QString::fromLatin1(nome)), t(texto) {}
};

inline QSet<QString> nomes(std::initializer_list<const char*> l) {
  QSet<QString> s;
  for (const char* n : l) s.insert(QString::fromLatin1(n));
  return s;
}

// Writes the elements in the order of v. An omission wins over a replacement, and a name in troca
// that v does not hold adds nothing.
inline QString elementos(const std::vector<E>& v, const QSet<QString>& omite, const QMap<QString, QString>& troca) {
  QString s;
  for (const auto& [n, t] : v) {
    if (omite.contains(n)) continue;
    // Both values go into a single arg call, so a percent sign inside a text such as "10% " is
    // never taken for a place marker. Escaping happens after the replacement, so a troca text
    // cannot add markup.
    s += QStringLiteral("<%1>%2</%1>").arg(n, troca.value(n, t).toHtmlEscaped());
  }
  return s;
}

inline QString xml(const std::vector<Pedido>& pedidos) {
  QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  // With no orders the result is still a well-formed document with an empty PedidoGeral root.
  const QString raiz = pedidos.empty() ? QStringLiteral("PedidoGeral") : pedidos[0].raiz;
  s += QLatin1Char('<') + raiz + QLatin1Char('>');
  for (const Pedido& p : pedidos) {
    const QString n = QString::number(p.pedido);
    s += QStringLiteral("<CapPed>");
    s += elementos({{"PEDIDO", n}, {"CODEMP", QString::number(p.codemp)}, {"CODCLI", "0"},
                    {"CODVEN", QString::number(p.codven)}, {"DATPED", p.data}, {"CNPJCLI", p.cnpj},
                    {"COLECAO", "VERAO"}, {"OB1", "ENTREGAR CEDO"}, {"OB2", "LIGAR ANTES"}, {"NOMCLI", "LOJA AZUL"},
                    {"FORPAG", "BOLETO"}, {"TABELA", "TAB1"}, {"CONPAG", "30/60"}, {"DESVAL", "0"},
                    {"DESPER", "0"}, {"QTDTOT", "2"}, {"VALTOT", p.valtot}, {"DESMUL", "10% "},
                    {"ENVIADO", "N"}, {"CODTRA", "4"}},
                   p.omite, p.troca);
    if (!p.final.empty()) {
      s += QStringLiteral("<ListaPermulFin>");
      int seq = 0;
      for (const QString& f : p.final)
        s += QStringLiteral("<PermulFin>") +
             elementos({{"PEDIDO", n}, {"CODVEN", "3"}, {"SEQ", QString::number(++seq)}, {"PERCENTUAL", f}}, {}, {}) +
             QStringLiteral("</PermulFin>");
      s += QStringLiteral("</ListaPermulFin>");
    }
    if (!p.semLista) {
      s += QStringLiteral("<ListaCorPed>");
      for (const Item& it : p.itens) {
        // VALBRU, VALUNI and VALTOT all take valor. To change just one of them a case uses troca.
        std::vector<E> v = {
            {"SEQ", QString::number(it.seq)}, {"PEDIDO", n}, {"ITEM", QString::number(it.item)}, {"CODVEN", "3"},
            {"CODEMP", QString::number(it.codemp)}, {"CLASSE", "2"}, {"SEQUSUARIO", QString::number(it.item)},
            {"CODPRO", it.produto}, {"DESPRO", QStringLiteral("SAPATO ") + it.produto}, {"IPI", it.ipi}, {"ST", it.st},
            {"DESVAL", "0"}, {"DESPER", it.percDes}, {"QUANTIDADE", "2"}, {"VALBRU", it.valor},
            {"VALUNI", it.valor}, {"VALTOT", it.valor}, {"TIPO", "A"}, {"COR", it.cor}, {"DESMUL", " "}};
        // T1 and T2 come from the item and T3 to T15 are 0. With the defaults the sizes add up to
        // 1 + 1 = 2, the QUANTIDADE written above. The temporary byte array is enough because E
        // copies the name.
        for (int t = 1; t <= 15; ++t)
          v.emplace_back(QByteArray("T" + QByteArray::number(t)).constData(), t == 1 ? it.t1 : t == 2 ? it.t2 : QStringLiteral("0"));
        // CorPed stays open here so that the discount list is nested inside its item.
        s += QStringLiteral("<CorPed>") + elementos(v, it.omite, it.troca);
        if (!it.cascata.empty()) {
          s += QStringLiteral("<ListaPermul>");
          int seq = 0;
          for (const QString& d : it.cascata)
            s += QStringLiteral("<Permul>") +
                 elementos({{"SEQ", QString::number(++seq)}, {"PEDIDO", n}, {"CODVEN", "3"},
                            {"ITEM", QString::number(it.item)}, {"PRODUTO", it.produto}, {"COR", it.cor},
                            {"PERCENTUAL", d}},
                           {}, {}) +
                 QStringLiteral("</Permul>");
          s += QStringLiteral("</ListaPermul>");
        }
        s += QStringLiteral("</CorPed>");
      }
      s += QStringLiteral("</ListaCorPed>");
    }
    // The customer's CODIGO is the order number, so two orders in a file give customers with
    // different codes. The CNPJ is the same as the header's CNPJCLI unless troca changes that one.
    if (p.cliente)
      s += QStringLiteral("<Cliente>") +
           elementos({{"CODIGO", QString::number(p.pedido)}, {"NOME", "LOJA AZUL LTDA"}, {"NOMEFAN", "LOJA AZUL"},
                      {"CONTATO", "ANA"}, {"TELEFONE", "1933334444"}, {"CELULAR", "19999998888"},
                      {"EMAIL", "ana@loja.com.br"}, {"CNPJ", p.cnpj}, {"IE", "ISENTO"}, {"ENDERECO", "RUA A"},
                      {"BAIRRO", "CENTRO"}, {"CIDADE", "CAMPINAS"}, {"UF", "SP"}, {"NUMERO", "10"},
                      {"COMPLEMENTO", "SALA 1"}, {"CEP", "13010-000"}, {"CLIENTENOVO", "S"}},
                     p.omiteCliente, {}) +
           QStringLiteral("</Cliente>");
    s += QStringLiteral("</CapPed>");
  }
  s += QStringLiteral("</") + raiz + QLatin1Char('>');
  return s;
}

// Creates missing parent folders first. An existing file of the same name is replaced, since
// opening for writing alone truncates it.
inline void grava(const QString& pasta, const QString& nome, const QString& texto) {
  QDir().mkpath(pasta);
  QFile f(QDir(pasta).filePath(nome));
  f.open(QIODevice::WriteOnly);
  f.write(texto.toUtf8());
}

}  // namespace celular_teste
