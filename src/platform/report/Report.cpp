/*
 * Builds and holds the model of a banded report: data sets with their rows, bands with the objects
 * on them, variables, and the document that comes out. Code fills a Report first; the two export
 * methods then run prepare when no prepared document exists and pass the writing on to the
 * document. The report owns data sets and top-level bands, and each band owns its objects, through
 * unique_ptr, so references handed out stay valid while more are added. Lookups by name ignore
 * case, either through upper-case keys or by a case-insensitive compare. A Catalogue picks the
 * factory that makes a fresh Report.
 */
#include "platform/report/Report.h"

#include "platform/core/Memoria.h"
#include "platform/db/Db.h"
#include "platform/report/Internal.h"

namespace report {

// ---- DataSet ----

DataSet::DataSet(const QString& name) : m_name(name) {}

// The index is keyed by upper-case name, so two fields that differ only in case share one entry
// and the later column wins. Rows already held keep their values by position; they are cut or
// padded with null values to the new width.
void DataSet::setFields(const QStringList& fields) {
  m_fields = fields;
  m_index.clear();
  for (int i = 0; i < fields.size(); ++i) m_index.insert(fields.at(i).toUpper(), i);
  for (auto& r : m_rows) r.resize(fields.size());
}

// Every stored row is exactly as wide as the field list, which value() relies on: missing values
// stay null and surplus ones are dropped. The fields must therefore be set first.
void DataSet::addRow(const QVariantList& values) {
  QVector<QVariant> row(m_fields.size());
  for (int i = 0; i < m_fields.size() && i < values.size(); ++i) row[i] = values.at(i);
  m_rows.push_back(std::move(row));
}

void DataSet::addRow(const QVariantMap& values) {
  QVector<QVariant> row(m_fields.size());
  for (auto it = values.begin(); it != values.end(); ++it) {
    // A key that is no field is skipped, and a field without a key stays null.
    const int i = fieldIndex(it.key());
    if (i >= 0) row[i] = it.value();
  }
  m_rows.push_back(std::move(row));
}

// Swaps stored rows for a callback. The fields are left alone and value() still checks the column
// against them, so setFields has to name the callback's columns.
void DataSet::setRows(int count, Source cell) {
  m_rows.clear();
  m_count = count;
  m_cell = std::move(cell);
  m_current = 0;
}

// The query, its parameters and the master link survive, so a later refresh can fill the set
// again.
void DataSet::clear() {
  m_rows.clear();
  m_cell = nullptr;
  m_count = 0;
  m_current = 0;
}

// Nothing runs here. Only the address of the connection is kept, so it must outlive every refresh.
void DataSet::setQuery(db::Connection& c, const QString& sql, const QVariantMap& params) {
  m_conn = &c;
  m_sql = sql;
  m_params = params;
}

void DataSet::load(db::Query& q) {
  // Executed before anything is cleared: when this throws, the set still has its former rows.
  q.exec();
  const QSqlRecord rec = q.record();
  QStringList names;
  // The names become lookup keys in setFields, where padding around a name would make the field
  // impossible to find.
  for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i).trimmed();
  // Emptied before setFields, which would otherwise resize every old row for nothing.
  m_rows.clear();
  m_cell = nullptr;
  m_count = 0;
  setFields(names);
  while (q.next()) {
    QVector<QVariant> row(names.size());
    for (int i = 0; i < names.size(); ++i) row[i] = q.qt().value(i);
    m_rows.push_back(std::move(row));
  }
  m_current = 0;
}

bool DataSet::refresh(QString* error) {
  // A set filled by code has no query and counts as refreshed, so a caller can refresh all sets
  // alike.
  if (!m_conn) return true;
  try {
    db::Query q(*m_conn, m_sql);
    for (auto it = m_params.begin(); it != m_params.end(); ++it) q.bind(it.key(), it.value());
    load(q);
    return true;
  } catch (const db::Error& e) {
    if (error) *error = e.text();
    return false;
  }
}

void DataSet::setMasterLink(const QStringList& detailFields, const QStringList& masterFields) {
  m_linkDetail = detailFields;
  m_linkMaster = masterFields;
}

int DataSet::fieldIndex(const QString& field) const { return m_index.value(field.toUpper(), -1); }

