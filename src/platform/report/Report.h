#pragma once
// The banded report engine behind every printed document and report.
//
// A layout is C++ that builds a Report: data sets, bands in print order and
// the objects on them (positions in millimetres from the band's top left).
// Texts hold expressions in brackets, evaluated for every printed row:
//   [QCli."NOME"]            a field of a data set (names ignore case)
//   [NOME]                   a field of the band's own data set
//   [QCapPed."VALORPEDIDO" - QCapPed."TOTIPI"]   arithmetic (+ - * /)
//   [SUM(QImpPed."QTDTOTAL" * QImpPed."VALORDIGITADO")]  sums over the rows
//        printed: in a group footer per group, in a data footer per list, in
//        the summary over the report, in the page footer per page; a second
//        argument names the data band when it is not the obvious one
//   COUNT(band) MIN MAX AVG  IIF(cond, a, b)  FORMATFLOAT('mask', x)  UPPERCASE TRIM
//   [Date] [Time] [Page] [TotalPages#] (two passes) [Line#] and variables
//        set with setVariable
// A memo's display format (core::formatFloat masks, "#,##0.00") applies to
// every number it prints; dates print dd/mm/yyyy.
//
//   report::Report r(QStringLiteral("Clientes"));
//   r.page().margins = {10, 10, 10, 10};
//   auto& cli = r.addDataSet(QStringLiteral("QCli"));
//   cli.setQuery(dm.main(), QStringLiteral("select * from CLIENTE order by CIDADE"));
//   r.title(10).addMemo(QStringLiteral("Titulo"), {0, 0, 190, 8}, QStringLiteral("CLIENTES"))
//       .font = report::Font::pt(QStringLiteral("Arial"), 14, true);
//   auto& rows = r.addData(QStringLiteral("MasterData1"), QStringLiteral("QCli"), 5);
//   rows.addGroup(QStringLiteral("[QCli.\"CIDADE\"]"), 6, 6);    // header, footer
//   rows.groups()[0].header->addMemo(QStringLiteral("Cidade"), {0, 0, 100, 5}, QStringLiteral("[CIDADE]"));
//   rows.groups()[0].footer->addMemo(QStringLiteral("Qtd"), {0, 0, 100, 5},
//                                    QStringLiteral("Clientes: [COUNT(MasterData1)]"));
//   rows.addMemo(QStringLiteral("Nome"), {0, 0, 120, 5}, QStringLiteral("[QCli.\"NOME\"]"));
//   r.pageFooter(6).addMemo(QStringLiteral("Pag"), {150, 0, 40, 5},
//                           QStringLiteral("Pagina [Page] de [TotalPages#]"));
//   r.object(QStringLiteral("Titulo")).setText(QStringLiteral("CLIENTES ATIVOS"));  // no-op when absent
//   if (!r.exportPdf(path, &error)) ...;        // or ui::showPreview(r)
//
// Print order: title (page 1), page header (every page), each data band in
// the order added (its header only when it has rows, groups, rows, details,
// footer), summary; page footer at the foot of every page. A data band
// without a data set prints once. Objects of pageObjects() print on page 1.
// Hooks: onBeforePrepare runs once data is loaded; onBeforePrint runs for
// every object of every band and row before it prints and may change it
// (what it changes stays changed, so set both ways); onBandBeforePrint may
// switch a band off for a row, which then counts in no sum.
// A document kind keeps its layouts in a Catalogue: (layout, variant) gives a
// fresh Report, an unknown pair an error. The window layer (ui/ReportPreview.h) has the preview.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/report/Document.h"

class QWidget;
namespace db {
class Connection;
class Query;
}

namespace report {

// Rows a report reads: kept in memory, either given by code or read from a
// query that runs anew at every prepare. Outside its own band a set is read
// at its current row (the first unless code moves it): single-row sources
// such as the document header or the customer are bound that way.
class DataSet {
 public:
  explicit DataSet(const QString& name = QString());
  const QString& name() const { return m_name; }

