#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/DataModule.h"
#include "exchange/Ftp.h"

// The mobile application's data package: one SQLite file the office builds
// in window 046 and uploads to each salesperson's folder on the mobile-order
// server. Two kinds of tables: the data common to every salesperson
// (manufacturers, products with prices, colours and sizes, collections,
// classes, payment terms, carriers, policies, the folder name; postal codes
// apart) and one salesperson's (password, customers, cities, orders). Each
// build drops and recreates its own tables inside one SQLite transaction, so
// a build that fails leaves the package as the last whole build left it;
// the tables of the other kind stay as they were. Any thread; no widgets.
namespace exchange::celular::pacote {

// C:\RepPelm\DadosSQLite\BancoMobilePelm.db
QString arquivo();
inline const QString kNomeArquivo = QStringLiteral("BancoMobilePelm.db");

// CriaBancoMobile: the folder and the file with its placeholder table,
// when missing. Throws db::Error.
void criaBancoMobile(const QString& arquivo = pacote::arquivo());

// Progress for the window's labels L3 and L4; called often, from the thread
// that builds.
using Progresso = std::function<void(const QString& l3, const QString& l4)>;

// MontaDadosComuns. nomeFantasia: EMPRESAS.NOME is the manufacturer's
// trade name ("No aplicativo apareça no nome fantasia da empresa").
// Returns the price rows the package refused ("ERRO EMP.: <linha> SEQ.:
// <seq>"), which the build steps over. Throws db::Error: nothing of the
// build is kept.
QStringList montaDadosComuns(data::DataModule& dm, bool nomeFantasia, const QString& arquivo = pacote::arquivo(),
                             const Progresso& progresso = {});

// "Monta CEPS": the table Cep from CEPPELM. Throws db::Error.
void montaCeps(data::DataModule& dm, const QString& arquivo = pacote::arquivo(), const Progresso& progresso = {});

// What goes into a salesperson's tables.
struct Vendedor {
  int codigo = 0;
  QDate inicio, fim;           // the orders' period (order date)
  bool todosClientes = false;  // "Quero enviar todos os clientes"
};

// MontaDadosVendedor: VENSEN, Cidades and Clientes, and every
// non-cancelled order of the period of those customers (CapPed, CORPED,
// PERMUL, PERMULFIN), whoever their salesperson. A customer is left out,
// with its orders, when its status is 1 or its postal code, street,
// neighbourhood, city or state is empty. Throws db::Error: nothing of the
// build is kept.
void montaDadosVendedor(data::DataModule& dm, const Vendedor& v, const QString& arquivo = pacote::arquivo(),
                        const Progresso& progresso = {});

// The salesperson's folder on the server: "<NomPasCel>/VEN<nnn>".
QString pastaRemota(const QString& nomPasCel, int vendedor);

// EnviaPacoteFtp: the file into the salesperson's folder (made when
// missing) as BancoMobilePelm.db, written under a temporary name and
// renamed over the older package once whole.
struct Envio {
  enum class Resultado { Enviado, SemConexao, Falhou } resultado = Resultado::Enviado;
  QString erro;  // the reason, for the user
};
Envio enviaPacoteFtp(const ftp::Servidor& s, const QString& arquivo, const QString& nomPasCel, int vendedor);

// The hidden "Otimiza SQLite": PRAGMA optimize on the staging file of
// received orders when it exists; errors ignored.
void otimizaSQLite(const QString& staging);

}  // namespace exchange::celular::pacote
