/*
 * Builds one scrolling page of tappable rows and turns taps into calls on the callbacks held in
 * inputs_. The constructor creates the widgets once and ends in setInputs, which fills in the
 * texts and decides which sections show; later calls of setInputs reuse the same widgets. Simple
 * taps go straight to their callback, while the receipt paper and log-out taps first start a
 * coroutine that waits for a dialog. Those coroutines work on copies taken at the tap and check
 * that the page still exists before they call out.
 */
#include "app_ui/src/sreens/settings_ui/ui_settings_page.h"

#include "app_ui/gen/custom_icons.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/show_choice.h"
#include "app_ui/src/sreens/settings_ui/receipt_paper_choice.h"
#include "app_ui/src/sreens/settings_ui/settings_entry.h"
#include "app_ui/theme/color_scheme.h"
#include "platform/launch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// In pixels. A wider window leaves the column at this width and puts the spare room at its sides.
constexpr int kWidest = 500;

// Based on the default font, since the glyphs used with it are ordinary Unicode characters.
// Entries with a CustomIcons glyph need CustomIcons::font instead.
QFont iconFont(int pixelSize) {
  QFont font;
  font.setPixelSize(pixelSize);
  return font;
}

// Plain text keeps a name such as "<b>Ann</b>" as typed instead of reading it as markup. The label
// lets mouse events through, so a tap on the text still reaches the card button under it.
QLabel* cardText(const QString& name, int pixelSize, bool bold, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  label->setStyleSheet(bold ? QStringLiteral("color: white;") : QStringLiteral("color: rgba(255, 255, 255, 0.8);"));
  return label;
}

// The parameters are values, not references, because the coroutine is still waiting after
// askLogOut has returned. The page may be destroyed while the question is open; the QPointer is
// then null and onLogOut is not called. An empty question is replaced by the usual one.
QCoro::Task<> confirmLogOut(QPointer<QWidget> page, std::function<void()> onLogOut, QString question) {
  if (question.isEmpty()) question = QStringLiteral("Are you sure you want to log out ?");
  const bool yes = co_await showChoiceAsync(QStringLiteral("Log out"), page, question);
  if (yes && page && onLogOut) onLogOut();
}

// Hands the picked paper to onPicked and changes nothing on the page itself: the entry's subtitle
// keeps the old paper until the owner passes the new one through setInputs. Without a pick, or
// with the page gone, nothing is called.
QCoro::Task<> chooseReceiptPaper(QPointer<QWidget> page, QStringList papers, QString current,
                                 std::function<void(const QString&)> onPicked) {
  auto* choice = new ReceiptPaperChoice(papers, current);
  const std::optional<QString> picked = co_await showAdialogAsync<QString>(page, choice);
  if (picked && page && onPicked) onPicked(*picked);
}

}  // namespace