  void setFields(const QStringList& fields);
  void addRow(const QVariantList& values);      // in field order
  void addRow(const QVariantMap& values);       // by field name
  // count rows read where their owner keeps them, a cell at a time as the
  // report reaches it: a report over a table of many rows copies none
  using Source = std::function<QVariant(int row, int column)>;
  void setRows(int count, Source cell);
  void clear();                                 // the rows, not the fields

  // A live query (named parameters), run at every prepare.
  void setQuery(db::Connection& c, const QString& sql, const QVariantMap& params = {});
  // Runs a prepared, bound query now and keeps its rows. Throws db::Error.
  void load(db::Query& q);
  // Runs the query set with setQuery; false with the error when it fails.
  bool refresh(QString* error = nullptr);

  // As the detail of a data band: only the rows whose detail fields equal
  // the master row's fields.
  void setMasterLink(const QStringList& detailFields, const QStringList& masterFields);
  const QStringList& linkDetail() const { return m_linkDetail; }
  const QStringList& linkMaster() const { return m_linkMaster; }
  // As the detail of a data band whose owner knows the rows under each of
  // the master's rows, one after the other (the first and how many): no
  // index of the link fields is made over its rows at each pass.
  using DetailRows = std::function<std::pair<int, int>(int masterRow)>;
  void setDetailRows(DetailRows rows) { m_detailRows = std::move(rows); }
  const DetailRows& detailRows() const { return m_detailRows; }

  int rowCount() const { return m_cell ? m_count : int(m_rows.size()); }
  const QStringList& fields() const { return m_fields; }
  int fieldIndex(const QString& field) const;    // ignoring case; -1 when absent
  QVariant value(int row, int column) const;
  QVariant value(int row, const QString& field) const;
  QVariant value(const QString& field) const { return value(m_current, field); }
  int current() const { return m_current; }
  void setCurrent(int row) { m_current = row; }

 private:
  QString m_name;
  QStringList m_fields;
  QHash<QString, int> m_index;
  std::vector<QVector<QVariant>> m_rows;
  Source m_cell;
  int m_count = 0;
  int m_current = 0;
  db::Connection* m_conn = nullptr;
  QString m_sql;
  QVariantMap m_params;
  QStringList m_linkDetail, m_linkMaster;
  DetailRows m_detailRows;
};

// The fonts of the original layouts map to free fonts (DejaVu), embedded in
// every PDF.
struct Font {
  QString family = QStringLiteral("Arial");
  double size = 10;   // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  QColor color = Qt::black;

  static Font pt(const QString& family, double points, bool bold = false);
  // A height given in pixels at 96 dpi (9 pixels = 6.75 points).
  static Font px(const QString& family, double pixels, bool bold = false);
};
// The free family that stands for a family name of the layouts.
QString freeFamily(const QString& family);
// The millimetres a text takes on one line in a font, as the engine lays it
// out (a layout fits its captions with it).
double textWidth(const Font& font, const QString& text);

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct Frame {
  bool left = false, top = false, right = false, bottom = false;
  double width = 0.5;   // points
  QColor color = Qt::black;
  static Frame all(double width = 0.5) { return {true, true, true, true, width, Qt::black}; }
  bool any() const { return left || top || right || bottom; }
};

class Band;

// What every printed object has. The fields code may change while the
// report runs (text, visibility, format, position, font colour) are plain
// members, and are restored between the two passes of a report that counts
// its pages.
class Object {
 public:
  enum class Kind { Memo, Picture, Line, Shape, Gradient, Barcode };
  Object(Kind kind, const QString& name, const QRectF& rect) : m_kind(kind), name(name), rect(rect) {}
  virtual ~Object() = default;
  Kind kind() const { return m_kind; }
  Band* band() const { return m_band; }

 private:
  Kind m_kind;
  Band* m_band = nullptr;
  friend class Band;

 public:
  QString name;
  QRectF rect;               // millimetres from the band's top left
  bool visible = true;
  QString text;              // memo text; barcode data; picture file (expressions)
  QString displayFormat;     // number mask for what the expressions print
  Font font;

