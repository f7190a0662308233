/*
 * Maps a colour scheme onto the Qt palette roles, giving widgets without a style sheet rule the
 * colours of the theme. The active, inactive and disabled groups are filled in one loop and differ
 * only in their text colours, so a window that loses focus does not change its look.
 */
#include "app_ui/theme/app_theme.h"

QPalette buildPalette(const ColorScheme& c) {
  QPalette p;
  const QColor disabledText = c.mutedText;
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    p.setColor(group, QPalette::Window, c.scaffoldBackground);
    p.setColor(group, QPalette::WindowText, disabled ? disabledText : c.onBackground);
    p.setColor(group, QPalette::Base, c.surface);
    // lighter(130) multiplies the brightness by 1.3, so the dark surface 0x12 (18) becomes about
    // 23, just enough to tell rows apart.
    p.setColor(group, QPalette::AlternateBase, c.dark ? c.surface.lighter(130) : QColor::fromRgba(0xFFF6F5F8));
    p.setColor(group, QPalette::Text, disabled ? disabledText : c.onSurface);
    p.setColor(group, QPalette::Button, c.surface);
    p.setColor(group, QPalette::ButtonText, disabled ? disabledText : c.onSurface);
    p.setColor(group, QPalette::BrightText, c.error);
    // Selections stay readable in both themes: white on the brand colour.
    p.setColor(group, QPalette::Highlight, c.primary);
    p.setColor(group, QPalette::HighlightedText, Qt::white);
    p.setColor(group, QPalette::Link, c.dark ? c.secondary : c.primary);
    p.setColor(group, QPalette::LinkVisited, c.dark ? c.secondary : c.primary);
    p.setColor(group, QPalette::PlaceholderText, c.mutedText);
    // Tooltips swap the surface colours, standing out dark on a light theme and light on a dark
    // one.
    p.setColor(group, QPalette::ToolTipBase, c.onSurface);
    p.setColor(group, QPalette::ToolTipText, c.surface);
    // The bevel shades run from Light down to Dark and must keep that order for edges to look
    // raised. In the dark theme they are multiples of the surface brightness, roughly 29, 25 and
    // 22 from 18; a pure black surface would leave them all black.
    p.setColor(group, QPalette::Light, c.dark ? c.surface.lighter(160) : Qt::white);
    p.setColor(group, QPalette::Midlight, c.dark ? c.surface.lighter(140) : QColor(0xE8, 0xE8, 0xE8));
    p.setColor(group, QPalette::Mid, c.dark ? c.surface.lighter(120) : QColor(0xC8, 0xC8, 0xC8));
    p.setColor(group, QPalette::Dark, c.dark ? Qt::black : QColor(0xA0, 0xA0, 0xA0));
    p.setColor(group, QPalette::Shadow, Qt::black);
  }
  return p;
}
