#pragma once
// The cart button the buying screens carry, floating over their content.

class QWidget;

// Makes `button` (may be null) a child of `host` that stays at its bottom right corner, 16 from both
// edges, above the content, as `host` is resized.
void floatCartButton(QWidget* host, QWidget* button);
