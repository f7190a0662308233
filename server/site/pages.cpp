/*
 * Builds the site's public pages as complete HTML strings. Each public function passes a title and
 * a fixed body to page(), which adds the shared head, styles, header and footer. Nothing is read
 * or stored, so a call gives the same text every time, and a change to the shell shows on all the
 * pages.
 */
#include "server/site/pages.h"

namespace selvarinex::server {

namespace {
// Title and body are inserted as they stand, without escaping, so both must already be valid HTML.
// A title with an ampersand, for instance, has to be passed with it written as an entity.
std::string page(const std::string& title, const std::string& body) {
  // Raw literals let the markup hold plain quotes and line breaks. A closing parenthesis directly
  // followed by a double quote ends the literal, so an attribute such as onclick="go()" would cut
  // the text short.
  return R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)" + title + R"(</title>
<style>
body { font-family: Roboto, "Helvetica Neue", Arial, sans-serif; margin: 0; color: #222; background: #fafafa; }
header { background: #623E85; color: #fff; padding: 24px 32px; }
header a { color: #fff; text-decoration: none; font-weight: 700; font-size: 22px; }
main { max-width: 760px; margin: 0 auto; padding: 24px 32px 48px; line-height: 1.55; }
h1 { color: #623E85; }
h2 { color: #1EC0D9; margin-top: 28px; }
footer { text-align: center; color: #777; padding: 24px; font-size: 14px; }
footer a { color: #623E85; margin: 0 8px; }
</style>
</head>
<body>
<header><a href="/">Selvarinex Business</a></header>
<main>
)" + body + R"(
</main>
<footer><a href="/terms-and-conditions">Terms of Service</a><a href="/privacy">Privacy Policy</a></footer>
</body>
</html>
)";
}
}  // namespace

// The installer link is a path on the site itself, so the server has to answer it at that address.
std::string homePage() {
  return page("Selvarinex Business", R"(<h1>Run your pharmacy with less effort</h1>
<p>Selvarinex Business is the desktop application for pharmacies and the distributors that supply them:
sell over the counter, keep stock and expiry dates in order, buy from distributors, post reorder bids and
follow the day's sales from one window.</p>
<h2>Get the latest version</h2>
<p>The application checks for updates by itself and offers to install them. If your installation asks
you to update, download the newest installer from <a href="/downloads/app.exe">this link</a> and run it;
your account and data stay where they are.</p>
<h2>Need help?</h2>
<p>Write to our support team from the Account page of the application.</p>)");
}

// The footer in page() links here as /terms-and-conditions, so a changed route needs a changed
// footer.
std::string termsPage() {
  return page("Terms of Service", R"(<h1>Terms of Service</h1>
<p>These terms govern the use of Selvarinex Business by a registered business and its staff.</p>
<h2>Your account</h2>
<p>The business that registers is responsible for the accounts it creates for its staff, for the roles it
grants them and for keeping passwords private. Tell us at once if you suspect that an account is misused.</p>
<h2>Your data</h2>
<p>Stock, sales, orders and customers' purchases entered into the service belong to your business. We keep
them to provide the service and do not sell them.</p>
<h2>Orders between businesses</h2>
<p>Orders placed through the service are agreements between the pharmacy and the supplier. Prices,
deliveries and returns are settled between them.</p>
<h2>Availability</h2>
<p>We work to keep the service available at all times but cannot promise that it will never be interrupted.</p>
<h2>Changes</h2>
<p>We may update these terms; the current version is always published on this page.</p>)");
}

// Reached through the footer's /privacy link. The text describes which data is kept and who sees
// it, so it has to change along with those.
std::string privacyPage() {
  return page("Privacy Policy", R"(<h1>Privacy Policy</h1>
<p>This policy explains what Selvarinex Business keeps about the people who use it.</p>
<h2>What we keep</h2>
<p>Your name, e-mail address and phone number, the business and branch you work for, and the records you
create while working: stock, sales and orders. Passwords are stored only as one-way hashes.</p>
<h2>Why we keep it</h2>
<p>To let you sign in, to run your business's records, and to send you the messages you ask for, such as a
password reset code.</p>
<h2>Who sees it</h2>
<p>People of your own business, according to the roles your business grants them. A supplier sees the
orders you place with it. Nobody else.</p>
<h2>Your choices</h2>
<p>Your business's owner can correct or remove your staff account. Ask us to delete a business and its
records at any time.</p>)");
}

}  // namespace selvarinex::server
