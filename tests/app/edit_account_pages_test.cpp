/*
 * Tests the picture upload on its own, then the profile and business edit pages, the latter using
 * that upload for its logo. Upload tests compare the exact request and check which answers give a
 * link and which an error. Page tests click real widgets in a shown window, answer the fake
 * transport step by step, and read back the toast, loading overlay, preview and number of back
 * steps. A successful save takes two answers in order, the edit and then a sign-in that refreshes
 * the session; a new logo needs the upload's answer before both.
 */
#include "app/modules/app/view/failure_toast.h"
#include "app/modules/networking/apis/image_upload.h"
#include "app/modules/settings/view/edit_business_page.h"
#include "app/modules/settings/view/edit_profile_page.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/sreens/settings_ui/business_logo_area.h"
#include "app_ui/src/sreens/settings_ui/edit_account_frame.h"
#include "app_ui/src/sreens/settings_ui/logo_preview.h"
#include "app_ui/src/sreens/settings_ui/ui_edit_business.h"
#include "app_ui/src/sreens/settings_ui/ui_edit_profile.h"
#include "session_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace session_testing;

namespace {

const QString kLink = QStringLiteral("http://127.0.0.1:9/uploads/3f1c9a.png");

// The picture's bytes as a PNG, and a file holding them.
QByteArray pngBytes() {
  // The buffer writes straight into bytes, so the array is a complete PNG once save returns and
  // needs no file.
  QImage image(6, 4, QImage::Format_ARGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The file is closed, and so flushed, when the function returns. The path is good only while dir
// lives, since QTemporaryDir deletes its contents.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return path;
}

// The sender picks the boundary, so the expected body has to be built from the one in the header.
// For multipart/form-data; boundary=abc this gives abc, 9 being the length of boundary=.
QByteArray boundaryOf(const platform::HttpRequest& request) {
  const QByteArray type = request.header("Content-Type");
  return type.mid(type.indexOf("boundary=") + 9);
}

class UploadTest : public SessionTest {
 protected:
  ImageUploadTarget target() { return ImageUploadTarget{http, QStringLiteral("http://img.test"), kToken, 11}; }
  QTemporaryDir files;
};

TEST_F(UploadTest, SendsTheUserAndTheFileWithTheTokenAndGivesTheLink) {
  struct Case {
    QString fileName;
    QByteArray contentType;
  };
  // All four files hold the same PNG bytes, so the type can only come from the name: logo.webp
  // goes out as image/webp, and an unknown ending as application/octet-stream.
  const Case cases[] = {
      {"logo.png", "image/png"},
      {"shop front.jpeg", "image/jpeg"},
      {"logo.webp", "image/webp"},
      {"logo.unknownext", "application/octet-stream"},
  };
  const QByteArray picture = pngBytes();
  for (const Case& c : cases) {
    const QString path = writeFile(files, c.fileName, picture);
    // The request is already recorded before the task is awaited. Awaiting first would wait for an
    // answer that the test has not given yet.
    auto upload = imageUpload(target(), path, QStringLiteral("7"));
    const platform::HttpRequest request = http->lastRequest();
    const QByteArray boundary = boundaryOf(request);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url.toString(), "http://img.test/api/upload_image");
    const platform::HttpHeaders expectedHeaders{{"Accept", "application/json"},
                                                {"Authorization", "Bearer tok-1"},
                                                {"X-Branch-Id", "11"},
                                                {"Content-Type", "multipart/form-data; boundary=" + boundary}};
    EXPECT_EQ(request.headers, expectedHeaders);
    // Each part is a boundary line, its headers, an empty line and the content, all with CRLF; the
    // final boundary carries two extra dashes.
    const QByteArray expectedBody = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"userid\"\r\n\r\n7\r\n" +
                                    "--" + boundary + "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"" +
                                    c.fileName.toUtf8() + "\"\r\nContent-Type: " + c.contentType + "\r\n\r\n" + picture +
                                    "\r\n--" + boundary + "--\r\n";
    EXPECT_EQ(request.body, expectedBody) << c.fileName.toStdString();
    http->respondLast(200, bytes(Json{{"link", kLink.toStdString()}}));
    EXPECT_EQ(platform::testing::awaitTask(std::move(upload)), kLink);
  }
}

TEST_F(UploadTest, AnythingButALinkFailsKeepingTheHostsReason) {
  struct Case {
    int status;  // 0: no answer at all
    QByteArray answer;
    std::optional<QString> reason;
  };
  // A reason is kept only where the answer has a message. Status 200 without a link field fails
  // too, just without a reason.
  const Case cases[] = {
      {500, R"({"message":"The picture store is full"})", "The picture store is full"},
      {400, R"({"message":"Only PNG, JPEG or WebP pictures up to 5 MB"})", "Only PNG, JPEG or WebP pictures up to 5 MB"},
      {401, "", std::nullopt},
      {200, R"({"url":"elsewhere"})", std::nullopt},
      {0, "", std::nullopt},
  };
  const QString path = writeFile(files, "logo.png", pngBytes());
  for (const Case& c : cases) {
    auto upload = imageUpload(target(), path, QStringLiteral("7"));
    if (c.status == 0) http->failSocket(int(http->requests().size()) - 1);
    else http->respondLast(c.status, c.answer);
    // Keeps the exception past the catch block so its reason can be read afterwards; it stays null
    // if the upload gives a link after all, which the assertion catches.
    std::exception_ptr failure;
    try {
      platform::testing::awaitTask(std::move(upload));
    } catch (const CustomException& failed) {
      EXPECT_EQ(failed.message(), "Could not upload file");
      failure = std::current_exception();
    }
    ASSERT_TRUE(failure) << c.status;
    EXPECT_EQ(refusalReason(failure), c.reason) << c.status;
  }
}

TEST_F(UploadTest, AnUnreadableFileFailsWithoutSending) {
  // The name gone.png was never written, so the task throws, and it must do so before the
  // transport has seen any request.
  EXPECT_THROW(platform::testing::awaitTask(imageUpload(target(), files.filePath("gone.png"), "7")), FetchDataException);
  EXPECT_TRUE(http->requests().isEmpty());
}

// Puts pages into one shown window and counts their back steps. The window belongs to the derived
// fixture, so it and the pages in it are destroyed before the base fixture whose container they
// were given.
class EditPageTest : public SessionTest {
 protected:
  EditPageTest() {
    window.resize(800, 700);
    window.show();
    navigation.goBack = [this] { ++backs; };
  }

