#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// The main window's menu as data: the five menu panels with their groups
// and side panels, and every control that opens something (the entries of
// the menu bar and of the side panels, the option tiles of the "Opções"
// page and the footer bar under the customer list), each with the window it
// opens and what its opener checks first. The main window builds its
// controls from here and one opener runs every entry (RepFor001Menu.cpp);
// how each window is opened by default and whether the access level is
// checked comes from the window table (Janelas.h).
namespace app::menu {

// What an entry's opener does besides the common steps.
enum Condicao : unsigned {
  Modal = 1u << 0,           // modally, whatever the window table says
  Cliente = 1u << 1,         // refused with an empty customer list
  Firma = 1u << 2,           // the firm check (PreparaClienteAtual) before opening
  NaoGuarda = 1u << 3,       // the current customer is not remembered
  Relocaliza = 1u << 4,      // the list back on the remembered customer after a modal window
  RecusaPreposto = 1u << 5,  // refused on a salesperson's installation
  ZeraPolling = 1u << 6,     // the polling back to 15 s and no orders waiting, first
};

enum class Acao {
  Janela,             // the opener protocol on the entry's window
  NovoOrcamento,      // IniciaOrcamento
  NovoPedido,         // IniciaPedido
  NovaGarantia,       // IniciaGarantia
  NovaBonificacao,    // IniciaBonificacao
  PedidosDoCliente,   // the current customer's orders (108)
  CadastroCliente,    // the customer registry on the current customer (the list's F2)
  FichaTecnica,       // the customer sheet (107) of the current customer
  Telemarketing,      // 141 on the current customer
  MudaRepresentante,  // the firm chooser (161), then that firm's settings
  OrdemCarga,         // load order (162), then the order chosen there (037)
  ConsultaCnpj,       // the company-registry lookup of the current customer's number
  CopiaDados,         // the backup window; the program ends after a restore
  Painel,             // a customer panel of the list, by its function key
  NumerosCliente,     // the panel of the current customer's numbers at the manufacturers
  VerificaPedidos,    // the order poll's two checks on demand (hook verificaPedidos)
  ImportaCelular,     // the staged mobile orders into the order tables (hook importaCelular)
  Indisponivel,       // nothing this version can open
};

struct Entrada {
  const char* controle;  // object name of the control
  const char* legenda;
  const char* painel;    // "PnlMenu", a side panel, "Opcoes" (tiles) or "TelaRodaPe2" (footer)
  int janela = 0;        // the window opened (0: none)
  unsigned condicoes = 0;
  Acao acao = Acao::Janela;
  const char* campo = nullptr;  // a field of the window preset...
  int valor = 0;                // ...to this value
  int tecla = 0;                // Painel: the customer list's function key (Qt::Key)

  bool tem(Condicao c) const { return (condicoes & c) != 0; }
};

// A group of a menu panel: its label and the side panel it shows.
struct Grupo {
  const char* rotulo;  // object name of the label
  const char* legenda;
  const char* painel;  // the side panel (tag 100)
  const char* titulo;  // the side panel's title
};

struct MenuPainel {
  int tag;             // 1 to 5
  const char* painel;  // "PnlMenuCadastro"
  const char* botao;   // the menu bar button it opens under ("BtnCadastros")
  const char* legenda;
  QVector<Grupo> grupos;
};

const QVector<MenuPainel>& menus();
// Every entry: the 128 of the menu bar and side panels, then the tiles and
// the footer buttons.
const QVector<Entrada>& entradas();
// The entries of one place, in order.
QVector<const Entrada*> entradasDe(const QString& painel);
const Entrada* entrada(const QString& controle);
// The menu bar, left to right: the menu buttons and the entries.
const QStringList& barra();

// The number of entries of the menu bar and the side panels (with the
// import of the mobile orders, shown in the order panel).
constexpr int kEntradasDoMenu = 128;

}  // namespace app::menu
