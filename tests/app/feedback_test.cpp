// Feedback from the settings page: what the prompt lets through, the request it makes, and what the
// user is told.

#include "app/modules/app/service/feedback_service.h"
#include "app/modules/app/view/feedback_flow.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/settings_ui/feedback_prompt.h"
#include "session_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace session_testing;
using platform::testing::drainEvents;

namespace {

class FeedbackTest : public SessionTest {
 protected:
  // The route passed here is the one the request must carry later. The result is null when no
  // prompt came up, so check it before use.
  FeedbackPrompt* open() {
    host.resize(900, 700);
    host.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    openFeedbackPrompt(container(), &host, QStringLiteral("/settings"));
    drainEvents();
    return host.findChild<FeedbackPrompt*>();
  }
  // Replaces whatever text an earlier attempt left, so one prompt can be tried several times in a
  // row.
  void write(FeedbackPrompt* prompt, const QString& text) {
    prompt->textEdit()->setPlainText(text);
    QTest::mouseClick(prompt->sendButton(), Qt::LeftButton);
    drainEvents();
  }
  QString toast() {
    // Widgets waiting for deletion are removed first, so that a toast already dismissed is not
    // taken for the current one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = host.findChild<QLabel*>("ToastText");
    return text ? text->text() : QString();
  }
  QWidget host;
};

TEST_F(FeedbackTest, NothingIsSentWithoutATextOrWithTooLongAOne) {
  signIn();
  FeedbackPrompt* prompt = open();
  ASSERT_NE(prompt, nullptr);
  // Counted after the sign-in, whose own requests would otherwise blur the check that neither
  // attempt sends anything.
  const auto sent = http->requests().size();
  write(prompt, "   ");
  EXPECT_EQ(prompt->problem(), "Please write what went wrong");
  // One character above the limit, the shortest text that must be refused.
  write(prompt, QString(5001, QLatin1Char('x')));
  EXPECT_EQ(prompt->problem(), "At most 5000 characters, not 5001");
  EXPECT_EQ(http->requests().size(), sent);
}

TEST_F(FeedbackTest, SendsTheTextTheScreenAndThePictureThenThanks) {
  signIn();
  FeedbackPrompt* prompt = open();
  // The picture is on unless the user turns it off; the test sends it without touching the box.
  ASSERT_TRUE(prompt->screenshotBox()->isChecked());
  write(prompt, "The receipt printer skips a line");
  const auto& request = http->lastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.url.toString().toUtf8(), backend("/feedback"));
  EXPECT_EQ(request.header("Authorization"), "Bearer tok-1");
  const Json body = Json::parse(request.body.toStdString());
  EXPECT_EQ(body["text"], "The receipt printer skips a line");
  EXPECT_EQ(body["route"], "/settings");
  // The picture travels as base64 text inside the JSON. Decoded, it must begin with the PNG
  // signature, the byte 0x89 followed by "PNG".
  const QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(body["screenshot"].get<std::string>()));
  EXPECT_TRUE(png.startsWith("\x89PNG"));
  http->respondLast(200, "{}");
  drainEvents();
  EXPECT_EQ(toast(), "Thank you for your feedback");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(host.findChild<FeedbackPrompt*>(), nullptr);
}

TEST_F(FeedbackTest, WithoutThePictureAndRefusedTheReasonShowsAndThePromptStays) {
  signIn();
  FeedbackPrompt* prompt = open();
  prompt->screenshotBox()->setChecked(false);
  write(prompt, "Too many");
  // The field is left out altogether, not sent as null or as an empty text.
  EXPECT_FALSE(Json::parse(http->lastRequest().body.toStdString()).contains("screenshot"));
  http->respondLast(429, R"({"message": "At most 10 feedback messages an hour; try again in 12 minutes"})");
  drainEvents();
  EXPECT_EQ(toast(), "Unable to send feedback\nAt most 10 feedback messages an hour; try again in 12 minutes");
  // After a refusal the prompt stays open, unlike after a success, so the user can send again
  // later.
  EXPECT_NE(host.findChild<FeedbackPrompt*>(), nullptr);
}

}  // namespace