  template <typename Page>
  Page* open(Page* page) {
    // The window now owns the page. setParent hides a widget, so show has to come after it.
    page->setParent(&window);
    page->resize(window.size());
    page->show();
    return page;
  }

  std::optional<QString> toast() const {
    // Widgets closed with deleteLater are still children until this runs, and a toast already
    // dismissed could otherwise be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = window.findChild<QLabel*>("ToastText");
    if (!text) return std::nullopt;
    return text->text();
  }

  LogoPreview* preview() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* shown = window.findChild<LogoPreview*>();
    return shown && shown->isVisible() ? shown : nullptr;
  }

  // Answers the edit, then the sign-in that refreshes the session (`adjust` edits its answer).
  void answerEdit(const std::function<void(Json&)>& adjust = {}) {
    answer("/users/profile/edit", "{}");
    answer("/auth/login?agent", bytes(signInAnswer(adjust)));
  }

  QWidget window;
  EditAccountNavigation navigation;
  int backs = 0;
  QTemporaryDir files;
};

TEST_F(EditPageTest, ProfileWithAnEmptyLastNameIsSavedAsTyped) {
  signIn();
  auto* page = open(new EditProfilePage(container(), navigation));
  UIEditProfile* screen = page->screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->emailText()->text(), kEmail);
  EXPECT_EQ(screen->firstNameField()->text(), "Amina");
  screen->lastNameField()->setText(QString());
  QTest::mouseClick(screen->frame()->updateButton(), Qt::LeftButton);

  const int edit = pendingIndex("/users/profile/edit", "POST");
  // No match gives -1, which must not be used as an index.
  ASSERT_GE(edit, 0);
  // The cleared last name is sent as an empty text, not left out.
  EXPECT_EQ(http->requests()[edit].body, R"({"first_name":"Amina","last_name":"","phone":"0712345678"})");
  EXPECT_EQ(http->requests()[edit].header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(openLoadingCount(page), 1);
  answerEdit([](Json& a) { a["last_name"] = ""; });
  EXPECT_EQ(openLoadingCount(page), 0);
  EXPECT_EQ(toast(), QString("Profile updated"));
  EXPECT_EQ(backs, 1);
}

