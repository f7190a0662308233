/*
 * Reads the screenshot flags, puts a request counter around the shared HTTP transport, and runs a
 * coroutine that signs in if asked, navigates, waits for quiet and saves the window. The counter
 * that prepareScreenshot installs and the wait loop in run share one static pointer, which is how
 * the loop knows that answers are outstanding. Failures in run go through fail and end the
 * application with 1. If the window is destroyed during a wait, the coroutine just stops and sets
 * no exit status.
 */
#include "app/screenshot_mode.h"

#include "app/app_root.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/networking/apis/http_transport_provider.h"
#include "app/router/app_router.h"
#include "app_ui/theme/theme_switcher.h"
#include "platform/clock.h"
#include "platform/launch.h"
#include "platform/lifetime.h"
#include "platform/provider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <cstdio>

namespace {

// The shared transport, counting the requests still waiting for an answer.
class CountingTransport final : public platform::HttpTransport {
 public:
  explicit CountingTransport(std::shared_ptr<platform::HttpTransport> inner) : inner_(std::move(inner)) {}

  QCoro::Task<platform::HttpResponse> send(platform::HttpRequest request) override {
    ++inFlight;
    // The destructor lowers the count whether the inner send answers or throws. A plain decrement
    // after the await would be skipped by an exception, and the wait loop would then see a request
    // in flight until its 2 s ran out.
    struct Done {
      int& count;
      ~Done() { --count; }
    } done{inFlight};
    co_return co_await inner_->send(std::move(request));
  }

  int inFlight = 0;

 private:
  std::shared_ptr<platform::HttpTransport> inner_;
};

// Empty until prepareScreenshot fills it; run takes an empty pointer to mean that nothing is in
// flight.
std::shared_ptr<CountingTransport>& countingTransport() {
  static std::shared_ptr<CountingTransport> transport;
  return transport;
}

// Only asks the event loop to stop and then returns, so a caller inside the coroutine must
// co_return itself.
void fail(const QString& message) {
  std::fprintf(stderr, "screenshot: %s\n", qPrintable(message));
  QApplication::exit(1);
}

// The options are taken by value because the coroutine goes on after takeScreenshot, and the
// reference it was given, are gone. The QPointer turns null when the window is destroyed, so it is
// tested again after each wait.
QCoro::Task<> run(QPointer<App> root, ProviderContainer* container, ScreenshotOptions options) {
  // Let the window show its first frame and the stored session settle before anything else.
  co_await QCoro::sleepFor(std::chrono::milliseconds(100));
  if (!root) co_return;

  if (!options.account.isEmpty()) {
    const QString password = QProcessEnvironment::systemEnvironment().value(QStringLiteral("SELVARINEX_DEMO_PASSWORD"));
    // An unset variable and an empty one look the same here.
    if (password.isEmpty()) {
      fail(QStringLiteral("--account needs the password in SELVARINEX_DEMO_PASSWORD"));
      co_return;
    }
    const auto session = container->read(authenticationServiceProvider);
    try {
      co_await session->newLogin(options.account, password);
    } catch (...) {
      fail(QStringLiteral("sign-in as %1 failed: %2")
               .arg(options.account, platform::describeException(std::current_exception())));
      co_return;
    }
    if (!root) co_return;
  }

  // The router is read only now because signing in replaces it: one fetched earlier would carry
  // the route to a stack that is no longer shown.
  container->read(appRouterProvider)->go(options.route);

  // Settled: no request in flight for a while after the page's fade, or 2 s at most.
  QElapsedTimer clock;
  clock.start();
  // The clock reading at which the current quiet stretch began, or -1 while a request is open or
  // no quiet moment has been seen.
  qint64 idleSince = -1;
  // Looks about every 50 ms. With no requests at all, quiet starts near 50 ms and is 300 ms old
  // near 350, but the 500 ms minimum still holds the picture back. If the last answer is noticed
  // at 900 ms, the loop ends near 1200. A new request resets the stretch.
  while (clock.elapsed() < 2000) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    if (!root) co_return;
    const bool idle = !countingTransport() || countingTransport()->inFlight == 0;
    if (!idle) {
      idleSince = -1;
    } else if (idleSince < 0) {
      idleSince = clock.elapsed();
    } else if (clock.elapsed() >= 500 && clock.elapsed() - idleSince >= 300) {
      break;
    }
  }
  // Animations that are still running (loading hearts) are caught mid-frame; that is fine.
  if (!root->grab().save(options.output)) {
    fail(QStringLiteral("could not write %1").arg(options.output));
    co_return;
  }
  std::fprintf(stdout, "%s\n", qPrintable(options.output));
  QApplication::exit(0);
}

}  // namespace

