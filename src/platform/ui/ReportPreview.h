#pragma once
#include <QDialog>
#include <QPrinter>

#include "platform/report/Document.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace report {
class Report;
}  // namespace report

namespace ui {

// The modal preview of a prepared report: page navigation, zoom, search,
// print (with page setup), save as PDF and export as CSV. Shown through
// Dialogs::exec by showPreview, so tests can answer it.
class ReportPreview : public QDialog {
  Q_OBJECT
 public:
  explicit ReportPreview(const report::Document& document, QWidget* parent = nullptr);

  const report::Document& document() const { return m_doc; }
  int currentPage() const { return m_page; }      // 0-based
  void setPage(int page);
  double zoom() const { return m_zoom; }
  void setZoom(double zoom);                       // 1 = real size on a 96 dpi screen

  void printDocument();
  void pageSetup();
  void savePdf();
  void exportCsv();
  // Goes to the next page (from the current one) holding the text; false when none does.
  bool find(const QString& text);

  // Lays the report out into this preview, showing it (application modal)
  // with its first page as soon as that page is laid out; the rest follows
  // in slices between which the window answers. Until the last page the
  // page count reads "de N..." and printing and saving wait. False, with
  // the error, when the layout fails (the window is then hidden); true and
  // hidden when the user closed it meanwhile, which stops the layout.
  bool build(report::Report& report, QString* error = nullptr);
  bool building() const { return m_building; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void refresh();
  void showCount();
  void fitWidth();
  void fitPage();

  report::Document m_doc;
  QPrinter m_printer;
  int m_page = 0;
  double m_zoom = 1;
  QString m_search;
  QScrollArea* m_scroll = nullptr;
  QLabel* m_view = nullptr;
  QSpinBox* m_pageBox = nullptr;
  QLabel* m_pages = nullptr;
  QLineEdit* m_find = nullptr;
  QLabel* m_zoomLabel = nullptr;
  QList<QWidget*> m_whole;   // what needs every page: print, save, export
  bool m_building = false;
};

// Prepares the report when needed, then shows the modal preview. Returns
// false, with the error, when the report could not be prepared.
bool showPreview(report::Report& r, QWidget* parent = nullptr, QString* error = nullptr);

}  // namespace ui
