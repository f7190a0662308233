/*
 * Hands the support contacts from the configuration to the update screen, read once when the page
 * is made, and opens the marketing site from its button.
 */
#include "app/modules/app/view/update_page.h"

#include "app_ui/src/sreens/update_screen/ui_update_page.h"
#include "configuration/src/environment.h"
#include "configuration/src/utils.h"

#include <QVBoxLayout>

UpdatePage::UpdatePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UpdatePage"));
  const AppConfig& config = AppConfig::instance();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The site is captured by value, so the callback does not lean on the local `config`.
  screen_ = new UIUpdatePage({.supportEmail = config.supportEmail,
                              .supportPhone = config.supportPhone,
                              .onUpdate = [site = config.marketingSite] { launchWeb(site); }},
                             this);
  layout->addWidget(screen_);
}
