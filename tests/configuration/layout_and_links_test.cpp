/*
 * Checks the width at which the layout changes from mobile to desktop, and that launchWeb hands
 * only http and https addresses to the desktop. A recorder stands in for the system's URL
 * handlers, so the test opens no browser.
 */
#include "configuration/src/context_utils.h"
#include "configuration/src/utils.h"

#include <QDesktopServices>
#include <QUrl>
#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(SrceenType, WideFrom599) {
  EXPECT_EQ(SrceenType::type(598.9), SrceenType::mobile);
  EXPECT_EQ(SrceenType::type(599), SrceenType::desktop);
  // NaN compares false with every number, so mobile must depend on a true "below 599" comparison.
  EXPECT_EQ(SrceenType::type(std::numeric_limits<double>::quiet_NaN()), SrceenType::desktop);
  const SelvarinexContext narrow(QSizeF(400, 800), true);
  EXPECT_EQ(narrow.screenType(), SrceenType::mobile);
  EXPECT_TRUE(narrow.isdarkmode());
  EXPECT_EQ(narrow.height(), 800);
}

// Qt calls the handler's slot by name, which needs Q_OBJECT and the .moc include at the end.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};

TEST(LaunchWeb, OpensOnlyWebAddresses) {
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler("http", &recorder, "open");
  QDesktopServices::setUrlHandler("https", &recorder, "open");
  // Registered too, so that a file address passed on by mistake would be recorded.
  QDesktopServices::setUrlHandler("file", &recorder, "open");
  EXPECT_TRUE(launchWeb("https://selvarinex.example/terms-and-conditions"));
  EXPECT_TRUE(launchWeb("http://127.0.0.1:8080/privacy"));
  EXPECT_FALSE(launchWeb("file:///etc/passwd"));
  EXPECT_FALSE(launchWeb("javascript:alert(1)"));
  EXPECT_FALSE(launchWeb("not a url"));
  // The handlers point to a local object, so they are removed before the ASSERT below can leave
  // the test.
  QDesktopServices::unsetUrlHandler("http");
  QDesktopServices::unsetUrlHandler("https");
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(recorder.opened.size(), 2);
  EXPECT_EQ(recorder.opened[0].path(), "/terms-and-conditions");
}

}  // namespace

#include "layout_and_links_test.moc"
