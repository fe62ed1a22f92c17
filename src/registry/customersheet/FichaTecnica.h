#pragma once
#include <QString>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class Connection;
}

// The customer's technical sheet: its data and its three templates.
namespace registry::customersheet {

// The report data sets of the sheet, named as the templates read them.
struct SheetData {
  report::DataSet QCli{QStringLiteral("frxDBDataset2")};
  report::DataSet QCliNotFisEle{QStringLiteral("frxDBDataset1")};
  report::DataSet QCliSoc{QStringLiteral("frxDBDataset3")};
  report::DataSet QCliBan{QStringLiteral("frxDBDatasetBan")};
  report::DataSet QCliRefCom{QStringLiteral("frxDBDatasetRefCom")};
  report::DataSet QContatos{QStringLiteral("frxDBDatasetContatos")};
  report::DataSet QCliComFic{QStringLiteral("frxDBDatasetCliComFic")};
  report::DataSet QCliGru{QStringLiteral("frxDBDatasetGruCli")};
  // "Nome do grupo:  " and the group's name; empty keeps "As lojas da rede"
  QString NomGru;
};

// The customer row (QCli), read once when the window opens.
void loadCustomer(db::Connection& main, int codPos, SheetData& d);
// The lists of the summary: invoice settings and partners.
void loadSummary(db::Connection& main, int codPos, SheetData& d);
// The lists of the complete sheet and the group's name; returns the
// customer code the sheet is for (that of the customer row).
int loadComplete(db::Connection& main, SheetData& d);
// True when the billing or delivery street differs from the main one (the
// sheet with the three addresses).
bool enderecosDiferentes(const report::DataSet& cli);

// frxReport1: the summary.
std::unique_ptr<report::Report> frxReport1(const SheetData& d);
// frxReport2 (one address) and frxReport2_TodosEnd (three addresses).
std::unique_ptr<report::Report> frxReport2(const SheetData& d);
std::unique_ptr<report::Report> frxReport2_TodosEnd(const SheetData& d);

}  // namespace registry::customersheet