QVariant DataSet::value(int row, int column) const {
  // A field name that is not found arrives here as column -1 and gives a null value like any other
  // position out of range. The cell callback is thus asked only for rows and columns that exist.
  if (row < 0 || row >= rowCount() || column < 0 || column >= m_fields.size()) return {};
  if (m_cell) return m_cell(row, column);
  return m_rows[std::size_t(row)][column];
}

QVariant DataSet::value(int row, const QString& field) const { return value(row, fieldIndex(field)); }

// ---- fonts ----

Font Font::pt(const QString& family, double points, bool bold) {
  Font f;
  f.family = family;
  f.size = points;
  f.bold = bold;
  return f;
}

Font Font::px(const QString& family, double pixels, bool bold) { return pt(family, pixels * 72.0 / 96.0, bold); }

// The order of the tests decides the result. Fixed-width names come first, then serif ones, then
// narrow ones, and whatever is left becomes DejaVu Sans. A name that already starts with DejaVu is
// returned as given.
QString freeFamily(const QString& family) {
  const QString f = family.trimmed().toLower();
  if (f.startsWith(QLatin1String("dejavu"))) return family;
  if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("consolas")) || f.contains(QLatin1String("mono")))
    return QStringLiteral("DejaVu Sans Mono");
  // "MS Sans Serif" contains "serif" but is a sans face, hence the second look for "sans"; "Times
  // New Roman" goes on to DejaVu Serif.
  if (f.contains(QLatin1String("times")) || f.contains(QLatin1String("georgia")) || f.contains(QLatin1String("serif")) ||
      f.contains(QLatin1String("garamond")))
    return f.contains(QLatin1String("sans")) ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Serif");
  if (f.contains(QLatin1String("narrow")) || f.contains(QLatin1String("condensed")))
    return QStringLiteral("DejaVu Sans Condensed");
  return QStringLiteral("DejaVu Sans");
}

// ---- bands ----

template <class T, class... A>
T& Band::add(A&&... a) {
  auto o = std::make_unique<T>(std::forward<A>(a)...);
  o->m_band = this;
  // Taken before the pointer moves into the vector. The object itself stays put when the vector
  // grows, so callers may keep the reference.
  T& ref = *o;
  m_objects.push_back(std::move(o));
  return ref;
}

Memo& Band::addMemo(const QString& name, const QRectF& rect, const QString& text) { return add<Memo>(name, rect, text); }
Picture& Band::addPicture(const QString& name, const QRectF& rect) { return add<Picture>(name, rect); }
Line& Band::addLine(const QString& name, const QRectF& rect) { return add<Line>(name, rect); }
Shape& Band::addRect(const QString& name, const QRectF& rect) { return add<Shape>(name, rect); }
Gradient& Band::addGradient(const QString& name, const QRectF& rect) { return add<Gradient>(name, rect); }
Barcode& Band::addBarcode(const QString& name, const QRectF& rect, const QString& data) {
  return add<Barcode>(name, rect, data);
}

// The first call creates the band, named after the data band's name at that moment; a later call
// changes the height and keeps the objects already on it.
Band& DataBand::header(double height) {
  if (!m_header) {
    m_header = std::make_unique<Band>(BandKind::DataHeader, name + QStringLiteral("Header"), height);
    m_header->m_owner = this;
  }
  m_header->height = height;
  return *m_header;
}

Band& DataBand::footer(double height) {
  if (!m_footer) {
    m_footer = std::make_unique<Band>(BandKind::DataFooter, name + QStringLiteral("Footer"), height);
    m_footer->m_owner = this;
  }
  m_footer->height = height;
  return *m_footer;
}

Group& DataBand::addGroup(const QString& condition, double headerHeight, double footerHeight) {
  // Numbered from 1 in nesting order: the first group of MasterData1 gets MasterData1GroupHeader1
  // and MasterData1GroupFooter1.
  const QString n = QString::number(m_groups.size() + 1);
  auto h = std::make_unique<Band>(BandKind::GroupHeader, name + QStringLiteral("GroupHeader") + n, headerHeight);
  auto f = std::make_unique<Band>(BandKind::GroupFooter, name + QStringLiteral("GroupFooter") + n, footerHeight);
  h->m_owner = this;
  f->m_owner = this;
  // The Group holds plain pointers; m_groupBands, filled next, owns the two bands for as long as
  // the data band lives.
  m_groups.push_back({condition, h.get(), f.get()});
  m_groupBands.push_back(std::move(h));
  m_groupBands.push_back(std::move(f));
  return m_groups.back();
}

