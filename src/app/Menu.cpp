/*
 * Declares the main window's menus as constant tables and gives read access to them. One table
 * holds the five menus, each with its panel, its button and its items; the other holds the
 * entries, each tied by name to the panel it sits on. The names link the two: an item of menus()
 * names a panel, entradasDe() gives the entries of that panel, and entrada() finds a single entry
 * by its control. barra() adds the order of the top bar, mixing menu buttons with direct entries.
 * Nothing here opens a window or checks a condition; the tables only say what applies.
 */
#include "app/Menu.h"

#include <Qt>

namespace app::menu {

namespace {

using A = Acao;

// Each menu gives its number, its panel, the button that belongs to it, a caption and its items.
// An item gives its control, a text, the panel it leads to and a second text that may be worded
// differently, as "Comissões" and "Comissão". The panel name must match the place of at least one
// row in kEntradas, letter for letter, or entradasDe() returns nothing for it: "PnlCtasPagRec"
// here leads to the rows of windows 132 and 138 there. Menu 1 has no items. The numbers do not set
// the order on the bar, which barra() decides.
const QVector<MenuPainel> kMenus = {
    {1, "PnlMenuSobre", "BtnSistemas", "Sobre", {}},
    {2, "PnlMenuCadastro", "BtnCadastros", "Cadastros",
     {{"LbGeral", "Geral", "PnlCadGer", "Geral"},
      {"LbPro", "Produtos", "PnlCadPro", "Produtos"},
      {"LbCli", "Clientes", "PnlCadCli", "Clientes"},
      {"LBConRecPag", "Contas a pagar/rec.", "PnlCtasPagRec", "Contas a pagar/receber"}}},
    {3, "PnlMenuFuncoes", "BtnFuncoes", "Funções",
     {{"LbConCom", "Controle de comissões", "PnlMenuConCom", "Controle de comissões"},
      {"Label46", "Vendedor", "PnlMenuVen", "Vendedor"},
      {"LBImp", "Importação", "PnlMenuImp", "Importação"},
      {"LBExp", "Exportação", "PnlMenuExp", "Exportação"},
      {"Label48", "Cotas das metas", "PnlMenuCotMet", "Cotas das metas"},
      {"LBPed", "Pedidos", "PnlMenuPed", "Pedidos"},
      {"LBOrcGarBon", "Orçam. / garantia / bonificação", "PnlMenuOrcGarBon", "Orçam. / garantia / bonificação"},
      {"LBAtuDadRem", "Atualização dados remotos", "PnlMenuAtuDadRem", "Atualização dos dados remotos"},
      {"LBMenCli", "Clientes", "PnlMenuCli", "Clientes"}}},
    {4, "PnlMenuRelatorios", "BtnRelatorios", "Relatórios",
     {{"LbGer", "Cadastro geral", "PnlMenuRelGer", "Cadastro geral"},
      {"LBCot", "Cotas", "PnlMenuRelCot", "Cotas"},
      {"LBImpRel", "Orçamentos", "PnlMenuOrc", "Orçamentos"},
      {"LBPedRel", "Pedidos", "PnlMenuRelPed", "Pedidos"},
      {"LBCliRelat", "Clientes movimentação", "PnlMenuRelCliMov", "Clientes - movimentação"},
      {"LBCom", "Comissões", "PnlMenuRelCom", "Comissão"},
      {"LBProRel", "Produtos", "PnlMenuRelPro", "Produtos"},
      {"LBVenAnu", "Vendas anuais", "PnlMenuRelVenAnu", "Vendas anuais"}}},
    {5, "PnlMenuConObj", "BtnConObj", "Cons. geral",
     {{"LBConObj", "Pedido/ord.compra/num.bloco/nf", "PnlConPedObj", "Pedido/ord.compra/num.bloco/nf"},
      {"LBConOrc", "Orçam.  / garantia  / bonificação", "PnlConObjOrc", "Orçam.  / garantia  / bonificação"},
      {"LBGra", "Gráficos", "PnlConObjGra", "Gráfico"},
      {"LBConPro", "Produto", "PnlConObjPro", "Produto"}}},
};

// control, caption, where, window, conditions, action, preset field and value, key
const QVector<Entrada> kEntradas = {
    // menu bar
    {"SBPConPedDir", "Consulta pedido", "PnlMenu", 3},
    {"SDBFazOrc", "Orçamento", "PnlMenu", 4, 0, A::NovoOrcamento},
    {"SBPConOrcDir", "Cons. orç.", "PnlMenu", 6},
    {"SDBConPro", "Cons. produtos", "PnlMenu", 33, Firma, A::Janela, "PeloInicial", 9},
    {"SDBEnvPedFab", "Envia ped. empresas", "PnlMenu", 7, RecusaPreposto | Cliente},
    {"SDBEnvPedCen", "Env. ped.c entral", "PnlMenu", 47, Firma},
    {"SDBRecPedFAb", "Recebe ped.", "PnlMenu", 48, ZeraPolling | Relocaliza},
    // Cadastros
    {"SpeedButton30", "Representante", "PnlCadGer", 21},
    {"SpeedButton31", "Representadas", "PnlCadGer", 22},
    {"SpeedButton41", "Vendedores", "PnlCadGer", 12},
    {"SpeedButton42", "Transportadoras", "PnlCadGer", 13, 0, A::Janela, "PodeMinimizar", 1},
    {"SpeedButton43", "Condições de pagamento", "PnlCadGer", 38},
    {"SpeedButton44", "Usuário do sistema", "PnlCadGer", 49},
    {"SPBContatos", "Contatos", "PnlCadGer", 93},
    {"SpeedButton47", "Pasta que recebe pedidos do celular", "PnlCadGer", 180},
    {"SBPPolVen", "Política de vendas em valores", "PnlCadGer", 174},
    {"SBPPolVenCla", "Política de vendas cond. pagamento ", "PnlCadGer", 176},
    {"SpeedButton5", "Classe", "PnlCadPro", 24},
    {"SpeedButton28", "Coleções", "PnlCadPro", 28, NaoGuarda},
    {"SpeedButton49", "Muda uma coleção para outra", "PnlCadPro", 181, NaoGuarda},
    {"SpeedButton29", "Côres", "PnlCadPro", 26, NaoGuarda},
    {"SpeedButton32", "Tamanhos", "PnlCadPro", 30, NaoGuarda},
    {"SPBCadPro", "Cadastro dos produtos", "PnlCadPro", 32},
    {"SPBManTabPre", "Manutenção tab. de preços", "PnlCadPro", 118},
    {"SPBSegPro", "Segmentos de produtos", "PnlCadPro", 75, NaoGuarda},
    {"SPBAssCla", "Assoc.classe dos pedidos a uma tab. ", "PnlCadPro", 173, NaoGuarda},
    {"SPBCadCli", "Manutenção cadastro - F2", "PnlCadCli", 8},
    {"SPBCadReg", "Regiões", "PnlCadCli", 14},
    {"SpeedButton38", "Grupos de clientes", "PnlCadCli", 16},
    {"SPBCadConCli", "Cadastra contatos dos clientes", "PnlCadCli", 93},
    {"SpeedButton40", "Cidades", "PnlCadCli", 18},
    {"SpeedButton46", "Plano de contas financeiro", "PnlCtasPagRec", 132},
    {"SpeedButton48", "Fornecedor ", "PnlCtasPagRec", 138},
    // Cons. geral
    {"SpeedButton112", "Pedido - n.f. - num.bloco - ord. compra", "PnlConPedObj", 59, Firma},
    {"SPBNfPed", "Notas fiscais dos pedidos", "PnlConPedObj", 103},
    {"LbConPed", "Consulta pedidos", "PnlConPedObj", 3, Cliente | Firma, A::Janela, "PodeMinimizar", 1},
    {"SPDOrc", "Consulta orçameto", "PnlConObjOrc", 6},
    {"SPDGar", "Consulta garantia", "PnlConObjOrc", 69, NaoGuarda},
    {"SPDBon", "Consulta bonificação", "PnlConObjOrc", 87},
    {"SPBConDesRep", "Desempenho por representada", "PnlConObjGra", 106},
    {"SpeedButton106", "Desempenho por vendedor", "PnlConObjGra", 60},
    {"SpeedButton107", "Desempenho anual ", "PnlConObjGra", 61},
    {"SpeedButton109", "Vendedores por período", "PnlConObjGra", 117, NaoGuarda},
    {"SPBConPro", "Consulta produtos", "PnlConObjPro", 33, Modal | Cliente, A::Janela, "NaoSai", 9},
    {"SBPConCliCom", "Qual cliente que comprou um produto", "PnlConObjPro", 120},
    // Relatórios
    {"LBRep", "Representadas", "PnlMenuRelGer", 57},
    {"LbVen", "Vendedores", "PnlMenuRelGer", 56},
    {"LBTra", "Transportadoras", "PnlMenuRelGer", 58},
    {"LbCliRel", "Clientes", "PnlMenuRelGer", 55},
    {"SPBCliContatos", "Clientes com seus contatos", "PnlMenuRelGer", 144},
    {"LbAni", "Aniversariantes no período", "PnlMenuRelGer", 150},
    {"SBPDesCotRep", "Representadas", "PnlMenuRelCot", 129},
    {"SPBCotVenRel", "Vendedores", "PnlMenuRelCot", 156},
    {"LbOrc", "Orçament. efetivados no período", "PnlMenuOrc", 167},
    {"SPBPedEfePer", "Pedidos efetivados no período", "PnlMenuRelPed", 53},
    {"SpeedButton86", "Pedidos programados", "PnlMenuRelPed", 70},
    {"SPBSitPed", "Situação dos pedidos", "PnlMenuRelPed", 98},
    {"SPBSitDetQtd", "Sit.ped.detalhados com qtd.", "PnlMenuRelPed", 116},
    {"SPBPedFat", "Pedidos faturados ", "PnlMenuRelPed", 99},
    {"SPBValPedFat", "Valor pedido  x valor faturado ", "PnlMenuRelPed", 104},
    {"SPBPedReg", "Pedidos por região", "PnlMenuRelPed", 105},
    {"SPBPedCan", "Pedidos cancelados", "PnlMenuRelPed", 100},
    {"SPBValPedXEmp", "Vlr. do Ped. x Tab. enviado para empresa", "PnlMenuRelPed", 165},
    {"SPBMapVenCol", "Mapa de vendas por coleção", "PnlMenuRelPed", 147},
    {"SpeedButton70", "Por região/cidade/bairro", "PnlMenuRelCliMov", 62},
    {"SpeedButton75", "Por região/cidade com último pedido", "PnlMenuRelCliMov", 65},
    {"SpeedButton76", "Débito dos clientes", "PnlMenuRelCliMov", 81},
    {"SpeedButton77", "Com a data de última compra", "PnlMenuRelCliMov", 119},
    {"SPBRanTet", "Ranking por teto", "PnlMenuRelCliMov", 121},
    {"SPBCliNaoCom", "Não compram dentro de um período", "PnlMenuRelCliMov", 123},
    {"SPBProCli", "Produtos por clientes", "PnlMenuRelCliMov", 126},
    {"SPBRepCli", "Representatividade dos clientes", "PnlMenuRelCliMov", 127},
    {"SPBMovCliColExc", "Mov. cliente por coleção - EXCEL", "PnlMenuRelCliMov", 146},
    {"SPBCliRepExc", "Cliente de uma representada para o excel ", "PnlMenuRelCliMov", 149},
    {"SPDComPedBai", "Por vendedor - Ped. baixados", "PnlMenuRelCom", 78},
    {"SPBPreCom", "Previsão de comissões", "PnlMenuRelCom", 63},
    {"SPBComCom", "Comis. comparativa (recebeu x pagou)", "PnlMenuRelCom", 131},
    {"SpeedButton98", "Débitos/créditos", "PnlMenuRelCom", 109},
    {"SpeedButton99", "Lista de preços", "PnlMenuRelPro", 91},
    {"SPBCurABC", "Curva ABC", "PnlMenuRelPro", 96},
    {"SPBGerEti", "Gera etiquetas", "PnlMenuRelPro", 110},
    {"SPBRepdadePro", "Representatividade dos produtos no período", "PnlMenuRelPro", 74, NaoGuarda},
    {"SBPVenSelPed", "Vendidos selecionando pedidos", "PnlMenuRelPro", 95},
    {"SpeedButton103", "Controle de programação por classe", "PnlMenuRelPro", 154},
    {"SPBVenAnuRep", "Vendas anual representadas", "PnlMenuRelVenAnu", 124},
    {"SPBVenAnuPro", "Vendas anual dos produtos", "PnlMenuRelVenAnu", 97},
    {"SPBVenAnualReg", "Vendas anual por região", "PnlMenuRelVenAnu", 157},
    {"SPBVenAnualCol", "Vendas anual por coleção", "PnlMenuRelVenAnu", 158},
    {"SPBVenAnualVen", "Vendas anual por vendedor", "PnlMenuRelVenAnu", 160},
    {"SBPVenAnuCli", "Vendas anual por cliente", "PnlMenuRelVenAnu", 130},
    // Funções
    {"SpeedButton50", "Baixa pedido/faturamento", "PnlMenuConCom", 45},
    {"SPBBaiDebCli", "Baixa do débito do cliente", "PnlMenuConCom", 79},
    {"SpeedButton52", "Ciclo do pedido", "PnlMenuConCom", 82},
    {"SpeedButton53", "Comissão repres./vendedor", "PnlMenuVen", 64},
    {"SpeedButton54", "Comissão repres./cli/ vend.", "PnlMenuVen", 80},
    {"SBPLanDebCre", "Lançamento débito/crédito", "PnlMenuVen", 101},
    {"SPBLanPerImpVen", "Lançamentos perc.impostos", "PnlMenuVen", 125},
    {"SPBAssociaCliVen", "Associa os clientes a um vendedor ", "PnlMenuVen", 159},
    {"LBImpCli", "Cliente", "PnlMenuImp", 50},
    {"LBImpPro", "Produtos", "PnlMenuImp", 51},
    {"SPBImpCon", "Contatos ", "PnlMenuImp", 151},
    {"SBVarzeli", "Importa capa dos pedidos", "PnlMenuImp", 169},
    {"SpeedButton35", "Pedidos pela regra grupo dos clientes", "PnlMenuImp", 178, Relocaliza},
    {"SpeedButton37", "Cep", "PnlMenuImp", 179, Relocaliza},
    {"SPBExpCli", "Clientes", "PnlMenuExp", 44},
    {"SPBExpPro", "Produtos", "PnlMenuExp", 170},
    {"SPBLanCotRep", "Representadas", "PnlMenuCotMet", 128},
    {"SPBCotVen", "Vendedor", "PnlMenuCotMet", 155},
    {"LbFazPed", "Faz pedido ", "PnlMenuPed", 37, 0, A::NovoPedido},
    {"LBRecPed", "Recupera pedidos", "PnlMenuPed", 41},
    {"LBProEntCla", "Programação de entrega p/classe", "PnlMenuPed", 152},
    {"LBExcVarPedSel", "Exclue vários pedidos selecionados", "PnlMenuPed", 166},
    {"SpeedButton33", "Enviar para as empresa", "PnlMenuPed", 7, RecusaPreposto | Cliente},
    {"SpeedButton36", "Enviar ped. para a central (app das nuvens)", "PnlMenuPed", 47, Firma},
    {"SpeedButton60", "Recebe pedidos (app das nuvens)", "PnlMenuPed", 48, Relocaliza},
    {"SPBEnvPedFtp", "Envia ped. p/ central (FTP)", "PnlMenuPed", 42, Firma},
    {"SPBRecPedFtp", "Recebe pedidos (FTP)", "PnlMenuPed", 43, Firma | Relocaliza},
    {"SpeedButton108", "Importa  pedidos do celula", "PnlMenuPed", 0, 0, A::ImportaCelular},
    {"LBFazOrc", "Orçamento - F6", "PnlMenuOrcGarBon", 4, 0, A::NovoOrcamento},
    {"LbFazGar", "Garantia", "PnlMenuOrcGarBon", 67, 0, A::NovaGarantia},
    {"LBFazBon", "Bonificação", "PnlMenuOrcGarBon", 85, 0, A::NovaBonificacao},
    {"SpeedButton65", "Atualiza por aplicativo das nuvens", "PnlMenuAtuDadRem", 46},
    {"SPBAssSegCli", "Assoc. cliente a segmentos", "PnlMenuCli", 76},
    {"SpeedButton66", "Número cliente na repres.", "PnlMenuCli", 114},
    {"SPBManEma", "Prepara emais para enviar para os clientes", "PnlMenuCli", 143, Cliente},
    {"SPBEmaSeg", "Envia email por segmento", "PnlMenuCli", 77, Cliente},
    {"SPBAssCliGru", "Associa clientes a um grupo", "PnlMenuCli", 111},
    {"SPBMudVen", "Muda vendedor ", "PnlMenuCli", 148},
    // option tiles
    {"EnvEma", "Email", "Opcoes", 112, Cliente},
    {"VP2", "Se há pedidos(s)", "Opcoes", 0, 0, A::VerificaPedidos},  // the order polling's own check
    {"CaoPagRec", "Contas pagar/receber", "Opcoes", 135, Cliente | Relocaliza},
    {"CopiaDados", "Cópia / restauração de dados", "Opcoes", 902, 0, A::CopiaDados},  // TRepForDetBck
    {"OrdCar", "Ordem de carga", "Opcoes", 162, 0, A::OrdemCarga},
    {"ConOrdCar", "Cons. ordem de carga", "Opcoes", 163},
    // footer bar
    {"Cli", "Cliente(F2)", "TelaRodaPe2", 8, 0, A::CadastroCliente},
    {"SBObsCli", "Obs.cli.(F3)", "TelaRodaPe2", 0, 0, A::Painel, nullptr, 0, Qt::Key_F3},
    {"SBDebCli", "Deb.cli.(F4)", "TelaRodaPe2", 0, 0, A::Painel, nullptr, 0, Qt::Key_F4},
    {"SBOrc", "Orçamentos (F6)", "TelaRodaPe2", 4, 0, A::NovoOrcamento},
    {"CarCon", "Contatos(F7)", "TelaRodaPe2", 0, 0, A::Painel, nullptr, 0, Qt::Key_F7},
    {"SBGru", "Grupo(F8)", "TelaRodaPe2", 0, 0, A::Painel, nullptr, 0, Qt::Key_F8},
    {"SBPed", "Ped.cli.(F9)", "TelaRodaPe2", 108, 0, A::PedidosDoCliente},
    {"SBNumCli", "Num.Cli", "TelaRodaPe2", 0, 0, A::NumerosCliente},
    {"TelMar", "Tel.Mark.", "TelaRodaPe2", 141, 0, A::Telemarketing},
    {"SBFicTec", "Ficha tec.", "TelaRodaPe2", 107, 0, A::FichaTecnica},
    {"SBMudRep", "Muda Representante", "TelaRodaPe2", 161, 0, A::MudaRepresentante},
    {"SBConCnpj", "Con.cnpj", "TelaRodaPe2", 901, 0, A::ConsultaCnpj},  // TF_001
};

}  // namespace

// Returns the table itself by reference, in the order of the menu numbers 1 to 5. It is filled
// while the program starts, so code that runs before main, such as another file's static
// initialiser, must not rely on it; the same holds for entradas(), entradasDe() and entrada().
const QVector<MenuPainel>& menus() { return kMenus; }

// The rows are positional, so a later field forces the earlier ones to be written out: a preset
// needs the conditions and A::Janela before it, and the F3 row passes nullptr and 0 as its preset
// to reach the key. Window 0 stands only in rows whose action is not A::Janela. A key in a caption
// is just text: the key field is filled for F3, F4, F7 and F8, while "Cliente(F2)" leaves it out.
// Conditions are combined with |, as in RecusaPreposto | Cliente.
const QVector<Entrada>& entradas() { return kEntradas; }

// Collects the entries placed on one panel, in table order, so moving a row in kEntradas also
// moves it in this result. "PnlMenuCotMet" gives SPBLanCotRep and then SPBCotVen; a panel without
// rows, such as "PnlMenuSobre", or an unknown name gives an empty list. The panels "PnlMenu",
// "Opcoes" and "TelaRodaPe2" have rows here although no item of kMenus leads to them. The caller
// owns the list but not the entries it points to.
QVector<const Entrada*> entradasDe(const QString& painel) {
  QVector<const Entrada*> out;
  // The loop variable has to stay a reference: its address is what goes out. It points into the
  // constant table, which lives until the program ends, whereas the address of a copy would dangle
  // after each turn.
  for (const Entrada& e : kEntradas)
    if (painel == QLatin1String(e.painel)) out << &e;
  return out;
}

// Finds an entry by its control name, which must therefore stay unique in kEntradas, since the
// first match wins. The window number would not do as a key: window 33 stands both in SDBConPro,
// with the condition Firma and the preset PeloInicial, and in SPBConPro, with Modal | Cliente and
// NaoSai. The comparison is case-sensitive and reads the table's name as Latin-1, so control and
// panel names should stay plain ASCII.
const Entrada* entrada(const QString& controle) {
  for (const Entrada& e : kEntradas)
    if (controle == QLatin1String(e.controle)) return &e;
  // Also the answer for the menu buttons and the items of kMenus, whose controls have no row among
  // the entries; callers must test for null before using the result.
  return nullptr;
}

// The bar's controls in their order: the five menu buttons of kMenus and the seven entries placed
// on "PnlMenu", twelve names in all. BtnConObj comes before BtnRelatorios although their menus are
// numbered 5 and 4. A name starting with Btn has to be looked up in menus(), the others with
// entrada(). A new entry on "PnlMenu" does not join this list by itself, and a renamed control has
// to be changed in both places.
const QStringList& barra() {
  // Built on the first call and kept from then on, so the reference returned stays valid and later
  // calls cost nothing. Unlike the two tables above, it does not depend on this file's start-up
  // initialisation having run.
  static const QStringList b{
      QStringLiteral("BtnSistemas"),  QStringLiteral("BtnCadastros"), QStringLiteral("BtnFuncoes"),
      QStringLiteral("SBPConPedDir"), QStringLiteral("SDBFazOrc"),    QStringLiteral("SBPConOrcDir"),
      QStringLiteral("BtnConObj"),    QStringLiteral("BtnRelatorios"), QStringLiteral("SDBConPro"),
      QStringLiteral("SDBEnvPedFab"), QStringLiteral("SDBEnvPedCen"), QStringLiteral("SDBRecPedFAb")};
  return b;
}

}  // namespace app::menu