  void setLeftPx(double px) { rect.moveLeft(px * 25.4 / 96.0); }   // 96 per inch
};

class Memo : public Object {
 public:
  Memo(const QString& name, const QRectF& rect, const QString& text) : Object(Kind::Memo, name, rect) {
    this->text = text;
  }
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool wordWrap = true;
  bool stretch = false;      // grows (and its band with it) to hold its text
  bool literal = false;      // no expressions; the text prints as it stands
  bool inteiro = false;      // one line (no wrap) that prints smaller before it is cut, as a figure does
  // a wrapped text (a name) with more lines than its box holds prints in
  // smaller type (down to half) before its last lines are left out
  bool encolhe = false;
  bool html = false;         // simple tags: <b> <i> <u> <br> <font color>
  Frame frame;
  QColor fill;               // invalid: none
  double gapX = 2 * 25.4 / 96, gapY = 25.4 / 96;   // inner margins, mm
  // mm: the widest of the texts a one-line memo prints, when its layout
  // measured it (0: not known). Within the box, no text of the memo is
  // measured again as it prints (a long list's figures and numbers, each
  // met once, were most of the layout's work).
  double widest = 0;
};

class Picture : public Object {
 public:
  enum class Source { File, Field, Fixed };
  enum class Fit { Natural, KeepAspect, Stretch };
  Picture(const QString& name, const QRectF& rect) : Object(Kind::Picture, name, rect) {}
  // File: text is an expression giving the path (Windows path texts are
  // turned into local ones; the name's case is not significant). Field:
  // text is an expression giving the image bytes (a blob column).
  Source source = Source::Fixed;
  QImage image;              // Fixed
  QString fallbackFile;      // printed when the picture is missing or unreadable
  Fit fit = Fit::KeepAspect;
  bool center = true;
  Frame frame;
};

class Line : public Object {
 public:
  // A horizontal line has height 0, a vertical one width 0.
  Line(const QString& name, const QRectF& rect) : Object(Kind::Line, name, rect) {}
  double width = 0.5;        // points
  QColor color = Qt::black;
};

class Shape : public Object {
 public:
  Shape(const QString& name, const QRectF& rect) : Object(Kind::Shape, name, rect) {}
  Frame frame = Frame::all();
  QColor fill;
  double radius = 0;         // rounded corners, mm
};

class Gradient : public Object {
 public:
  Gradient(const QString& name, const QRectF& rect) : Object(Kind::Gradient, name, rect) {}
  QColor start = Qt::white, end = Qt::gray;
  bool vertical = false;
};

class Barcode : public Object {
 public:
  enum class Type { Gs1_128, Code128, Ean13 };
  Barcode(const QString& name, const QRectF& rect, const QString& data) : Object(Kind::Barcode, name, rect) {
    text = data;
  }
  Type type = Type::Code128;
  bool showText = true;
  double zoom = 1;           // module width in pixels at 96 dpi; shrunk to fit the box
  QColor color = Qt::black;
};

enum class BandKind { ReportTitle, PageHeader, PageFooter, Summary, Data, DataHeader, DataFooter, GroupHeader, GroupFooter };

class Band {
  BandKind m_kind;

 public:
  Band(BandKind kind, const QString& name, double height) : m_kind(kind), name(name), height(height) {}
  virtual ~Band() = default;
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;
  BandKind kind() const { return m_kind; }

  QString name;
  double height;             // mm; grows with stretching memos
  bool visible = true;
  bool startNewPage = false;
  bool reprintOnNewPage = false;   // headers: again at the top of every page
  bool printIfEmpty = false;       // data header and footer: even without rows

  Memo& addMemo(const QString& name, const QRectF& rect, const QString& text = QString());
  Picture& addPicture(const QString& name, const QRectF& rect);
  Line& addLine(const QString& name, const QRectF& rect);
  Shape& addRect(const QString& name, const QRectF& rect);
  Gradient& addGradient(const QString& name, const QRectF& rect);
  Barcode& addBarcode(const QString& name, const QRectF& rect, const QString& data);
  const std::vector<std::unique_ptr<Object>>& objects() const { return m_objects; }

