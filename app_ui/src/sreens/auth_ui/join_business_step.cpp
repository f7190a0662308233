/*
 * Builds a registration page with two required texts, a country choice and a button that moves on.
 * The two text fields form the validated group, and the button runs the callback only when that
 * group passes. The country stays out of the group because its box starts on a valid entry. The
 * box is styled from the current theme, once at construction and again at each theme change.
 */
#include "app_ui/src/sreens/auth_ui/join_business_step.h"

#include "app_ui/theme/theme_switcher.h"
#include "configuration/src/validation.h"

#include <QComboBox>
#include <QPainter>
#include <QPushButton>

namespace {

// A style sheet that outlines a combo box also drops its arrow; this one draws its own chevron.
class JoinCountryBox : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  // The base class paints first so that the chevron lands on top of the frame and text.
  void paintEvent(QPaintEvent* event) override {
    QComboBox::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = palette().color(QPalette::Text);
    colour.setAlphaF(0.7f);
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // In a box 300 x 48 the centre is (278, 24), and the stroke runs from (273, 21.5) down to
    // (278, 26.5) and up to (283, 21.5).
    const QPointF centre(width() - 22.0, height() / 2.0);
    painter.drawPolyline(QPolygonF{centre + QPointF(-5, -2.5), centre + QPointF(0, 2.5), centre + QPointF(5, -2.5)});
  }
};

}  // namespace

const QStringList& JoinBusinessStep::countries() {
  // Built once on the first call, so the returned reference stays valid for later callers.
  static const QStringList list{QStringLiteral("KENYA"), QStringLiteral("MALAWI"), QStringLiteral("LESOTHO"),
                                QStringLiteral("NIGERIA")};
  return list;
}

JoinBusinessStep::JoinBusinessStep(std::function<void()> onNext, QWidget* parent) : JoinStepPage(parent) {
  setObjectName(QStringLiteral("JoinBusinessStep"));
  businessName_ =
      joinTextField("JoinBusinessName", [](const QString& text) { return emptyValidation(text); }, widget());
  businessAddress_ =
      joinTextField("JoinBusinessAddress", [](const QString& text) { return emptyValidation(text); }, widget());
  country_ = new JoinCountryBox(widget());
  country_->setObjectName(QStringLiteral("JoinCountry"));
  country_->addItems(countries());
  country_->setCurrentIndex(0);

  addLabelled(QStringLiteral("Business Name"), businessName_);
  addLabelled(QStringLiteral("Business Address"), businessAddress_);
  addLabelled(QStringLiteral("Country"), country_);
  form_.add(businessName_);
  form_.add(businessAddress_);
  // Validation comes before the check for an empty callback, so the fields are checked even if
  // there is nothing to run.
  next_ = addStepButton(QStringLiteral("Next"), "JoinBusinessNext", [this, onNext = std::move(onNext)] {
    if (validate() && onNext) onNext();
  });
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, [this] { refreshColours(); });
  // The signal reports later changes only, so the first styling is done here, once `country_`
  // exists.
  refreshColours();
}

QString JoinBusinessStep::country() const { return country_->currentText(); }

void JoinBusinessStep::refreshColours() {
  // Outlined like the text fields above it.
  const ColorScheme& colors = ThemeSwitcher::instance().current().colors;
  const QColor focus = colors.dark ? colors.secondary : colors.primary;
  // On focus the border grows by 1px and the padding shrinks by 1px, so the text does not shift: 1
  // + 14 equals 2 + 13 vertically, and 1 + 15 equals 2 + 14 horizontally. The numbered places are
  // filled in the order border, text, focus, background.
  country_->setStyleSheet(QStringLiteral("QComboBox { border: 1px solid %1; border-radius: 5px; padding: 14px 15px;"
                                         " color: %2; background: transparent; }"
                                         "QComboBox:focus { border: 2px solid %3; padding: 13px 14px; }"
                                         "QComboBox::drop-down { border: none; width: 32px; }"
                                         "QComboBox QAbstractItemView { background: %4; color: %2;"
                                         " selection-background-color: %3; selection-color: white; }")
                              .arg(QColor::fromRgba(AppColors::fieldBorder).name(), colors.onSurface.name(),
                                   focus.name(), colors.surface.name()));
}
