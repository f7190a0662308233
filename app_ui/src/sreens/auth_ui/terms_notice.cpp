/*
 * Shows a two-line notice made of fixed grey labels and two underlined links, each of which runs
 * the callback it was built with. A left click or an activating key emits the link's pressed
 * signal, and that signal runs the callback. The links take their colour from the current theme
 * and recolour on each theme change, while the grey text stays the same.
 */
#include "app_ui/src/sreens/auth_ui/terms_notice.h"

#include "app_ui/theme/theme_switcher.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

constexpr QRgb kPlainText = 0xFF686D78;

// The colour goes into the style sheet through name(), which drops the alpha: 0xFF686D78 becomes
// "#686d78". Without a pixel size the label keeps its default font.
QLabel* plainText(const QString& text, std::optional<int> pixelSize = std::nullopt) {
  auto* label = new QLabel(text);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(kPlainText).name()));
  if (pixelSize) {
    QFont font = label->font();
    font.setPixelSize(*pixelSize);
    label->setFont(font);
  }
  return label;
}

}  // namespace

LinkText::LinkText(const QString& text, std::function<void()> onPressed, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  // Tab can reach the link, but a click does not move the focus to it.
  setFocusPolicy(Qt::TabFocus);
  setTextFormat(Qt::PlainText);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  refreshColor();
  // An empty std::function throws when called, so without an action nothing is connected and the
  // signal has no effect here.
  if (onPressed) connect(this, &LinkText::pressed, this, [onPressed = std::move(onPressed)] { onPressed(); });
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, [this] { refreshColor(); });
}

void LinkText::refreshColor() {
  const QColor primary = ThemeSwitcher::instance().current().colors.primary;
  setStyleSheet(QStringLiteral("color: %1;").arg(primary.name()));
}

void LinkText::mouseReleaseEvent(QMouseEvent* event) {
  // The release must still be over the label, so sliding off the text before letting go cancels
  // the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit pressed();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

void LinkText::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    emit pressed();
    return;
  }
  QLabel::keyPressEvent(event);
}

TermsNotice::TermsNotice(std::function<void()> onTerms, std::function<void()> onPrivacy, QWidget* parent)
    : QWidget(parent) {
  setObjectName("TermsNotice");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(plainText(QStringLiteral("By proceeding you agree to")));

  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  // With no layout spacing, the gaps between words come from the blanks inside the strings.
  line->setSpacing(0);
  line->addWidget(plainText(QStringLiteral("our ")));
  auto* terms = new LinkText(QStringLiteral("Terms of Service "), std::move(onTerms));
  terms->setObjectName("TermsLink");
  line->addWidget(terms);
  line->addWidget(plainText(QStringLiteral("& "), 12), 0, Qt::AlignVCenter);
  auto* privacy = new LinkText(QStringLiteral("Privacy Policy."), std::move(onPrivacy));
  privacy->setObjectName("PrivacyLink");
  line->addWidget(privacy);
  line->addStretch(1);
  column->addLayout(line);
}
