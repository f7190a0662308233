#pragma once

#include <string>

namespace selvarinex::server {

// The public pages the application opens in the browser.
std::string homePage();
std::string termsPage();
std::string privacyPage();

}  // namespace selvarinex::server