UISettingsPage::UISettingsPage(UISettingsPageInputs inputs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UISettingsPage"));
  auto* content = new QWidget;
  content->setMaximumWidth(kWidest);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  profile_ = new QPushButton(content);
  profile_->setObjectName(QStringLiteral("SettingsProfileCard"));
  profile_->setCursor(Qt::PointingHandCursor);
  profile_->setAutoDefault(false);
  // A push button takes its size from its own text and icon, not from a layout placed inside it,
  // so the card needs an explicit height to have room for its lines.
  profile_->setMinimumHeight(120);
  // The rule is tied to the object name, so the background and the rounded corners stay on the
  // card and are not inherited by the labels inside it.
  profile_->setStyleSheet(QStringLiteral("#SettingsProfileCard { background: %1; border: none; border-radius: 14px; }")
                              .arg(QColor::fromRgba(AppColors::brand).name()));
  auto* card = new QHBoxLayout(profile_);
  card->setContentsMargins(18, 16, 18, 16);
  card->setSpacing(16);
  auto* person = new QLabel(CustomIcons::text(CustomIcons::account), profile_);
  person->setFont(CustomIcons::font(56));
  person->setStyleSheet(QStringLiteral("color: white;"));
  person->setAttribute(Qt::WA_TransparentForMouseEvents);
  card->addWidget(person, 0, Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(4);
  lines->addWidget(name_ = cardText(QStringLiteral("SettingsFullName"), 20, true, profile_));
  lines->addWidget(phone_ = cardText(QStringLiteral("SettingsPhone"), 13, false, profile_));
  lines->addWidget(email_ = cardText(QStringLiteral("SettingsEmail"), 13, false, profile_));
  lines->addSpacing(6);
  auto* hint = cardText(QStringLiteral("SettingsEditHint"), 13, false, profile_);
  hint->setText(QStringLiteral("Tap to edit profile \u00BB"));
  lines->addWidget(hint);
  card->addLayout(lines, 1);
  column->addWidget(profile_);
  column->addSpacing(30);

  const auto entry = [](const QString& glyph, const QFont& font, const QString& title, const QString& subtitle = {},
                        bool chevron = true) {
    auto* made = new SettingsEntry({.glyph = glyph, .glyphFont = font, .title = title, .subtitle = subtitle, .chevron = chevron});
    // The title doubles as the lookup key of UISettingsPage::entry: "Theme" becomes
    // "SettingsEntry_Theme". Changing a title changes the name to look it up by, and two entries
    // must not share one.
    made->setObjectName(QStringLiteral("SettingsEntry_") + title);
    return made;
  };
  SettingsEntry* editBusiness = entry(CustomIcons::text(CustomIcons::otherBusiness), CustomIcons::font(22), QStringLiteral("Edit business details"));
  SettingsEntry* manageStaff = entry(CustomIcons::text(CustomIcons::account), CustomIcons::font(22), QStringLiteral("Manage staff"));
  // The section and the gap under it go together: neither shows for a user who may not manage.
  business_ = new QWidget(content);
  business_->setObjectName(QStringLiteral("SettingsBusinessSection"));
  auto* businessColumn = new QVBoxLayout(business_);
  businessColumn->setContentsMargins(0, 0, 0, 24);
  businessColumn->addWidget(settingsSection(QStringLiteral("Business"), {editBusiness, manageStaff}, business_));
  column->addWidget(business_);

  SettingsEntry* theme = entry(QStringLiteral("\u2600"), iconFont(22), QStringLiteral("Theme"), QStringLiteral("Change color mode"), false);
  // The subtitle shows the paper in use (set with the inputs).
  receiptPaper_ = entry(QStringLiteral("\u2261"), iconFont(22), QStringLiteral("Receipt paper"), QStringLiteral(" "));
  column->addWidget(settingsSection(QStringLiteral("Settings"), {theme, receiptPaper_}, content));
  column->addSpacing(24);
  SettingsEntry* terms = entry(QStringLiteral("\u00A7"), iconFont(22), QStringLiteral("Terms & Conditions"));
  SettingsEntry* privacy = entry(QStringLiteral("\u2139"), iconFont(22), QStringLiteral("Privacy policy"));
  column->addWidget(settingsSection(QStringLiteral("Legal"), {terms, privacy}, content));
  column->addSpacing(24);
  SettingsEntry* feedback = entry(QStringLiteral("\u2709"), iconFont(22), QStringLiteral("Send Feedback"), QStringLiteral("Report a problem"));
  // Kept in a member as a whole section, heading area included, because setInputs shows or hides
  // it.
  feedback_ = settingsSection(QString(), {feedback}, content);
  feedback_->setObjectName(QStringLiteral("SettingsFeedbackSection"));
  column->addWidget(feedback_);
  column->addSpacing(30);

  logOut_ = new QPushButton(QStringLiteral("Log out"), content);
  logOut_->setObjectName(QStringLiteral("SettingsLogOut"));
  logOut_->setCursor(Qt::PointingHandCursor);
  logOut_->setAutoDefault(false);
  logOut_->setMinimumHeight(44);
  logOut_->setStyleSheet(QStringLiteral("#SettingsLogOut { background: #D6D6D6; color: black; font-weight: bold;"
                                        " border: none; border-radius: 8px; }"));
  column->addWidget(logOut_);
  column->addStretch();

  // Takes a pointer to a member of the inputs rather than the callback itself. The callback is
  // looked up in inputs_ at the time of the click, so one replaced by setInputs works without
  // connecting again, and an unset one makes the tap do nothing.
  const auto call = [this](std::function<void()> UISettingsPageInputs::*action) {
    return [this, action] {
      if (inputs_.*action) (inputs_.*action)();
    };
  };
  connect(profile_, &QPushButton::clicked, this, call(&UISettingsPageInputs::onEditProfile));
  connect(editBusiness, &QPushButton::clicked, this, call(&UISettingsPageInputs::onEditBusiness));
  connect(manageStaff, &QPushButton::clicked, this, call(&UISettingsPageInputs::onManageStaff));
  connect(theme, &QPushButton::clicked, this, call(&UISettingsPageInputs::onSwitchTheme));
  connect(receiptPaper_, &QPushButton::clicked, this, [this] { askReceiptPaper(); });
  connect(terms, &QPushButton::clicked, this, call(&UISettingsPageInputs::onTerms));
  connect(privacy, &QPushButton::clicked, this, call(&UISettingsPageInputs::onPrivacy));
  connect(feedback, &QPushButton::clicked, this, call(&UISettingsPageInputs::onSendFeedback));
  connect(logOut_, &QPushButton::clicked, this, [this] { askLogOut(); });

  auto* centred = new QWidget;
  auto* row = new QHBoxLayout(centred);
  row->setContentsMargins(16, 16, 16, 16);
  row->addStretch();
  // The large stretch gives the content the full width until it reaches its maximum; the two plain
  // stretches then share the rest and centre it. With 900 pixels of width, 868 remain inside the
  // margins: 500 for the content and 184 on either side.
  row->addWidget(content, 1000);
  row->addStretch();
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("SettingsScroll"));
  scroll->setWidget(centred);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  // Has to come after setWidget, which turns the automatic background fill of its widget on. With
  // the fill left on, the page's own background would be covered.
  centred->setAutoFillBackground(false);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  // Last, because it writes to labels and sections that must exist by now.
  setInputs(std::move(inputs));
}