DataBand& DataBand::addDetail(const QString& name, const QString& dataSet, double height) {
  auto d = std::make_unique<DataBand>(name, dataSet, height);
  d->m_master = this;
  m_details.push_back(std::move(d));
  return *m_details.back();
}

void DataBand::setColumns(int count, double width, double gap) {
  m_columns.clear();
  // Three columns of 60 mm with a gap of 5 start at 0, 65 and 130. A count of zero or less leaves
  // no columns.
  for (int i = 0; i < count; ++i) m_columns.push_back(i * (width + gap));
  m_columnWidth = width;
}

void DataBand::setColumnPositions(const std::vector<double>& lefts, double width) {
  m_columns = lefts;
  m_columnWidth = width;
}

// ---- Ref ----

Ref& Ref::setText(const QString& text) {
  if (m_o) m_o->text = text;
  return *this;
}
Ref& Ref::setVisible(bool visible) {
  if (m_o) m_o->visible = visible;
  return *this;
}
Ref& Ref::setDisplayFormat(const QString& mask) {
  if (m_o) m_o->displayFormat = mask;
  return *this;
}
Ref& Ref::setLeftPx(double px) {
  if (m_o) m_o->setLeftPx(px);
  return *this;
}
Ref& Ref::setFontColor(const QColor& color) {
  if (m_o) m_o->font.color = color;
  return *this;
}
Ref& Ref::setImage(const QImage& image) {
  // The cast below is valid only for a picture; on another kind of object the call does nothing.
  if (m_o && m_o->kind() == Object::Kind::Picture) {
    auto* p = static_cast<Picture*>(m_o);
    p->image = image;
    // A picture that was read from a file or a field has to switch to Fixed, the source that image
    // belongs to.
    p->source = Picture::Source::Fixed;
  }
  return *this;
}

// ---- Report ----

Report::Report(const QString& name) : name(name), m_cache(std::make_unique<Cache>()) {}
Report::~Report() {
  // a report of many pages gives its memory back when it goes (its pages
  // and rows first, then the allocator's hold on them)
  const bool grande = m_document.pageCount() > 100;
  // Replaced here by hand because members are destroyed only after this body ends, which would be
  // after the allocator was asked to give memory back. The page count is read above, while the
  // pages still exist.
  m_document = Document();
  m_dataSets.clear();
  m_cache.reset();
  // off the window's thread: trimming after 5,700 pages took 35 ms
  if (grande) core::devolveMemoriaAParte();
}

DataSet& Report::addDataSet(const QString& name) {
  // A name already taken, in whatever case, returns the existing set with its rows and query, so
  // names stay unique within a report.
  if (DataSet* d = dataSet(name)) return *d;
  m_dataSets.push_back(std::make_unique<DataSet>(name));
  return *m_dataSets.back();
}

DataSet* Report::dataSet(const QString& name) const {
  for (const auto& d : m_dataSets)
    if (d->name().compare(name, Qt::CaseInsensitive) == 0) return d.get();
  return nullptr;
}

QStringList Report::dataSetNames() const {
  QStringList out;
  for (const auto& d : m_dataSets) out << d->name();
  return out;
}

namespace {
// Shared by the bands a report has once: created on first use, after which a call only sets the
// height. Asking for a band just to reach it therefore overwrites its height.
Band& single(std::unique_ptr<Band>& slot, BandKind kind, const QString& name, double height) {
  if (!slot) slot = std::make_unique<Band>(kind, name, height);
  slot->height = height;
  return *slot;
}
}  // namespace

Band& Report::title(double h) { return single(m_title, BandKind::ReportTitle, QStringLiteral("ReportTitle1"), h); }
Band& Report::pageHeader(double h) { return single(m_pageHeader, BandKind::PageHeader, QStringLiteral("PageHeader1"), h); }
Band& Report::pageFooter(double h) { return single(m_pageFooter, BandKind::PageFooter, QStringLiteral("PageFooter1"), h); }
Band& Report::summary(double h) { return single(m_summary, BandKind::Summary, QStringLiteral("ReportSummary1"), h); }
Band& Report::pageObjects() {
  // This band also has the kind ReportTitle, so kind() does not tell it from the title; compare
  // with pageObjectsBand() instead.
  if (!m_pageObjects) m_pageObjects = std::make_unique<Band>(BandKind::ReportTitle, QStringLiteral("Page1"), 0);
  return *m_pageObjects;
}

