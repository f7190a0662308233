/*
 * Builds the rows of a settings list and the rounded groups that hold them. An entry is a push
 * button whose visible content is a layout of labels, so callers connect to its ordinary clicked
 * signal. settingsSection() then takes finished entries, moves them into one frame and puts
 * separators between them.
 */
#include "app_ui/src/sreens/settings_ui/settings_entry.h"

#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/style_selectors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* passive(QLabel* label) {
  // Lets the mouse through to the button beneath; otherwise the labels would be the targets of
  // clicks on the row's content.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Shows characters such as "<" literally instead of letting the label detect rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

SettingsEntry::SettingsEntry(const Look& look, QWidget* parent) : QPushButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setAutoDefault(false);
  setMinimumHeight(look.subtitle.isEmpty() ? 48 : 60);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  // The type selector limits these rules to the button, so the labels inside keep their own look.
  // Focus shares the hover fill, which makes keyboard position visible.
  setStyleSheet(QStringLiteral("SettingsEntry { background: transparent; border: none; text-align: left; }"
                               "SettingsEntry:hover, SettingsEntry:focus { background: rgba(128, 128, 128, 0.12); }"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 12, 8);
  row->setSpacing(14);

  auto* icon = passive(new QLabel(look.glyph, this));
  icon->setFont(look.glyphFont);
  icon->setFixedWidth(28);
  icon->setAlignment(Qt::AlignCenter);
  icon->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(AppColors::accent).name()));
  row->addWidget(icon);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = passive(new QLabel(look.title, this));
  title->setObjectName(QStringLiteral("SettingsEntryTitle"));
  QFont titleFont = title->font();
  titleFont.setPixelSize(15);
  title->setFont(titleFont);
  texts->addWidget(title);
  if (!look.subtitle.isEmpty()) {
    auto* subtitle = passive(new QLabel(look.subtitle, this));
    subtitle->setObjectName(QStringLiteral("SettingsEntrySubtitle"));
    subtitle->setWordWrap(true);
    // With a line spacing of 16 the cap is 34 pixels; text that wraps further is cut off.
    subtitle->setMaximumHeight(subtitle->fontMetrics().lineSpacing() * 2 + 2);  // two lines at most
    setStyleProperty(subtitle, StyleSelectors::textRole, QStringLiteral("grey"));
    texts->addWidget(subtitle);
  }
  row->addLayout(texts, 1);

  if (look.chevron) {
    auto* chevron = passive(new QLabel(QStringLiteral("\u203A"), this));
    chevron->setObjectName(QStringLiteral("SettingsEntryChevron"));
    QFont chevronFont = chevron->font();
    chevronFont.setPixelSize(22);
    chevron->setFont(chevronFont);
    setStyleProperty(chevron, StyleSelectors::textRole, QStringLiteral("grey"));
    row->addWidget(chevron);
  }
}

// Returns a new widget that belongs to `parent`, or to the caller when that is null. The entries
// must not be null and become children of the section, so they are deleted with it.
QWidget* settingsSection(const QString& heading, const QList<SettingsEntry*>& entries, QWidget* parent) {
  auto* section = new QWidget(parent);
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  if (!heading.isEmpty()) {
    auto* title = new QLabel(heading, section);
    title->setObjectName(QStringLiteral("SettingsSectionHeading"));
    QFont font = title->font();
    font.setPixelSize(15);
    font.setBold(true);
    title->setFont(font);
    title->setContentsMargins(8, 0, 0, 0);
    column->addWidget(title);
  }
  auto* group = new QFrame(section);
  group->setObjectName(QStringLiteral("SettingsGroup"));
  setStyleProperty(group, StyleSelectors::surfaceRole, QStringLiteral("settingsList"));
  // The name selector keeps the rounding off the entries and lines inside the group.
  group->setStyleSheet(QStringLiteral("#SettingsGroup { border-radius: 10px; }"));
  auto* rows = new QVBoxLayout(group);
  rows->setContentsMargins(0, 4, 0, 4);
  rows->setSpacing(0);
  for (qsizetype i = 0; i < entries.size(); ++i) {
    // Lines go between entries, not around them: three entries get two lines.
    if (i > 0) {
      auto* line = new QFrame(group);
      line->setFrameShape(QFrame::HLine);
      line->setFixedHeight(1);
      // The 58 pixel indent is the entry's left margin, icon width and spacing, 16 + 28 + 14, so
      // the line starts under the title. Changing one of those means changing this too.
      line->setStyleSheet(QStringLiteral("background: rgba(128, 128, 128, 0.25); border: none; margin-left: 58px;"));
      rows->addWidget(line);
    }
    entries[i]->setParent(group);
    rows->addWidget(entries[i]);
  }
  column->addWidget(group);
  return section;
}