TEST_F(EditPageTest, RefusedEditsStayAndSayWhy) {
  signIn();
  auto* profile = open(new EditProfilePage(container(), navigation));
  QTest::mouseClick(profile->screen()->frame()->updateButton(), Qt::LeftButton);
  // The host's message becomes the second line of the toast, under the page's own heading.
  answer("/users/profile/edit", R"({"message":"The phone number 0712345678 belongs to another user"})", 400);
  EXPECT_EQ(openLoadingCount(profile), 0);
  EXPECT_EQ(toast(), QString("Unable to update Profile\nThe phone number 0712345678 belongs to another user"));
  EXPECT_EQ(backs, 0);
  EXPECT_NE(profile->screen(), nullptr);
}

TEST_F(EditPageTest, BusinessFieldsShowThePharmacodeAsText) {
  struct Case {
    Json pharmacode;
    QString shown;
  };
  // A JSON null and the text null both show as empty, and the number 42 as its digits.
  const Case cases[] = {{nullptr, ""}, {"null", ""}, {"PH-0042", "PH-0042"}, {42, "42"}};
  for (const Case& c : cases) {
    signIn([&](Json& a) {
      a["branch"]["business"]["pharmacode"] = c.pharmacode;
      a["branch"]["business"]["address"] = "Moi Avenue 12";
    });
    auto* page = open(new EditBusinessPage(container(), navigation));
    ASSERT_NE(page->screen(), nullptr);
    EXPECT_EQ(page->screen()->pharmacodeField()->text(), c.shown) << c.pharmacode.dump();
    EXPECT_EQ(page->screen()->businessNameField()->text(), "Uzima Pharmacy");
    EXPECT_EQ(page->screen()->businessAddressField()->text(), "Moi Avenue 12");
    // Removed by hand so that the next sign-in and the next page do not meet this one.
    delete page;
  }
}

TEST_F(EditPageTest, BusinessIsSavedAsTypedAndAnEmptyNameIsRefusedHere) {
  signIn();
  auto* page = open(new EditBusinessPage(container(), navigation));
  UIEditBusiness* screen = page->screen();
  screen->businessNameField()->setText(QString());
  QTest::mouseClick(screen->frame()->updateButton(), Qt::LeftButton);
  EXPECT_EQ(screen->businessNameField()->errorText(), QString("Field cannot be empty"));
  EXPECT_EQ(openLoadingCount(page), 0);
  // The empty name is stopped on the page: the field gets the error, and neither an overlay nor a
  // request appears.
  EXPECT_EQ(pendingIndex("/users/profile/edit"), -1);

  screen->businessNameField()->setText(QStringLiteral("Uzima Chemists"));
  screen->businessAddressField()->setText(QStringLiteral("Moi Avenue 12"));
  screen->pharmacodeField()->setText(QStringLiteral("PH-7"));
  QTest::mouseClick(screen->frame()->updateButton(), Qt::LeftButton);
  const int edit = pendingIndex("/users/profile/edit");
  ASSERT_GE(edit, 0);
  EXPECT_EQ(http->requests()[edit].body,
            R"({"business_name":"Uzima Chemists","business_address":"Moi Avenue 12","pharmacode":"PH-7"})");
  answerEdit();
  EXPECT_EQ(toast(), QString("Profile updated"));
  EXPECT_EQ(backs, 1);
}