DataBand& Report::addData(const QString& name, const QString& dataSet, double height) {
  m_data.push_back(std::make_unique<DataBand>(name, dataSet, height));
  return *m_data.back();
}

void Report::setVariable(const QString& name, const QVariant& value) { m_variables.insert(name.toUpper(), value); }
// An unknown name gives an invalid QVariant, the same as a variable set to one; hasVariable tells
// the two apart.
QVariant Report::variable(const QString& name) const { return m_variables.value(name.toUpper()); }
bool Report::hasVariable(const QString& name) const { return m_variables.contains(name.toUpper()); }

namespace {
// Visits the single bands first, then each data band depth first: itself, header, footer, its
// groups' bands, then its details by recursion. The page objects are left out here and added by
// detail::forEachBand.
void forEachBand(const Report& r, const std::function<void(Band&)>& f) {
  for (Band* b : {r.titleBand(), r.pageHeaderBand(), r.pageFooterBand(), r.summaryBand()})
    if (b) f(*b);
  // A std::function and not auto, because the lambda calls itself by name.
  std::function<void(DataBand&)> data = [&](DataBand& d) {
    f(d);
    if (d.headerBand()) f(*d.headerBand());
    if (d.footerBand()) f(*d.footerBand());
    for (const Group& g : d.groups()) {
      f(*g.header);
      f(*g.footer);
    }
    for (const auto& det : d.details()) data(*det);
  };
  for (const auto& d : r.dataBands()) data(*d);
}
}  // namespace

void detail::forEachBand(const Report& r, const std::function<void(Band&)>& f) {
  // The qualifier matters: a bare forEachBand would name this very function and recurse without
  // end.
  report::forEachBand(r, f);
  if (r.pageObjectsBand()) f(*r.pageObjectsBand());
}

// When several objects share a name, the first in the walk's order wins: title, page header, page
// footer, summary, data bands, page objects.
Object* Report::findObject(const QString& name) const {
  Object* found = nullptr;
  detail::forEachBand(*this, [&](Band& b) {
    // The walk cannot be stopped from inside, so after a match the remaining bands are passed
    // over; the return below leaves only the current band.
    if (found) return;
    for (const auto& o : b.objects())
      if (o->name.compare(name, Qt::CaseInsensitive) == 0) {
        found = o.get();
        return;
      }
  });
  return found;
}

Ref Report::object(const QString& name) const { return Ref(findObject(name)); }

Band* Report::band(const QString& name) const {
  Band* found = nullptr;
  detail::forEachBand(*this, [&](Band& b) {
    if (!found && b.name.compare(name, Qt::CaseInsensitive) == 0) found = &b;
  });
  return found;
}

// A prepared document is written as it stands. The setters here do not reset m_prepared, so
// changes made after a prepare reach the file only once prepare is called again.
bool Report::exportPdf(const QString& path, QString* error) {
  if (!m_prepared && !prepare(error)) return false;
  return m_document.writePdf(path, error);
}

bool Report::exportCsv(const QString& path, QString* error) {
  if (!m_prepared && !prepare(error)) return false;
  return m_document.writeCsv(path, error);
}

// ---- Catalogue ----

void Catalogue::add(int layout, int variant, Factory factory) { m_factories[{layout, variant}] = std::move(factory); }

bool Catalogue::has(int layout, int variant) const { return m_factories.count({layout, variant}) > 0; }

// Looked up with find, so asking for an unknown pair adds no entry. The error is written only on
// failure; on success the caller's string is left untouched.
std::unique_ptr<Report> Catalogue::create(int layout, int variant, QString* error) const {
  const auto it = m_factories.find({layout, variant});
  if (it == m_factories.end()) {
    if (error) *error = QStringLiteral("Layout de relatório %1/%2 não existe.").arg(layout).arg(variant);
    return nullptr;
  }
  return it->second();
}

}  // namespace report
