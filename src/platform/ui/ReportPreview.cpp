/*
 * Shows one page of a report as a picture in a scroll area, with a toolbar and keys to move, zoom,
 * search, print and save. The page, zoom and search text are held as members, and the methods that
 * change them end in refresh, which draws the current page again. The pages come either complete
 * through the constructor or a few at a time through build, which lays the report out while the
 * window is already open. showPreview picks between the two and then runs the dialog.
 */
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Flow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/paths/Paths.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Style.h"

namespace ui {

namespace {
QToolButton* button(QWidget* parent, const char* name, const QString& text, const QString& tip = QString()) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(text);
  // Without a tip the caption serves as one, so buttons that show a symbol pass their own.
  b->setToolTip(tip.isEmpty() ? text : tip);
  b->setAutoRaise(true);
  return b;
}
}  // namespace

ReportPreview::ReportPreview(const report::Document& document, QWidget* parent)
    : QDialog(parent), m_doc(document), m_printer(QPrinter::HighResolution) {
  setObjectName(QStringLiteral("Preview"));
  setWindowTitle(m_doc.title.isEmpty() ? QStringLiteral("Visualização") : m_doc.title);
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  // wraps onto two lines on a narrow screen
  auto* bar = new WrapRow;
  layout->addLayout(bar);

  auto* print = button(this, "BtnImprimir", QStringLiteral("Imprimir"));
  auto* setup = button(this, "BtnConfigurarPagina", QStringLiteral("Configurar página"));
  auto* pdf = button(this, "BtnSalvarPdf", QStringLiteral("Salvar PDF"));
  auto* csv = button(this, "BtnExportarCsv", QStringLiteral("Exportar CSV"));
  auto* zoomOut = button(this, "BtnZoomMenos", QStringLiteral("−"), QStringLiteral("Diminuir"));
  m_zoomLabel = new QLabel(this);
  m_zoomLabel->setObjectName(QStringLiteral("LblZoom"));
  auto* zoomIn = button(this, "BtnZoomMais", QStringLiteral("+"), QStringLiteral("Aumentar"));
  auto* width = button(this, "BtnLarguraPagina", QStringLiteral("Largura"), QStringLiteral("Largura da página"));
  auto* whole = button(this, "BtnPaginaInteira", QStringLiteral("Página inteira"));
  auto* first = button(this, "BtnPrimeira", QStringLiteral("|<"), QStringLiteral("Primeira página"));
  auto* prev = button(this, "BtnAnterior", QStringLiteral("<"), QStringLiteral("Página anterior"));
  m_pageBox = new QSpinBox(this);
  m_pageBox->setObjectName(QStringLiteral("EdtPagina"));
  m_pages = new QLabel(this);
  m_pages->setObjectName(QStringLiteral("LblPaginas"));
  // Needs both m_pageBox and m_pages. It also has to run before valueChanged is connected: the new
  // range lifts the box from 0 to 1, and that signal would call setPage while m_view is still
  // null.
  showCount();
  auto* next = button(this, "BtnProxima", QStringLiteral(">"), QStringLiteral("Próxima página"));
  auto* last = button(this, "BtnUltima", QStringLiteral(">|"), QStringLiteral("Última página"));
  m_find = new QLineEdit(this);
  m_find->setObjectName(QStringLiteral("EdtLocalizar"));
  m_find->setPlaceholderText(QStringLiteral("Localizar"));
  m_find->setMaximumWidth(180);
  auto* findBtn = button(this, "BtnLocalizar", QStringLiteral("Localizar"));
  auto* close = button(this, "BtnFechar", QStringLiteral("Fechar"));
  for (QWidget* w : std::initializer_list<QWidget*>{print, setup, pdf, csv, zoomOut, m_zoomLabel, zoomIn, width, whole,
                                                    first, prev, m_pageBox, m_pages, next, last, m_find, findBtn})
    bar->addWidget(w);
  bar->addStretch(1);
  m_whole = {print, setup, pdf, csv};
  // Kept out of m_whole, since closing is how the user stops a layout under way.
  bar->addWidget(close);

  m_scroll = new QScrollArea(this);
  m_scroll->setObjectName(QStringLiteral("Paginas"));
  m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_scroll->setBackgroundRole(QPalette::Dark);
  // Made without a parent because setWidget hands it to the scroll area, which then owns it.
  m_view = new QLabel;
  m_view->setObjectName(QStringLiteral("Pagina"));
  m_scroll->setWidget(m_view);
  layout->addWidget(m_scroll, 1);

  connect(print, &QToolButton::clicked, this, &ReportPreview::printDocument);
  connect(setup, &QToolButton::clicked, this, &ReportPreview::pageSetup);
  connect(pdf, &QToolButton::clicked, this, &ReportPreview::savePdf);
  connect(csv, &QToolButton::clicked, this, &ReportPreview::exportCsv);
  connect(zoomIn, &QToolButton::clicked, this, [this] { setZoom(m_zoom * 1.25); });
  connect(zoomOut, &QToolButton::clicked, this, [this] { setZoom(m_zoom / 1.25); });
  connect(width, &QToolButton::clicked, this, &ReportPreview::fitWidth);
  connect(whole, &QToolButton::clicked, this, &ReportPreview::fitPage);
  connect(first, &QToolButton::clicked, this, [this] { setPage(0); });
  connect(prev, &QToolButton::clicked, this, [this] { setPage(m_page - 1); });
  connect(next, &QToolButton::clicked, this, [this] { setPage(m_page + 1); });
  connect(last, &QToolButton::clicked, this, [this] { setPage(m_doc.pageCount() - 1); });
  // The box counts from 1, m_page from 0.
  connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { setPage(v - 1); });
  connect(findBtn, &QToolButton::clicked, this, [this] { find(m_find->text()); });
  connect(m_find, &QLineEdit::returnPressed, this, [this] { find(m_find->text()); });
  connect(close, &QToolButton::clicked, this, &QDialog::reject);

  // a page's width, within the screen like every window
  placeOnScreen(this, QSize(1000, 800).expandedTo(minimumSizeHint()));
  refresh();
}

