#include <zint.h>

#include <cstring>

#include "platform/report/Internal.h"

namespace report::detail {

namespace {
struct Symbol {
  zint_symbol* s = ZBarcode_Create();
  ~Symbol() { ZBarcode_Delete(s); }
};
}  // namespace

BarShape encodeBarcode(Barcode::Type type, const QString& data, bool showText) {
  BarShape out;
  if (data.isEmpty()) {
    out.error = QStringLiteral("sem dados");
    return out;
  }
  Symbol sym;
  if (!sym.s) {
    out.error = QStringLiteral("sem memória");
    return out;
  }
  QByteArray bytes = data.toUtf8();
  switch (type) {
    case Barcode::Type::Gs1_128:
      if (data.startsWith(QLatin1Char('[')) || data.startsWith(QLatin1Char('('))) {
        sym.s->symbology = BARCODE_GS1_128;
        sym.s->input_mode = GS1_MODE | (data.startsWith(QLatin1Char('(')) ? GS1PARENS_MODE : 0);
      } else {
        // A product code is no GS1 element string: the bars of code set B
        // carry it unchanged, which is what a scanner returns for the label.
        sym.s->symbology = BARCODE_CODE128B;
        sym.s->input_mode = DATA_MODE;
      }
      break;
    case Barcode::Type::Code128:
      sym.s->symbology = BARCODE_CODE128;
      sym.s->input_mode = UNICODE_MODE;
      break;
    case Barcode::Type::Ean13:
      sym.s->symbology = BARCODE_EANX;
      sym.s->input_mode = DATA_MODE;
      break;
  }
  sym.s->show_hrt = showText ? 1 : 0;
  sym.s->output_options |= BARCODE_NO_QUIET_ZONES;
  sym.s->scale = 1;
  const int rc = ZBarcode_Encode(sym.s, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
  if (rc >= ZINT_ERROR) {
    out.error = QString::fromUtf8(sym.s->errtxt);
    return out;
  }
  if (ZBarcode_Buffer_Vector(sym.s, 0) >= ZINT_ERROR || !sym.s->vector) {
    out.error = QString::fromUtf8(sym.s->errtxt);
    return out;
  }
  out.modules = sym.s->width;
  out.width = sym.s->vector->width;
  out.height = sym.s->vector->height;
  for (auto* r = sym.s->vector->rectangles; r; r = r->next)
    if (r->colour == -1 || r->colour == 7) out.bars.push_back(QRectF(r->x, r->y, r->width, r->height));
  for (auto* t = sym.s->vector->strings; t; t = t->next) {
    // zint centres texts on x; the painter starts them there less half their width
    out.texts.push_back({QPointF(t->x, t->y), QString::fromUtf8(reinterpret_cast<const char*>(t->text), t->length),
                         t->fsize});
  }
  return out;
}

}  // namespace report::detail
