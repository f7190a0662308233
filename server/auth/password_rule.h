#pragma once

#include <string_view>

namespace selvarinex::server {

// Every form that sets a password asks for at least 6 characters (as a person counts them);
// a shorter one is an HttpError 400 naming the figure.
void checkPasswordLength(std::string_view password);

}  // namespace selvarinex::server
