/*
 * Lays out the sign-in page as one scrolling column: the logo, the form with its fields and
 * buttons, and the terms notice at the bottom. It signs nobody in itself; clicks and the password
 * field's submit run the matching callback in actions_, and the owner can use validateForm, email
 * and password to act on them. Sizes meet in applySizes, where the window height sets the gaps and
 * the viewport width sets the form and its two large buttons. Gaps must be made with addGap to
 * take part in this.
 */
#include "app_ui/src/sreens/auth_ui/sign_in_section.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/shared/image_display/picture_view.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/auth_ui/terms_notice.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/validation.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kFieldLabel = 0xFF525146;
// Taken of the viewport's width and capped by maxFormWidth in formWidth.
constexpr double kFormWidthShare = 0.8;
constexpr int kLogoWidth = 200;

// Gaps, as fractions of the window height.
constexpr double kTopGap = 0.10;
constexpr double kFormPadding = 0.02;
constexpr double kAfterSubtitle = 0.022;
constexpr double kLabelGap = 0.008;
constexpr double kBetweenFields = 0.025;
constexpr double kBeforeLogIn = 0.03;
constexpr double kBetweenButtons = 0.025;

// Starts from the label's current font, so the family stays and only the size and weight change.
QLabel* styledLabel(const QString& text, int pixelSize, QWidget* parent, QFont::Weight weight = QFont::Normal) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  return label;
}

QLabel* fieldLabel(const QString& text, QWidget* parent) {
  QLabel* label = styledLabel(text, 16, parent);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(kFieldLabel).name()));
  return label;
}

}  // namespace

SignInSection::SignInSection(SignInActions actions, QWidget* parent) : QScrollArea(parent), actions_(std::move(actions)) {
  setObjectName("SignInSection");
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The page behind shows through (and with it the picture in the corner).
  setStyleSheet(QStringLiteral("QScrollArea#SignInSection, QWidget#SignInContent { background: transparent; }"));
  // Needed along with the transparent style sheet, or the viewport could still fill in its own
  // background.
  viewport()->setAutoFillBackground(false);

  // Every widget is built inside its parent: under the application style sheet, a tree put into its
  // parent afterwards is styled over again.
  auto* content = new QWidget(viewport());
  // Must stay the same as the name in the style sheet selector above, or the content loses its
  // transparent background.
  content->setObjectName("SignInContent");
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  column->addWidget(addGap(kTopGap, content));
  column->addWidget(Assets::images::nameLogo.image({.width = kLogoWidth}, content), 0, Qt::AlignHCenter);

  // A widget of its own, so that fixing its one width in applySizes limits the title, fields and
  // buttons together while the column keeps it centred.
  form_ = new QWidget(content);
  form_->setObjectName("SignInForm");
  auto* form = new QVBoxLayout(form_);
  form->setContentsMargins(0, 0, 0, 0);
  form->setSpacing(0);
  form->addWidget(addGap(kFormPadding, form_));
  auto* title = styledLabel(QStringLiteral("Sign in"), 24, form_, QFont::DemiBold);
  title->setObjectName("SignInTitle");
  form->addWidget(title);
  form->addWidget(new QLabel(QStringLiteral("For business owners only"), form_));
  form->addWidget(addGap(kAfterSubtitle, form_));

  form->addWidget(fieldLabel(QStringLiteral("Email"), form_));
  form->addWidget(addGap(kLabelGap, form_));
  email_ = new UITextFormField({
      .type = TextFieldType::text,
      .textInputAction = TextInputAction::next,
      .autofillHints = {QStringLiteral("username")},
      // Judged as it will be sent: spaces around a pasted address are dropped at sign-in.
      .validator = [](const QString& text) { return emailValidation(text.trimmed()); },
  }, form_);
  email_->setObjectName("EmailField");
  form->addWidget(email_);
  form->addWidget(addGap(kBetweenFields, form_));

  form->addWidget(fieldLabel(QStringLiteral("Password"), form_));
  form->addWidget(addGap(kLabelGap, form_));
  // Submitting from this field runs the same callback as the Log in button. The handler reads
  // actions_ through this when it runs, and an empty callback is skipped.
  password_ = new UITextFormField({
      .type = TextFieldType::password,
      .keyboardType = Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase,
      .textInputAction = TextInputAction::done,
      .obscureText = true,
      .autofillHints = {QStringLiteral("password")},
      .validator = [](const QString& text) { return passwordValidation(text); },
      .onFieldSubmitted = [this](const QString&) { if (actions_.onLogIn) actions_.onLogIn(); },
  }, form_);
  password_->setObjectName("PasswordField");
  form->addWidget(password_);
  form->addWidget(addGap(kFormPadding, form_));

  forgot_ = new QPushButton(QStringLiteral("Forgot Password ?"), form_);
  forgot_->setObjectName("ForgotPasswordButton");
  forgot_->setCursor(Qt::PointingHandCursor);
  // Keeps the Enter key from pressing this button by default when the section sits in a dialog.
  forgot_->setAutoDefault(false);
  setStyleProperty(forgot_, StyleSelectors::textButton, true);
  connect(forgot_, &QPushButton::clicked, this, [this] { if (actions_.onForgotPassword) actions_.onForgotPassword(); });
  form->addWidget(forgot_, 0, Qt::AlignLeft);

  form->addWidget(addGap(kBeforeLogIn, form_));
  logIn_ = new BigBtn(QStringLiteral("Log in"), [this] { if (actions_.onLogIn) actions_.onLogIn(); }, std::nullopt,
                      false, form_);
  logIn_->setObjectName("LogInButton");
  form->addWidget(logIn_);
  form->addWidget(addGap(kBetweenButtons, form_));
  join_ = new BigBtn(QStringLiteral("Join as a Business"), [this] { if (actions_.onJoin) actions_.onJoin(); },
                     std::nullopt, true, form_);
  join_->setObjectName("JoinButton");
  form->addWidget(join_);
  column->addWidget(form_, 0, Qt::AlignHCenter);

  // Pushes the notice to the bottom of a tall window. When the content is higher than the viewport
  // the stretch shrinks to nothing, and the fixed spacing after it is what remains.
  column->addStretch(1);
  column->addSpacing(24);  // keeps the notice off the buttons when the window is low
  auto* terms = new TermsNotice([this] { if (actions_.onTerms) actions_.onTerms(); },
                                [this] { if (actions_.onPrivacy) actions_.onPrivacy(); }, content);
  // The notice gets its side and bottom margins from this inner layout, since the column itself
  // has none.
  auto* termsBox = new QVBoxLayout;
  termsBox->setContentsMargins(36, 0, 0, 20);
  termsBox->addWidget(terms, 0, Qt::AlignLeft);
  column->addLayout(termsBox);

  // Moves the content under the scroll area's ownership. It comes after the column is filled, so
  // the layout is already in place.
  setWidget(content);
  // Tab goes from the email's line edit to the password's. setTabOrder needs both in the same
  // window, which holds because both fields are built inside the form.
  setTabOrder(email_->lineEdit(), password_->lineEdit());
  // Comes last because it uses form_, logIn_ and join_, which must exist by then.
  applySizes();
}