  class DataBand* owner() const { return m_owner; }   // for headers, footers and groups

 private:
  template <class T, class... A> T& add(A&&... a);
  std::vector<std::unique_ptr<Object>> m_objects;
  class DataBand* m_owner = nullptr;
  friend class DataBand;
};

struct Group {
  QString condition;         // an expression; the group breaks when its value changes
  Band* header = nullptr;
  Band* footer = nullptr;
};

// One list of the report: a row band over a data set, with its heading,
// groups, footer and one level of detail lists.
class DataBand : public Band {
 public:
  DataBand(const QString& name, const QString& dataSet, double height)
      : Band(BandKind::Data, name, height), dataSet(dataSet) {}
  QString dataSet;           // empty: printed once

  Band& header(double height);          // printed before the first row, only when there are rows
  Band& footer(double height);
  Band* headerBand() const { return m_header.get(); }
  Band* footerBand() const { return m_footer.get(); }
  // Groups nest in the order added (outer first).
  Group& addGroup(const QString& condition, double headerHeight, double footerHeight);
  std::deque<Group>& groups() { return m_groups; }
  // A detail list printed under every row (its data set linked with setMasterLink).
  DataBand& addDetail(const QString& name, const QString& dataSet, double height);
  const std::vector<std::unique_ptr<DataBand>>& details() const { return m_details; }
  DataBand* master() const { return m_master; }

  // Rows side by side: count columns of the given width and gap (mm), filled
  // across and then down; or columns at explicit left positions.
  void setColumns(int count, double width, double gap);
  void setColumnPositions(const std::vector<double>& lefts, double width);
  const std::vector<double>& columnLefts() const { return m_columns; }
  double columnWidth() const { return m_columnWidth; }

 private:
  std::unique_ptr<Band> m_header, m_footer;
  std::deque<Group> m_groups;   // references to groups stay valid
  std::vector<std::unique_ptr<Band>> m_groupBands;
  std::vector<std::unique_ptr<DataBand>> m_details;
  DataBand* m_master = nullptr;
  std::vector<double> m_columns;
  double m_columnWidth = 0;
};

struct Page {
  QSizeF size{210, 297};     // mm; wider than high is landscape
  struct Margins { double left, top, right, bottom; } margins{10, 10, 10, 10};
  static QSizeF a4() { return {210, 297}; }
  static QSizeF a4Landscape() { return {297, 210}; }
};

class Report;
struct Cache;

// What a hook sees while an object or band is about to print.
class PrintContext {
 public:
  virtual ~PrintContext() = default;
  virtual Report& report() const = 0;
  virtual const Band& band() const = 0;
  virtual int page() const = 0;                 // 1-based
  // A field of a data set at its current row (the printing row for the band's own set).
  virtual QVariant value(const QString& dataSet, const QString& field) const = 0;
  // What the named object prints for the current row (expressions evaluated).
  virtual QString textOf(const QString& objectName) const = 0;
};

// A handle for code: every setter is a no-op when the object does not exist.
class Ref {
 public:
  explicit Ref(Object* o = nullptr) : m_o(o) {}
  bool exists() const { return m_o != nullptr; }
  Object* get() const { return m_o; }
  Ref& setText(const QString& text);
  Ref& setVisible(bool visible);
  Ref& setDisplayFormat(const QString& mask);
  Ref& setLeftPx(double px);
  Ref& setFontColor(const QColor& color);
  Ref& setImage(const QImage& image);           // pictures: a fixed picture
  QString text() const { return m_o ? m_o->text : QString(); }
  bool visible() const { return m_o && m_o->visible; }

 private:
  Object* m_o;
};

class Report {
 public:
  explicit Report(const QString& name = QString());
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  QString name;              // the document's title (PDF metadata, preview caption)
  Page& page() { return m_page; }

