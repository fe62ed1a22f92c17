#pragma once
#include <QByteArray>
#include <QString>

#include "platform/db/Db.h"

// The user's own firms (USUARIO, transfer database) and their settings
// strings (PARRAMETRO, local database), as the firm registry keeps them.
namespace registry::firma {

// The firm registry's option boxes and their positions in the settings
// string: 'S' ticked, 'N' not, except "Não quero aviso sobre cópia de
// segurança" (43), which is stored the other way round.
struct Opcoes {
  bool preposto = false;  // 38 "Sou uma unidade que requer atualização de dados"
  bool cnpj = false;      // 39 "Gravar clientes sómente com cnpj válido"
  bool aviPed = false;    // 42 "Recebe aviso da entrada dos pedidos"
  bool aviso = false;     // 43 "Não quero aviso sobre cópia de segurança" (inverted)
  bool ani = false;       // 52 "Recebe aviso de aniversário"
  bool venCli = false;    // 57 "Sómente vend. associado ao cliente"
  bool lanQtd = false;    // 63 "Lança quantidades na baixa do pedido" (hidden)
  bool aprPed = false;    // 80 "Quero que o sistema apresente o pedido ao calcular"
  bool copAut = false;    // 81 "Faça uma cópia do pedido em PDF automaticamente"
  bool cpoBai = false;    // 82 "Todos os campos da baixa"
  // hidden boxes, loaded but never stored
  bool fecPed = false;     // 44
  bool orcPorPro = false;  // 50
  bool envPed = false;     // 65
};

// The boxes as a settings string ticks them ('S'; 43 when 'N').
Opcoes opcoesDe(const QString& par);

// CarregaParametrosFirma: the firm's string; a firm without a row gets one
// of 100 '0' (stored at once). Throws db::Error.
QString carregaParametros(db::Connection& local, int codigo);

// A new firm's row: 70 '0' when it has none. Throws db::Error.
void criaParametrosNovaFirma(db::Connection& local, int codigo);

// GravaParametrosFirma: reloads the firm's string (creating it as above),
// pads a string shorter than 80 characters to 100, sets the registry's
// positions from the boxes and stores the whole string, which is returned.
// Throws db::Error.
QString gravaParametros(db::Connection& local, int codigo, const Opcoes& o);

// The logo stored for a firm (FIGURA, the bytes of a JPEG picture); empty
// without one or without the firm. Throws db::Error.
QByteArray figura(db::Connection& trans, int codigo);

// The firm's company number as the registry accepts it: a valid CNPJ, the
// zero number the registry starts with, or the untouched mask.
bool cnpjAceito(const QString& cgc);

// The firm's blank company number (as a new firm starts) and postal code.
inline const QString kCgcZerado = QStringLiteral("00.000.000/0000-00");
inline const QString kCepZerado = QStringLiteral("00000-000");

}  // namespace registry::firma