// An empty result has two meanings: no message in `error` when no picture was asked for, a message
// when a value was malformed. Flags it does not know are skipped.
std::optional<ScreenshotOptions> screenshotOptionsFrom(const QStringList& arguments, QString* error) {
  ScreenshotOptions options;
  bool wanted = false;
  auto report = [error](const QString& message) {
    if (error) *error = message;
  };
  for (int i = 1; i < arguments.size(); ++i) {
    // `flag` stays bound to the option's name after ++i moves on to its value, so the size branch
    // can still tell width from height.
    const QString& flag = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (flag == QLatin1String("--dark")) {
      options.dark = true;
    } else if (flag == QLatin1String("--screenshot") && hasValue) {
      options.output = arguments[++i];
      wanted = true;
    } else if (flag == QLatin1String("--route") && hasValue) {
      options.route = arguments[++i];
    } else if (flag == QLatin1String("--account") && hasValue) {
      options.account = arguments[++i];
    } else if (flag == QLatin1String("--now") && hasValue) {
      options.now = QDateTime::fromString(arguments[++i], Qt::ISODate);
      if (!options.now.isValid()) {
        report(QStringLiteral("--now wants an ISO 8601 date-time, such as 2026-12-18T10:30:00+03:00"));
        return std::nullopt;
      }
      // The same instant in this machine's zone: 10:30 at +03:00 becomes 07:30 where local time is
      // UTC.
      options.now = options.now.toLocalTime();
    } else if ((flag == QLatin1String("--width") || flag == QLatin1String("--height")) && hasValue) {
      bool ok = false;
      const int value = arguments[++i].toInt(&ok);
      if (!ok || value < 200 || value > 8000) {
        report(QStringLiteral("%1 wants a number of pixels between 200 and 8000").arg(flag));
        return std::nullopt;
      }
      (flag == QLatin1String("--width") ? options.width : options.height) = value;
    }
  }
  // Decided after the loop because the flags may come in any order.
  if (!wanted) return std::nullopt;
  if (!options.route.startsWith(QLatin1Char('/'))) {
    report(QStringLiteral("--route wants a path starting with /"));
    return std::nullopt;
  }
  return options;
}

void prepareScreenshot(ProviderContainer& container) {
  countingTransport() = std::make_shared<CountingTransport>(platform::QtHttpTransport::shared());
  container.overrideWithValue(httpTransportProvider,
                              std::static_pointer_cast<platform::HttpTransport>(countingTransport()));
}

void takeScreenshot(App& root, ProviderContainer& container, const ScreenshotOptions& options) {
  // A minimum size left on the window would hold resize above the small sizes the flags allow,
  // down to 200.
  root.setMinimumSize(0, 0);
  root.resize(options.width, options.height);
  if (options.dark) applyTheme(AppTheme::darkTheme(), false);
  // Held until the process ends: the picture is the last thing it does.
  static std::optional<platform::FixedClock> fixedClock;
  if (options.now.isValid()) fixedClock.emplace(options.now);
  platform::launch(run(QPointer<App>(&root), &container, options), "screenshot");
}