TEST_F(EditPageTest, CancellingThePickerShowsNoPreview) {
  signIn();
  QStringList asked;
  // Takes the place of the file dialog; an empty optional means the user cancelled.
  auto* page = open(new EditBusinessPage(container(), navigation, [&](QWidget*) {
    asked << "picker";
    return std::optional<QString>();
  }));
  QTest::mouseClick(page->screen()->logoArea()->emptyBox(), Qt::LeftButton);
  EXPECT_EQ(asked, QStringList{"picker"});
  EXPECT_EQ(preview(), nullptr);
  for (const auto& request : http->requests()) EXPECT_FALSE(request.url.path().endsWith("/upload_image"));
}

TEST_F(EditPageTest, AFailedUploadClosesTheOverlayKeepsThePreviewAndSaysWhy) {
  signIn();
  const QString path = writeFile(files, "logo.png", pngBytes());
  auto* page = open(new EditBusinessPage(container(), navigation, [&](QWidget*) { return std::optional(path); }));
  QTest::mouseClick(page->screen()->logoArea()->emptyBox(), Qt::LeftButton);
  ASSERT_NE(preview(), nullptr);
  QTest::mouseClick(preview()->uploadButton(), Qt::LeftButton);
  EXPECT_EQ(openLoadingCount(page), 1);
  const platform::HttpRequest& upload = http->lastRequest();
  EXPECT_EQ(upload.url.toString(), AppConfig::instance().imageUploadHost + "/api/upload_image");
  EXPECT_TRUE(upload.body.contains("name=\"userid\"\r\n\r\n7\r\n"));
  http->respondLast(500, R"({"message":"The picture store is full"})");
  // Lets the failed task resume and the page react before anything is checked.
  platform::testing::drainEvents();

  EXPECT_EQ(openLoadingCount(page), 0);
  EXPECT_NE(preview(), nullptr);
  EXPECT_EQ(toast(), QString("Could not upload file\nThe picture store is full"));
  // Without a link there is nothing to save, so no edit follows.
  EXPECT_EQ(pendingIndex("/users/profile/edit"), -1);
}

TEST_F(EditPageTest, AnUploadedLogoIsSavedAndShown) {
  signIn();
  const QString path = writeFile(files, "logo.png", pngBytes());
  auto* page = open(new EditBusinessPage(container(), navigation, [&](QWidget*) { return std::optional(path); }));
  UIEditBusiness* screen = page->screen();
  // Left unsaved to show that saving the logo and refreshing the session do not wipe typed text.
  screen->businessAddressField()->setText(QStringLiteral("typed, not saved yet"));
  QTest::mouseClick(screen->logoArea()->emptyBox(), Qt::LeftButton);
  QTest::mouseClick(preview()->uploadButton(), Qt::LeftButton);
  http->respondLast(200, bytes(Json{{"link", kLink.toStdString()}}));
  platform::testing::drainEvents();

  const int edit = pendingIndex("/users/profile/edit");
  ASSERT_GE(edit, 0);
  // Only the logo is in this edit; the address typed above is not sent along.
  EXPECT_EQ(http->requests()[edit].body, bytes(Json{{"business_logo", kLink.toStdString()}}));
  EXPECT_NE(preview(), nullptr);  // open until the logo is saved
  answerEdit([](Json& a) { a["branch"]["business"]["business_logo"] = kLink.toStdString(); });

  EXPECT_EQ(openLoadingCount(page), 0);
  EXPECT_EQ(preview(), nullptr);
  EXPECT_EQ(auth()->state().dataOrNull()->branch.business->businessLogo, kLink);
  // Stops the test if the screen was rebuilt, since the lines below still use the old pointer.
  ASSERT_EQ(page->screen(), screen);  // the same screen, given the new logo
  EXPECT_EQ(screen->logoArea()->logo(), kLink);
  EXPECT_FALSE(screen->logoArea()->emptyBox()->isVisibleTo(screen));
  EXPECT_EQ(screen->businessAddressField()->text(), "typed, not saved yet");
  EXPECT_EQ(backs, 0);
}

}  // namespace
