#pragma once
// The "CustomIcons" icon font: our glyphs for the destinations, business types and actions.
// In a QLabel, setFont(CustomIcons::font(size)) and setText(CustomIcons::text(codePoint)): the glyph then
// takes the label's text colour and follows theme switches like any text.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class CustomIcons {
 public:
  static constexpr char16_t pharmacy = 0xE801;
  static constexpr char16_t distributor = 0xE802;
  static constexpr char16_t otherBusiness = 0xE803;
  static constexpr char16_t deleteStaff = 0xE805;
  static constexpr char16_t accountActive = 0xE807;
  static constexpr char16_t account = 0xE80C;
  static constexpr char16_t orders = 0xE80E;
  static constexpr char16_t ordersActive = 0xE80F;
  static constexpr char16_t dashboard = 0xE810;
  static constexpr char16_t dashboardActive = 0xE811;
  static constexpr char16_t buy = 0xE812;
  static constexpr char16_t buyActive = 0xE813;
  static constexpr char16_t bidding = 0xE814;
  static constexpr char16_t stock = 0xE816;
  static constexpr char16_t stockActive = 0xE817;
  static constexpr char16_t pos = 0xE818;
  static constexpr char16_t posActive = 0xE819;

  static QString family();  // loads the font on first use
  static QFont font(int pixelSize);
  static QString text(char16_t codePoint) { return QString(QChar(codePoint)); }
  static bool hasGlyph(char16_t codePoint);
  static QPixmap pixmap(char16_t codePoint, int size, const QColor& color, qreal devicePixelRatio = 0);
  static QIcon icon(char16_t codePoint, const QColor& color, int size = 24);
};
