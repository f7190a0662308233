#include "app_ui/src/sreens/auth_ui/join_step_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

namespace {

// Stroked paths on a 24 x 24 grid, drawn in black and then tinted.
constexpr std::array<const char*, 4> kJoinStepIconBodies = {
    // A speech-bubble pin with a person inside.
    R"(<path d="M5 3h14a2 2 0 0 1 2 2v12a2 2 0 0 1-2 2h-4l-3 3-3-3H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2z"/>)"
    R"(<circle cx="12" cy="8.6" r="2.4"/><path d="M7.6 15.6a4.4 4.4 0 0 1 8.8 0"/>)",
    // A page with a folded corner and a person.
    R"(<path d="M6 2h9l5 5v13a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2z"/><path d="M15 2v5h5"/>)"
    R"(<circle cx="12" cy="11.5" r="2.2"/><path d="M8 18.2a4 4 0 0 1 8 0"/>)",
    // A building with a lower wing.
    R"(<path d="M2.5 21h19M5 21V4.5a1 1 0 0 1 1-1h8a1 1 0 0 1 1 1V21M15 9h4a1 1 0 0 1 1 1v11"/>)"
    R"(<path d="M8 7.5h4M8 11h4M8 14.5h4M9.5 21v-3h1v3M17.5 13v.01M17.5 16.5v.01"/>)",
    // Three stars over a line.
    R"(<path d="M2.5 19.5h19"/>)"
    R"(<path d="M5 8.5v5M2.8 9.7l4.4 2.6M2.8 12.3l4.4-2.6M12 8.5v5M9.8 9.7l4.4 2.6M9.8 12.3l4.4-2.6)"
    R"(M19 8.5v5M16.8 9.7l4.4 2.6M16.8 12.3l4.4-2.6"/>)",
};

}  // namespace

QPixmap JoinStepIcons::icon(int step, const QColor& color, int size) {
  const char* body = kJoinStepIconBodies.at(static_cast<size_t>(step));
  const QByteArray svg = QByteArrayLiteral(
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"none\" "
                             "stroke=\"#000\" stroke-width=\"1.8\" stroke-linecap=\"round\" stroke-linejoin=\"round\">") +
                         body + QByteArrayLiteral("</svg>");
  const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(QSize(size, size) * dpr);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QSvgRenderer(svg).render(&painter, QRectF(pixmap.rect()));
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(pixmap.rect(), color);
  painter.end();
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}
