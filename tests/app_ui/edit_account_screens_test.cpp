/*
 * Exercises the two forms for editing an account, the profile and the business, from the values
 * they are given to what they send back. Callbacks write into local variables of each test: an
 * optional that stays empty as long as nothing was sent, and a counter of requests to pick a logo.
 * Logos load asynchronously from temporary files, so a test waits for the load before it looks at
 * the picture. The last suite lays out both forms in each theme and checks their width, position
 * and background.
 */
#include "app_ui/src/shared/image_display/preview_network_images.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/settings_ui/business_logo_area.h"
#include "app_ui/src/sreens/settings_ui/edit_account_frame.h"
#include "app_ui/src/sreens/settings_ui/ui_edit_business.h"
#include "app_ui/src/sreens/settings_ui/ui_edit_profile.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_switcher.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The fields have neutral names because the forms send different things: the profile sends first
// name, last name and phone, the business sends address, name and code. The defaulted comparison
// lets whole submissions be compared at once.
struct Sent {
  QString a, b, c;
  bool operator==(const Sent&) const = default;
};

// A logo as a file address, which the picture cache loads like any other.
QString logoFile(const QTemporaryDir& dir, const QColor& colour = QColor(0x62, 0x3E, 0x85)) {
  // Twice as wide as it is high, which the check of the displayed proportions relies on.
  QImage image(160, 80, QImage::Format_ARGB32);
  image.fill(colour);
  // The colour is part of the name, so logos of different colours have different addresses and
  // cannot be mistaken for one another in the cache. The "#" of the colour's name is dropped:
  // #623e85 gives logo-623e85.png.
  const QString path = dir.filePath(QStringLiteral("logo-%1.png").arg(colour.name().mid(1)));
  image.save(path);
  return QUrl::fromLocalFile(path).toString();
}

// The callbacks hold references to sent and picks, so both must outlive the screen; the tests
// declare them before it.
UIEditBusinessInputs businessInputs(std::optional<Sent>& sent, int& picks, const QString& logo = {}) {
  return UIEditBusinessInputs{
      .onBack = {},
      .onUpdate = [&sent](const QString& address, const QString& name, const QString& code) { sent = Sent{address, name, code}; },
      .businessName = "Uzima Pharmacy",
      .businessAddress = "Moi Avenue",
      .pharmacode = "PH-7",
      .logo = logo,
      .onPickLogo = [&picks] { ++picks; },
  };
}

// Waits up to 3 seconds for a picture that exists and has finished loading. A failed load counts
// as finished too, so callers still have to check which of the two it was.
bool waitLoaded(BusinessLogoArea* area) {
  return QTest::qWaitFor([area] { return area->picture() && !area->picture()->isLoading(); }, 3000);
}

TEST(EditProfileScreen, SendsTheTextsAsTypedWithoutValidatingThem) {
  std::optional<Sent> sent;
  UIEditProfile screen({.firstName = "Amina", .lastName = "Otieno", .phone = "0712345678",
                        .email = "amina@uzima.example",
                        .onUpdate = [&](const QString& f, const QString& l, const QString& p) { sent = Sent{f, l, p}; }});
  EXPECT_EQ(screen.frame()->title()->text(), "Edit profile");
  EXPECT_EQ(screen.emailText()->text(), "amina@uzima.example");
  // An empty last name and a two-digit phone number go through unchanged. The first name was not
  // touched and is sent as it was given; the email is only displayed.
  screen.lastNameField()->setText(QString());
  screen.phoneField()->setText("07");
  QTest::mouseClick(screen.frame()->updateButton(), Qt::LeftButton);
  EXPECT_EQ(sent, (Sent{"Amina", "", "07"}));
}

