#pragma once
#include <QString>

namespace reports {

// Names of the options several report windows offer (a declaration's
// option is found by its name).
inline const QString kPorFanCli = QStringLiteral("PorFanCli");    // customers by trade name
inline const QString kPorFanRep = QStringLiteral("PorFanRep");    // manufacturers by trade name
inline const QString kSemIpiSt = QStringLiteral("SemIpiSt");      // values without IPI and ST
inline const QString kPercFrete = QStringLiteral("PercFrete");    // freight percentage

}  // namespace reports
