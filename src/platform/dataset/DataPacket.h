#pragma once
#include <QByteArray>
#include <QString>

#include "platform/dataset/Dataset.h"

// The client-dataset XML data packet that other installations read and
// write: <DATAPACKET Version="2.0">, METADATA with FIELDS/FIELD (attrname,
// fieldtype, WIDTH, SUBTYPE, required) and PARAMS (PRIMARY_KEY), then
// ROWDATA with one ROW per record and one attribute per non-null field.
// Numbers, dates and times in the packet's fixed, locale-independent forms.
namespace dataset {

// The packet of every stored record (filter and index ignored), UTF-8 with
// its declaration. Calculated fields are left out.
QByteArray toDataPacket(const Dataset& ds);
// Writes the packet, replacing the file. Throws DatasetError.
void saveToFile(const Dataset& ds, const QString& path);
// A packet already built, written whole or not at all (DatasetError).
void writePacketFile(const QString& path, const QByteArray& packet);

// The most a packet read may hold: a packet is outside input, and one a
// few hundred kilobytes packed may unfold into millions of rows.
struct ReadLimits {
  qint64 maxBytes = 64ll * 1024 * 1024;  // the packet's text
  qint64 maxRows = 200'000;              // its ROW elements
};

// Reads a packet into ds, which is opened on it. When ds has field
// definitions, the packet's fields are matched to them by name regardless
// of case (packet fields it lacks are ignored, its fields the packet lacks
// stay null); otherwise the packet's definitions are taken. Accepts UTF-8
// (declared or not), a declared Latin-1/Windows-1252 encoding and the
// undeclared Windows-1252 bytes of older writers. Throws DatasetError, and
// for a packet past the limits (checked before its rows take the memory)
// PacketTooLarge.
void fromDataPacket(Dataset& ds, const QByteArray& packet, const ReadLimits& limits = {});
void loadFromFile(Dataset& ds, const QString& path, const ReadLimits& limits = {});

class PacketTooLarge : public DatasetError {
 public:
  using DatasetError::DatasetError;
};

}  // namespace dataset
