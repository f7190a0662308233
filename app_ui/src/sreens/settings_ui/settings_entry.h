#pragma once
// One entry of a settings group: an icon in the accent colour, a title over an optional subtitle, and
// a chevron at the end unless it is left out. The whole row is one button.

#include <QPushButton>

class SettingsEntry : public QPushButton {
  Q_OBJECT
 public:
  struct Look {
    QString glyph;            // one character of `glyphFont`
    QFont glyphFont;
    QString title;
    QString subtitle{};       // none when empty
    bool chevron = true;
  };

  SettingsEntry(const Look& look, QWidget* parent = nullptr);
};

// A grouped list: the heading (none when empty) over a rounded group of entries on the theme's
// settings-list colour, separated by thin lines.
QWidget* settingsSection(const QString& heading, const QList<SettingsEntry*>& entries, QWidget* parent = nullptr);
