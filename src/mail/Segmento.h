#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace data {
class DataModule;
}

// A mail to every active customer of a segment: the segment's customers
// marked in CLIENTE.SELECIONADO (every other active customer unmarked) and
// their addresses gathered, one message each, so that no customer sees the
// others' addresses.
namespace mail::segmento {

struct Destinatario {
  int codigo = 0;
  QString nome;
  QString email;
};

struct Destinatarios {
  QVector<Destinatario> comEndereco;  // by name; an address shared by two customers once
  QStringList semEndereco;            // names of those without a usable address
};

// Marks the segment's active customers (neither deactivated, 1, nor
// prospective, 3) and returns them with and without addresses. The marks
// are one transaction. Throws db::Error.
Destinatarios prepara(data::DataModule& dm, int codSeg);

}  // namespace mail::segmento
