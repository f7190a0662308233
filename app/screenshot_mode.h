#pragma once
// Pictures of any screen for documentation and review, taken by the application itself:
//   selvarinex --route /stocks --screenshot out.png [--width 1280] [--dark] [--account EMAIL] [--now ISO]
// With --account it signs in first (password from SELVARINEX_DEMO_PASSWORD), then goes to the route,
// waits until the page settles (no request in flight, or 2 s), saves the window and quits. --now fixes
// the window's clock (an ISO 8601 date-time), so pictures made on another day show the same days.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class App;
class ProviderContainer;

struct ScreenshotOptions {
  QString route = QStringLiteral("/");
  QString output;
  int width = 1280;
  int height = 800;
  bool dark = false;
  QString account;
  QDateTime now;  // invalid: the real clock
};

// The options when the command line asks for a screenshot (--screenshot), none otherwise. A malformed
// value is reported in `error`.
std::optional<ScreenshotOptions> screenshotOptionsFrom(const QStringList& arguments, QString* error = nullptr);

// Before the root window is made: counts the requests in flight, so the picture waits for them.
void prepareScreenshot(ProviderContainer& container);

// Drives `root` as the options say and quits the application with 0 once the picture is saved (1 when
// the sign-in or the saving failed).
void takeScreenshot(App& root, ProviderContainer& container, const ScreenshotOptions& options);
