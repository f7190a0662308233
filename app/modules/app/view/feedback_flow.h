#pragma once
// Opens the feedback prompt over the window of `context` and sends what the user writes, with the
// picture of the window as it was before the prompt opened when they keep it ticked.

#include <QString>

class ProviderContainer;
class QWidget;

void openFeedbackPrompt(ProviderContainer& container, QWidget* context, const QString& route);