void ReportPreview::showCount() {
  // At least 1, so an empty document still gives the box a valid range.
  m_pageBox->setRange(1, std::max(1, m_doc.pageCount()));
  // With 12 pages so far this reads "de 12..." while building and "de 12" afterwards; before the
  // first page it is "de ...".
  m_pages->setText(m_building && m_doc.pageCount() == 0
                       ? QStringLiteral("de ...")
                       : QStringLiteral("de %1%2").arg(m_doc.pageCount()).arg(m_building ? QStringLiteral("...") : QString()));
}

bool ReportPreview::build(report::Report& r, QString* error) {
  m_building = true;
  for (QWidget* w : m_whole) w->setEnabled(false);
  // Pages are gathered afresh from the report, and the title is set by hand because the callback
  // copies pages only.
  m_doc = report::Document();
  m_doc.title = r.name;
  showCount();
  QElapsedTimer slice;
  slice.start();
  bool shown = false;
  // Each slice ends within the 50 ms a window may stall; the window stays
  // application modal, so only this preview answers meanwhile. A report
  // that counts its pages first shows at the first page counted, empty
  // until its first page is laid out again.
  const bool ok = r.prepare(error, [&](const report::Document& d, int pages) {
    // Copies just the pages this preview lacks: with 3 held and 5 laid out, pages 3 and 4 are
    // added.
    for (int i = m_doc.pageCount(); i < pages; ++i) m_doc.addPageOf(d, i);
    if (!shown) {
      shown = true;
      showCount();
      refresh();
      // Must precede show: Qt does not apply a change of modality to a window already visible.
      setWindowModality(Qt::ApplicationModal);
      show();
      QApplication::processEvents();
      // Restarted after the events, so the time they took is not counted against the next slice of
      // layout.
      slice.restart();
    } else if (!isVisible()) {
      // Returning false tells prepare to stop.
      return false;  // closed by the user
    } else if (pages == 1 && m_doc.pageCount() == 1) {
      // the first page laid out after the count: shown at once
      showCount();
      refresh();
      QApplication::processEvents();
      slice.restart();
    } else if (slice.elapsed() >= 20) {
      // The count alone is brought up to date: the page on show has not changed, and drawing it
      // again would slow the layout.
      showCount();
      QApplication::processEvents();
      slice.restart();
    }
    // Asked again because the events just handled may have closed the window.
    return isVisible();
  });
  m_building = false;
  for (QWidget* w : m_whole) w->setEnabled(true);
  if (!ok) {
    // Must be read before hide(), after which a failed layout would look just like a window the
    // user closed.
    const bool closed = shown && !isVisible();
    hide();
    // Closing is no failure, so the caller gets true and no message to show.
    if (closed && error) error->clear();
    return closed;
  }
  showCount();
  refresh();
  return true;
}