QWidget* SignInSection::addGap(double fraction, QWidget* parent) {
  auto* spacer = new QWidget(parent);
  spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The parent owns the spacer and gaps_ only points to it. The fraction is kept because the
  // height is worked out afresh at each applySizes.
  gaps_.push_back({spacer, fraction});
  return spacer;
}

void SignInSection::setWindowHeight(int height) {
  // An unchanged height would give the same gaps, so the layout work is skipped.
  if (height == windowHeight_) return;
  windowHeight_ = height;
  applySizes();
}

int SignInSection::formWidth() const {
  // A viewport 400 wide gives 320, unless maxFormWidth is smaller. The viewport is used and not
  // the whole area, so a scroll bar that takes up width is already left out.
  return std::min(maxFormWidth, static_cast<int>(std::lround(viewport()->width() * kFormWidthShare)));
}

void SignInSection::resizeEvent(QResizeEvent* event) {
  // The base class does its own resizing first; the form is then fitted to the viewport.
  QScrollArea::resizeEvent(event);
  applySizes();
}

void SignInSection::applySizes() {
  // At a window height of 900 the gap above the logo is 90, a label gap is 7 (from 7.2) and the
  // gap before Log in is 27.
  for (const Gap& gap : gaps_) gap.spacer->setFixedHeight(static_cast<int>(std::lround(windowHeight_ * gap.fraction)));
  // Keeps a negative width from reaching the setFixed calls.
  const int width = std::max(0, formWidth());
  form_->setFixedWidth(width);
  // The form has no margins, so a button of the same width fills it from edge to edge.
  logIn_->setFixedSize(width, buttonHeight);
  join_->setFixedSize(width, buttonHeight);
}

bool SignInSection::validateForm() {
  // Built anew from the two fields at each call. Another field in the form would have to be added
  // here as well to be checked.
  FormGroup group;
  group.add(email_);
  group.add(password_);
  return group.validateAll();
}

// Not trimmed here, although the validator judges a trimmed copy, so the caller has to drop outer
// spaces before using it.
QString SignInSection::email() const { return email_->text(); }

QString SignInSection::password() const { return password_->text(); }
