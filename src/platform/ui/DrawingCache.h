#pragma once
#include <QProxyStyle>

namespace ui {

// The application's style, with the tall parts it draws in translucent
// lines and gradients (a tab widget's page frame, vertical scroll bars)
// drawn once into an image and copied from it while they look the same.
// Qt's raster engine hands every such fill of more than 95 lines to its
// thread pool and waits for it: waking those threads cost more than the
// drawing each time a window was shown again or a grid scrolled. The
// pixels are the style's own. The one-line texts of labels and buttons are
// laid out once and kept (the style shaped them again at every paint). A
// window's images go when it is freed, or when it is hidden and another
// window is shown, unless it is kept for its next showing
// (kImagensGuardadas). A tab widget it styles is drawn again after a
// layout pass only when the pass moved its bar, pages or corners.
class DrawingCache : public QProxyStyle {
 public:
  // Wraps base (owned); the application's present style when null.
  explicit DrawingCache(QStyle* base = nullptr);
  ~DrawingCache() override;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                    const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
  // The bytes of the images kept now.
  qsizetype imageBytes() const;
  void polish(QWidget* widget) override;
  void unpolish(QWidget* widget) override;
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Images;
  std::unique_ptr<Images> m_images;
  bool m_fusion = false;  // the texts' pen is Fusion's
  template <typename Draw>
  bool fromImage(const QByteArray& key, const QStyleOption* option, QPainter* painter, const QWidget* widget,
                 Draw draw) const;
};

// Makes the application's style a DrawingCache over the present one; once,
// before the first window (the program's start and the tests' set-up).
void installDrawingCache();

// The property (true) of a window kept hidden to be shown again soon (a
// window the program keeps for its next opening): its images stay while
// other windows come and go (a message, a report between two orders), so
// that it is not drawn again from nothing when it comes back.
inline constexpr char kImagensGuardadas[] = "imagensGuardadas";

}  // namespace ui