// Replaces the whole set of inputs, so a field left at its default clears what was there before:
// no fullName empties the name line, and no onSendFeedback hides the feedback section.
void UISettingsPage::setInputs(UISettingsPageInputs inputs) {
  inputs_ = std::move(inputs);
  name_->setText(inputs_.fullName);
  phone_->setText(inputs_.phone);
  email_->setText(inputs_.email);
  business_->setVisible(inputs_.showBusinessActions);
  receiptPaper_->setVisible(!inputs_.receiptPapers.isEmpty());
  // The subtitle label belongs to the entry and is found by its object name. If there is no label
  // of that name, the paper is not shown and nothing else changes.
  if (auto* subtitle = receiptPaper_->findChild<QLabel*>(QStringLiteral("SettingsEntrySubtitle")))
    subtitle->setText(inputs_.receiptPaper);
  // Shown once there is somewhere to send feedback to.
  feedback_->setVisible(static_cast<bool>(inputs_.onSendFeedback));
}

// Searches the whole widget tree below the page and gives null when no entry has this title.
// Hidden entries are found too.
SettingsEntry* UISettingsPage::entry(const QString& title) const {
  return findChild<SettingsEntry*>(QStringLiteral("SettingsEntry_") + title);
}

// The papers, the current one and the callback are copied into the coroutine, so a setInputs
// during the choice does not affect a dialog already open.
void UISettingsPage::askReceiptPaper() {
  platform::launch(chooseReceiptPaper(this, inputs_.receiptPapers, inputs_.receiptPaper, inputs_.onReceiptPaper),
                   "receipt paper choice");
}

void UISettingsPage::askLogOut() {
  // Asked for at each tap, so the text can depend on the state at that moment. With no callback
  // the question stays empty, and confirmLogOut puts in the usual one.
  QString question = inputs_.logOutQuestion ? inputs_.logOutQuestion() : QString();
  platform::launch(confirmLogOut(this, inputs_.onLogOut, std::move(question)), "log out choice");
}