TEST(EditBusinessScreen, NameAndAddressMustNotBeEmpty) {
  struct Case {
    QString name, address, pharmacode;
    std::optional<Sent> sent;
  };
  // Only the pharmacode may be empty. The last case also fixes the order of the callback's
  // arguments: the address comes before the name.
  const Case cases[] = {
      {"", "Moi Avenue", "PH-7", std::nullopt},
      {"Uzima", "", "PH-7", std::nullopt},
      {"Uzima", "Moi Avenue", "", Sent{"Moi Avenue", "Uzima", ""}},
  };
  // Each case gets a new screen and a new optional, so neither an earlier message nor an earlier
  // submission can carry over.
  for (const Case& c : cases) {
    std::optional<Sent> sent;
    int picks = 0;
    UIEditBusiness screen(businessInputs(sent, picks));
    screen.businessNameField()->setText(c.name);
    screen.businessAddressField()->setText(c.address);
    screen.pharmacodeField()->setText(c.pharmacode);
    QTest::mouseClick(screen.frame()->updateButton(), Qt::LeftButton);
    EXPECT_EQ(sent, c.sent);
    // A field without an error gives an empty text here, so the checks below also prove that the
    // valid field shows no message.
    const auto message = [](UITextFormField* field) { return field->errorText().value_or(QString()); };
    EXPECT_EQ(message(screen.businessNameField()), c.name.isEmpty() ? "Field cannot be empty" : "");
    EXPECT_EQ(message(screen.businessAddressField()), c.address.isEmpty() ? "Field cannot be empty" : "");
  }
}

TEST(EditBusinessScreen, BothAddPhotoWaysPickAndTheLogoOpensItsPreview) {
  // The folder is removed with this object, so it has to live until the logo has been loaded.
  QTemporaryDir dir;
  std::optional<Sent> sent;
  int picks = 0;
  UIEditBusiness screen(businessInputs(sent, picks));
  screen.resize(600, 700);
  screen.show();
  BusinessLogoArea* area = screen.logoArea();
  EXPECT_TRUE(area->emptyBox()->isVisible());
  // Without a logo there is no picture widget at all, which is why waitLoaded tests the pointer
  // first.
  EXPECT_EQ(area->picture(), nullptr);
  QTest::mouseClick(area->emptyBox(), Qt::LeftButton);

  // The new inputs refer to the same counter, so the tap on the empty box and the later one on the
  // button add up to 2.
  screen.setInputs(businessInputs(sent, picks, logoFile(dir)));
  EXPECT_FALSE(area->emptyBox()->isVisible());
  ASSERT_TRUE(waitLoaded(area));
  EXPECT_TRUE(area->picture()->isVisible());
  EXPECT_EQ(area->picture()->height(), BusinessLogoArea::logoHeight);
  // The file is 160 by 80, so at the fixed height the width must be double.
  EXPECT_EQ(area->picture()->width(), 2 * BusinessLogoArea::logoHeight);  // the picture's proportions
  QTest::mouseClick(area->addPhotoButton(), Qt::LeftButton);
  EXPECT_EQ(picks, 2);

  QTest::mouseClick(area->picture(), Qt::LeftButton);
  QWidget* shown = nullptr;
  // The preview is searched for under all top-level widgets, so the test does not depend on which
  // window it opens in.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* found = top->findChild<QWidget*>("ImagePreview")) shown = found;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->findChild<NetworkPictureView*>()->url(), QUrl(area->logo()));
  shown->findChild<QToolButton*>("ImagePreviewClose")->click();
}

TEST(EditBusinessScreen, ALogoThatCannotBeLoadedShowsTheErrorIcon) {
  QTemporaryDir dir;
  std::optional<Sent> sent;
  int picks = 0;
  // The folder exists but gone.png is never written, so the load is certain to fail.
  UIEditBusiness screen(businessInputs(sent, picks, QUrl::fromLocalFile(dir.filePath("gone.png")).toString()));
  screen.show();
  ASSERT_TRUE(waitLoaded(screen.logoArea()));
  EXPECT_TRUE(screen.logoArea()->errorIcon()->isVisible());
  EXPECT_FALSE(screen.logoArea()->picture()->isVisible());
  // The button stays next to the error icon, so another logo can still be chosen.
  EXPECT_TRUE(screen.logoArea()->addPhotoButton()->isVisible());
}