void ReportPreview::setPage(int page) {
  // With 5 pages, a request for index 9 goes to 4 and one for -1 to 0; with no pages the result is
  // 0.
  page = std::clamp(page, 0, std::max(0, m_doc.pageCount() - 1));
  // Skips the drawing when nothing would change. The picture is tested too, since the current page
  // may not have been drawn yet.
  if (page == m_page && m_pageBox->value() == page + 1 && !m_view->pixmap().isNull()) return;
  m_page = page;
  refresh();
}

void ReportPreview::setZoom(double zoom) {
  // From 25% to 600%, whether the zoom comes from a button, a key or a fit to the window.
  m_zoom = std::clamp(zoom, 0.25, 6.0);
  refresh();
}

void ReportPreview::fitWidth() {
  if (m_doc.pageCount() == 0) return;
  const double mmWidth = m_doc.pageSize(m_page).width();
  // Millimetres become pixels at 96 dpi, less 20 pixels of room. A page 210 mm wide is about 794
  // pixels, so a viewport of 1000 gives 980 / 794, a zoom of about 1.23.
  setZoom((m_scroll->viewport()->width() - 20) / (mmWidth / 25.4 * 96));
}

void ReportPreview::fitPage() {
  if (m_doc.pageCount() == 0) return;
  const QSizeF mm = m_doc.pageSize(m_page);
  const double zw = (m_scroll->viewport()->width() - 20) / (mm.width() / 25.4 * 96);
  const double zh = (m_scroll->viewport()->height() - 20) / (mm.height() / 25.4 * 96);
  // The smaller zoom lets both sides fit. For 210 x 297 mm in a viewport of 1000 x 800 the width
  // allows 1.23 and the height 0.69, so 0.69 is used.
  setZoom(std::min(zw, zh));
}

void ReportPreview::refresh() {
  {
    // Setting the number would otherwise emit valueChanged and come back here through setPage.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(m_page + 1);
  }
  m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(m_zoom * 100)));
  if (m_doc.pageCount() == 0) {
    // The text replaces any picture in the label, so a later setPage finds no pixmap and draws.
    m_view->setText(QStringLiteral("Nada a imprimir."));
    return;
  }
  const double ratio = devicePixelRatioF();
  // Drawn at the screen's real pixels: a zoom of 1.25 at a ratio of 2 gives 240 dpi. The ratio set
  // on the pixmap below brings it back to its intended size.
  QImage img = m_doc.renderPage(m_page, 96 * m_zoom * ratio);
  // With a search text the page is painted a second time, with that text passed to paintPage. The
  // first image then gives only the size and resolution.
  if (!m_search.isEmpty()) {
    const int dpm = img.dotsPerMeterX();
    img = QImage(img.size(), QImage::Format_RGB32);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // An image made from a size alone starts with undefined pixels.
    img.fill(Qt::white);
    // Lives to the end of this block, so painting is finished before the image is turned into a
    // pixmap.
    QPainter p(&img);
    m_doc.paintPage(p, m_page, {m_search});
  }
  QPixmap pm = QPixmap::fromImage(img);
  pm.setDevicePixelRatio(ratio);
  m_view->setPixmap(pm);
  // The scroll area does not resize its widget by default, so the label must take the new size
  // itself for the scroll bars to follow.
  m_view->resize(pm.deviceIndependentSize().toSize());
}

bool ReportPreview::find(const QString& text) {
  // Kept after the search, so pages visited later are drawn with it too; searching for blank text
  // clears it.
  m_search = text.trimmed();
  if (m_search.isEmpty() || m_doc.pageCount() == 0) {
    refresh();
    return false;
  }
  const int n = m_doc.pageCount();
  // from the page after the current one, wrapping round, the current last
  for (int step = 1; step <= n; ++step) {
    // With 5 pages and index 3 current the order is 4, 0, 1, 2, 3, so text found on the current
    // page alone still counts as found.
    const int p = (m_page + step) % n;
    if (m_doc.pageText(p).contains(m_search, Qt::CaseInsensitive)) {
      m_page = p;
      refresh();
      return true;
    }
  }
  // Nothing was found, but m_search has changed, so the page must be drawn without the marks of
  // the former text.
  refresh();
  return false;
}

