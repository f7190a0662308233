#pragma once
// Paints one entry of a plain list: an optional icon, the title (Qt::DisplayRole) over the subtitle
// (kSubtitleRole), both cut with an ellipsis when too long, and a thin line under it.

#include <QStyledItemDelegate>

#include <optional>

class TwoLineRow : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kHeight = 64;
  static constexpr int kSubtitleRole = Qt::UserRole + 1;

  // `glyph`: a glyph of the CustomIcons font drawn before the texts; none draws no icon.
  explicit TwoLineRow(std::optional<char16_t> glyph, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::optional<char16_t> glyph_;
};