TEST(EditBusinessScreen, NewInputsKeepWhatWasTyped) {
  std::optional<Sent> sent;
  int picks = 0;
  UIEditBusiness screen(businessInputs(sent, picks));
  screen.businessNameField()->setText("Uzima Chemists");
  UIEditBusinessInputs next = businessInputs(sent, picks, "http://127.0.0.1:9/uploads/new.png");
  // The saved name differs from both the first one and the typed one, so the check below would
  // notice if the new inputs overwrote the field. The logo has no text being edited and does
  // follow them.
  next.businessName = "Uzima Pharmacy (saved)";
  screen.setInputs(next);
  EXPECT_EQ(screen.businessNameField()->text(), "Uzima Chemists");
  EXPECT_EQ(screen.logoArea()->logo(), "http://127.0.0.1:9/uploads/new.png");
}

// Both screens, the business with and without a logo, in both themes. Set SELVARINEX_SCREENSHOT_DIR
// to keep the pictures for a look.
struct Shot {
  const char* name;
  bool business;
  bool logo;
  bool dark;
};

class EditAccountScreenshots : public ::testing::TestWithParam<Shot> {
 protected:
  // The theme applies to the whole application, so the light one is put back for the tests that
  // run afterwards.
  void TearDown() override { applyTheme(AppTheme::lightTheme(), false); }
};

TEST_P(EditAccountScreenshots, FormIsCentredAtMost500WideOnThePageBackground) {
  const Shot shot = GetParam();
  // Applied before the screen is built, so the widgets take up its colours from the start.
  applyTheme(AppTheme::of(shot.dark), false);
  QTemporaryDir dir;
  std::optional<Sent> sent;
  int picks = 0;
  std::unique_ptr<QWidget> screen;
  if (shot.business) {
    auto business = std::make_unique<UIEditBusiness>(businessInputs(sent, picks, shot.logo ? logoFile(dir) : QString()));
    if (shot.logo) {
      // The logo is loaded before the size is set and the form measured, so the picture shows the
      // finished screen and not a loading state.
      business->show();
      EXPECT_TRUE(waitLoaded(business->logoArea()));
    }
    screen = std::move(business);
  } else {
    screen = std::make_unique<UIEditProfile>(UIEditProfileInputs{
        .firstName = "Amina", .lastName = "Otieno", .phone = "0712345678", .email = "amina@uzima.example"});
  }
  // Wider than the form's limit, so the form has to stop growing and be centred: the middle of 900
  // is the 450 expected below.
  screen->resize(900, 640);
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
  QApplication::processEvents();

  auto* form = screen->findChild<QWidget*>("EditAccountForm");
  EXPECT_EQ(form->width(), EditAccountFrame::maxFormWidth);
  EXPECT_NEAR(form->mapTo(screen.get(), QPoint(form->width() / 2, 0)).x(), 450, 10);
  auto* update = screen->findChild<BigBtn*>("UpdateButton");
  // The button is 50 narrower than the form that holds it.
  EXPECT_EQ(update->width(), EditAccountFrame::maxFormWidth - 50);

  QImage image = screen->grab().toImage();
  // A form of 500 centred in 900 starts near x 200, so a pixel at x 4 shows the bare page.
  EXPECT_EQ(image.pixel(4, image.height() / 2), AppTheme::of(shot.dark).colors.scaffoldBackground.rgb()) << shot.name;
  // Pictures are written only if the variable is set, so an ordinary run leaves no files behind.
  if (const QString out = qEnvironmentVariable("SELVARINEX_SCREENSHOT_DIR"); !out.isEmpty()) {
    QDir().mkpath(out);
    image.save(QDir(out).filePath(QString::fromLatin1(shot.name) + ".png"));
  }
}

// The name serves both as the test's suffix and as the picture's file name, so each must be unique
// and, as GoogleTest requires, consist only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Themes, EditAccountScreenshots,
                         ::testing::Values(Shot{"edit_profile_light", false, false, false},
                                           Shot{"edit_profile_dark", false, false, true},
                                           Shot{"edit_business_light", true, false, false},
                                           Shot{"edit_business_dark", true, false, true},
                                           Shot{"edit_business_logo_light", true, true, false},
                                           Shot{"edit_business_logo_dark", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