void ReportPreview::printDocument() {
  // The dialog works on m_printer, which lives as long as the preview: choices made here or in
  // pageSetup hold for the next print.
  QPrintDialog dlg(&m_printer, this);
  dlg.setWindowTitle(QStringLiteral("Imprimir"));
  if (Dialogs::exec(dlg) != QDialog::Accepted) return;
  QString error;
  if (!m_doc.print(m_printer, &error)) Dialogs::messageBox(error, ui::Icon::Error);
}

void ReportPreview::pageSetup() {
  // the platform's page dialog serves installed printers only: without one
  // it shows nothing at all
  if (m_printer.outputFormat() != QPrinter::NativeFormat) {
    Dialogs::messageBox(QStringLiteral("NENHUMA IMPRESSORA ESTÁ INSTALADA NESTE COMPUTADOR: NÃO HÁ PÁGINA DE "
                                       "IMPRESSORA A CONFIGURAR. O RELATÓRIO PODE SER SALVO EM PDF (\"Salvar PDF\")."),
                        ui::Icon::Information);
    return;
  }
  QPageSetupDialog dlg(&m_printer, this);
  Dialogs::exec(dlg);
}

void ReportPreview::savePdf() {
  QString path = Dialogs::saveFileName(QStringLiteral("Salvar como PDF"), paths::toLocal(QStringLiteral("C:\\RepPelm")),
                                           QStringLiteral("Arquivos PDF (*.pdf)"));
  if (path.isEmpty()) return;
  // A name typed as "vendas" becomes "vendas.pdf", while "vendas.PDF" is left alone.
  if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  QString error;
  if (!m_doc.writePdf(path, &error)) Dialogs::messageBox(error, ui::Icon::Error);
}

void ReportPreview::exportCsv() {
  QString path = Dialogs::saveFileName(QStringLiteral("Exportar CSV"), paths::toLocal(QStringLiteral("C:\\RepPelm")),
                                           QStringLiteral("Arquivos CSV (*.csv)"));
  if (path.isEmpty()) return;
  if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) path += QStringLiteral(".csv");
  QString error;
  if (!m_doc.writeCsv(path, &error)) Dialogs::messageBox(error, ui::Icon::Error);
}

void ReportPreview::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_PageDown: setPage(m_page + 1); return;
    case Qt::Key_PageUp: setPage(m_page - 1); return;
    // Plain Home and End are left to QDialog; with Ctrl they go to the first and last page.
    case Qt::Key_Home: if (e->modifiers() & Qt::ControlModifier) { setPage(0); return; } break;
    case Qt::Key_End: if (e->modifiers() & Qt::ControlModifier) { setPage(m_doc.pageCount() - 1); return; } break;
    case Qt::Key_Plus: setZoom(m_zoom * 1.25); return;
    case Qt::Key_Minus: setZoom(m_zoom / 1.25); return;
    default: break;
  }
  // Escape arrives here, and QDialog closes the window through reject, which build notices as
  // well.
  QDialog::keyPressEvent(e);
}

bool showPreview(report::Report& r, QWidget* parent, QString* error) {
  // a scripted test answers the window without showing it: it gets every page at once
  const bool whole = r.isPrepared() || Dialogs::hasHandler();
  if (whole && !r.isPrepared() && !r.prepare(error)) return false;
  ReportPreview dlg(whole ? r.document() : report::Document(), parent);
  // The report's own name takes the place of the title the constructor took from the document,
  // which is empty when the pages are still to come.
  if (!r.name.isEmpty()) dlg.setWindowTitle(r.name);
  if (!whole && !dlg.build(r, error)) return false;
  // After a build the window is already open and exec goes on with it. If the user closed it
  // meanwhile, exec would open it again, so it is skipped and the call still counts as a success.
  if (whole || dlg.isVisible()) Dialogs::exec(dlg);
  return true;
}

}  // namespace ui
