/*
 * Shows a single message bar along the bottom edge of a window. Bars still present are scheduled
 * for deletion, the new one is laid over the window and repositioned on each resize, and a timer
 * finally deletes it.
 */
#include "app_ui/src/shared/placeholder/toast.h"

#include "app_ui/src/shared/placeholder/window_cover.h"
#include "app_ui/theme/style_selectors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

constexpr int kMargin = 16;

}  // namespace

QWidget* showToast(QWidget* context, const QString& text, int durationMs) {
  QWidget* window = contextWindow(context);
  if (!window) return nullptr;
  // Must run before the new bar becomes a direct child under the same name, or the search would
  // find and delete that one too.
  for (auto* old : window->findChildren<QFrame*>(StyleSelectors::toast, Qt::FindDirectChildrenOnly)) old->deleteLater();

  auto* bar = new QFrame;
  bar->setObjectName(StyleSelectors::toast);
  bar->setAttribute(Qt::WA_TransparentForMouseEvents);
  bar->setAttribute(Qt::WA_StyledBackground);
  // Own colours as well as the style sheet's, so the bar reads the same before any theme is applied.
  bar->setStyleSheet(QStringLiteral("#Toast { background: #000000; border-radius: 8px; }"
                                    "#ToastText { color: #ffffff; font-size: 16px; }"));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(16, 14, 16, 14);
  auto* label = new QLabel(text, bar);
  label->setObjectName("ToastText");
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(label);

  coverWindow(bar, window, [bar, window] {
    // In a 400 x 600 window the bar is 400 - 32 = 368 wide; if the wrapped text needs 50, its top
    // lies at 600 - 16 - 50 = 534.
    const int width = std::max(0, window->width() - 2 * kMargin);
    const int height = bar->layout()->hasHeightForWidth() ? bar->layout()->heightForWidth(width) : bar->sizeHint().height();
    bar->setGeometry(kMargin, window->height() - kMargin - height, width, height);
  });
  bar->show();
  // With the bar as receiver, the timer does nothing if the bar is deleted earlier.
  QTimer::singleShot(durationMs, bar, &QObject::deleteLater);
  return bar;
}