  DataSet& addDataSet(const QString& name);
  DataSet* dataSet(const QString& name) const;   // ignoring case
  QStringList dataSetNames() const;

  Band& title(double height);
  Band& pageHeader(double height);
  Band& pageFooter(double height);
  Band& summary(double height);
  DataBand& addData(const QString& name, const QString& dataSet, double height);
  Band& pageObjects();       // objects outside any band: printed once, on page 1
  Band* titleBand() const { return m_title.get(); }
  Band* pageHeaderBand() const { return m_pageHeader.get(); }
  Band* pageFooterBand() const { return m_pageFooter.get(); }
  Band* summaryBand() const { return m_summary.get(); }
  Band* pageObjectsBand() const { return m_pageObjects.get(); }
  const std::vector<std::unique_ptr<DataBand>>& dataBands() const { return m_data; }

  void setVariable(const QString& name, const QVariant& value);
  QVariant variable(const QString& name) const;
  bool hasVariable(const QString& name) const;

  // Found by name ignoring case (objects of every band, then bands).
  Ref object(const QString& name) const;
  Object* findObject(const QString& name) const;
  Band* band(const QString& name) const;

  void onBeforePrepare(std::function<void(Report&)> hook) { m_beforePrepare = std::move(hook); }
  void onBeforePrint(std::function<void(Object&, const PrintContext&)> hook) { m_beforePrint = std::move(hook); }
  void onBandBeforePrint(std::function<void(Band&, const PrintContext&)> hook) { m_bandBeforePrint = std::move(hook); }

  // Stops a long build when the flag turns true (prepare then fails).
  void setCancelFlag(const std::atomic<bool>* flag) { m_cancel = flag; }

  // Loads the data, runs the hooks and lays the pages out. False with the
  // error when a query fails, a hook throws or the build is cancelled.
  bool prepare(QString* error = nullptr);
  // The same, telling after every page laid out (the document so far, whose
  // first `pages` pages are final), so that a preview shows the first page
  // while the rest is laid out. onPage returning false stops the build
  // (prepare then fails as cancelled). A report that prints its page count
  // counts them first, telling 0 pages after each page counted, and tells
  // its pages while laying them out again.
  using PageReady = std::function<bool(const Document& document, int pages)>;
  bool prepare(QString* error, const PageReady& onPage);
  bool isPrepared() const { return m_prepared; }
  const Document& document() const { return m_document; }
  // Names an expression could not resolve during the last prepare.
  const QStringList& warnings() const { return m_warnings; }

  // Prepare when needed, then write. Never leaves a partial file.
  bool exportPdf(const QString& path, QString* error = nullptr);
  bool exportCsv(const QString& path, QString* error = nullptr);

 private:
  friend class Engine;
  Page m_page;
  std::vector<std::unique_ptr<DataSet>> m_dataSets;
  std::unique_ptr<Band> m_title, m_pageHeader, m_pageFooter, m_summary, m_pageObjects;
  std::vector<std::unique_ptr<DataBand>> m_data;
  QHash<QString, QVariant> m_variables;
  std::function<void(Report&)> m_beforePrepare;
  std::function<void(Object&, const PrintContext&)> m_beforePrint;
  std::function<void(Band&, const PrintContext&)> m_bandBeforePrint;
  const std::atomic<bool>* m_cancel = nullptr;
  Document m_document;
  QStringList m_warnings;
  bool m_prepared = false;
  std::unique_ptr<Cache> m_cache;   // decoded pictures and barcodes, kept across prepares
};

// The layouts of one document kind, chosen at run time by layout number and
// address variant; every print gets a fresh report.
class Catalogue {
 public:
  using Factory = std::function<std::unique_ptr<Report>()>;
  void add(int layout, int variant, Factory factory);
  bool has(int layout, int variant) const;
  // nullptr, with the error "Layout de relatório N/V não existe.", for an
  // unknown pair.
  std::unique_ptr<Report> create(int layout, int variant, QString* error = nullptr) const;

 private:
  std::map<std::pair<int, int>, Factory> m_factories;
};

}  // namespace report
