/*
 * Uploads pictures over HTTP to a server seeded with demo accounts, then checks the answer, the
 * files under the data folder and the rows of the uploads table against each other. The tests
 * share one path: sign in for a token and user id, post a hand-built multipart form, and take the
 * link from the answer. That link is then fetched back or set as a business logo. The tests are
 * parameterised and are registered for both engines at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

using Json = nlohmann::ordered_json;

// The explicit length of 16 keeps the zero bytes, where a plain C string would end at the first
// one: 8 signature bytes, 3 zeros, the carriage return and the 4 letters of IHDR.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + "picture bytes";
const std::string kJpeg = "\xff\xd8\xff\xe0" + std::string("JFIF bytes");
// Again 16 bytes with zeros inside: RIFF, a 4-byte size, WEBP and "VP8 " with its trailing space.
const std::string kWebp = std::string("RIFF\x10\0\0\0WEBPVP8 ", 16) + "bytes";

struct Picture {
  std::string fileName;
  std::string declaredType;
  std::string bytes;
};

// The body the application sends: the text field "userid", then the file as "image".
std::string uploadForm(const std::string& userId, const Picture& picture) {
  // Each delimiter is two dashes plus the boundary that upload() names in its content type, and
  // the last one ends in two more dashes. The two must be changed together. An empty line
  // separates the headers of a part from its content.
  return "--b0und4ry\r\nContent-Disposition: form-data; name=\"userid\"\r\n\r\n" + userId +
         "\r\n--b0und4ry\r\nContent-Disposition: form-data; name=\"image\"; filename=\"" + picture.fileName +
         "\"\r\nContent-Type: " + picture.declaredType + "\r\n\r\n" + picture.bytes + "\r\n--b0und4ry--\r\n";
}

struct Uploader {
  std::string token;
  std::string userId;
};

class Upload : public ServerTest {
 protected:
  TestServerOptions serverOptions() const override { return {.seedDemoAccounts = true}; }

  // Absent fields fall back to an empty token and the id "0", so a sign-in that yields neither
  // shows up later as a refused upload. The id becomes text because it travels as a form field.
  Uploader signedIn(const std::string& email) {
    const Json account = api().signIn(email, kDemoPassword);
    return {account.value("accessToken", ""), std::to_string(account.value("user_id", 0LL))};
  }
  Answer upload(const std::string& token, const std::string& userId, const Picture& picture) {
    httplib::Headers headers;
    // An empty token sends no Authorization header at all, which is what the "no token" case
    // relies on.
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return api().postRaw("/upload_image", uploadForm(userId, picture), headers,
                         "multipart/form-data; boundary=b0und4ry");
  }
  // An empty string stands for a refused upload as well as for an answer without a link, so
  // callers check for it before using the result.
  std::string linkOf(const Answer& answer) { return answer.status == 200 ? answer.json().value("link", "") : ""; }
  Answer editLogo(const std::string& token, const std::string& link) {
    return api().post("/users/profile/edit", Json{{"business_logo", link}}, token);
  }
  // With the error code overload a missing uploads folder gives an empty list instead of an
  // exception. The order of the names is unspecified.
  std::vector<std::string> storedFiles() {
    std::vector<std::string> names;
    std::error_code none;
    for (const auto& entry : std::filesystem::directory_iterator(server().dataDir() / "uploads", none))
      names.push_back(entry.path().filename().string());
    return names;
  }
};

TEST_P(Upload, StoredPictureIsServedBackWithItsContentType) {
  const Uploader owner = signedIn("owner@uzima.example");
  struct Case {
    Picture picture;
    std::string extension;
    std::string contentType;
  };
  // What the bytes are decides, not the name or the declared type.
  const std::vector<Case> cases{{{"logo.png", "image/png", kPng}, "png", "image/png"},
                                {{"photo.bin", "application/octet-stream", kJpeg}, "jpg", "image/jpeg"},
                                {{"logo.webp", "image/png", kWebp}, "webp", "image/webp"}};
  httplib::Client site("127.0.0.1", server().port());
  for (const auto& c : cases) {
    const std::string link = linkOf(upload(owner.token, owner.userId, c.picture));
    const std::string prefix = server().baseUrl() + "/uploads/";
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // "begins with". The same idiom checks the refusal messages in the other tests.
    ASSERT_EQ(link.rfind(prefix, 0), 0u) << link;
    const std::string name = link.substr(prefix.size());
    // The whole name must match, 32 lowercase hex digits and the extension, so nothing of the
    // uploaded file name survives in it.
    EXPECT_TRUE(std::regex_match(name, std::regex("[0-9a-f]{32}\\." + c.extension))) << name;

    const auto served = site.Get("/uploads/" + name);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(served->body, c.picture.bytes);
    EXPECT_EQ(served->get_header_value("Content-Type"), c.contentType);
    EXPECT_EQ(served->get_header_value("Cache-Control"), "public, max-age=86400");
    // Sending the ETag back makes the request conditional: 304 says that the copy the client holds
    // is still current.
    const auto again = site.Get("/uploads/" + name, {{"If-None-Match", served->get_header_value("ETag")}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
  }
  // Three accepted uploads must leave exactly three files and three rows.
  EXPECT_EQ(storedFiles().size(), cases.size());
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM uploads"), static_cast<long long>(cases.size()));

  // Only names of the stored form are looked up.
  const std::string stored = storedFiles().front();
  // The first path is well formed but was never stored, and the second adds one letter to a stored
  // name. The next three try to leave the folder, with plain dots, an encoded slash and encoded
  // dots. The last has no name at all.
  for (const std::string& path : std::vector<std::string>{"/uploads/" + std::string(32, '0') + ".png",
                                                          "/uploads/" + stored + "x", "/uploads/../selvarinex.db",
                                                          "/uploads/..%2Fselvarinex.db", "/uploads/%2e%2e/outbox",
                                                          "/uploads/"}) {
    const auto answer = site.Get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 404) << path;
  }
}

TEST_P(Upload, RefusedUploadsSayWhyAndStoreNothing) {
  const Uploader owner = signedIn("owner@uzima.example");
  const Uploader cashier = signedIn("cashier@uzima.example");
  struct Case {
    std::string what;
    std::string token;
    std::string userId;
    Picture picture;
    int status;
    std::string message;  // the start of the refusal's message
  };
  const Picture png{"logo.png", "image/png", kPng};
  // Each case breaks one rule and keeps the rest valid. The large picture, for example, starts
  // with the PNG bytes, so its type is acceptable and only its size counts: 6 * 1024 * 1024 bytes
  // plus the 29 of kPng, which the message rounds to 6.0 MB.
  const std::vector<Case> cases{
      {"no token", "", owner.userId, png, 401, "Unauthorised"},
      {"another user's id", owner.token, cashier.userId, png, 403, "Pictures are uploaded under your own user id"},
      {"a text file named .png", owner.token, owner.userId, {"logo.png", "image/png", "just some text"}, 400,
       "Only PNG, JPEG or WebP pictures"},
      {"a 6 MB picture", owner.token, owner.userId, {"big.png", "image/png", kPng + std::string(6 * 1024 * 1024, 'x')},
       413, "The picture has 6.0 MB; at most 5.0 MB"},
      {"an SVG", owner.token, owner.userId,
       {"logo.svg", "image/svg+xml", "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>"}, 400,
       "Only PNG, JPEG or WebP pictures"},
      {"a file name with a path", owner.token, owner.userId, {"../../outbox/logo.png", "image/png", kPng}, 400,
       "The file name must be a name, not a path"},
  };
  for (const auto& c : cases) {
    const Answer answer = upload(c.token, c.userId, c.picture);
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
    EXPECT_EQ(answer.json().value("message", "").rfind(c.message, 0), 0u) << c.what << ": " << answer.body;
  }
  // Checked once after the loop, so a trace left by any of the refusals fails the test.
  EXPECT_TRUE(storedFiles().empty());
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM uploads"), 0);
  EXPECT_FALSE(std::filesystem::exists(server().dataDir() / "outbox" / "logo.png"));
}

TEST_P(Upload, LogoIsAPictureThisBusinessUploadedHere) {
  const Uploader owner = signedIn("owner@uzima.example");
  const std::string link = linkOf(upload(owner.token, owner.userId, {"logo.png", "image/png", kPng}));
  ASSERT_FALSE(link.empty());
  // The second business really uploads its picture, so the refusal of its link below cannot be put
  // down to a name the server has never stored.
  const Uploader other = signedIn("owner@baraka.example");
  const std::string othersLink = linkOf(upload(other.token, other.userId, {"logo.png", "image/png", kPng}));
  ASSERT_FALSE(othersLink.empty());

  // The part after the last slash, reused under another host so that only the host makes that link
  // wrong.
  const std::string name = link.substr(link.rfind('/') + 1);
  struct Case {
    std::string what;
    std::string link;
    std::string message;
  };
  const std::vector<Case> refused{
      {"another host", "https://pictures.example/uploads/" + name, "The business logo must be a picture uploaded to this service"},
      {"our host, another path", server().baseUrl() + "/assets/1.png", "The business logo must be a picture uploaded"},
      {"a name never stored", server().baseUrl() + "/uploads/" + std::string(32, 'a') + ".png",
       "The business logo aaaa"},
      {"another business's upload", othersLink, "The business logo "},
  };
  for (const auto& c : refused) {
    const Answer answer = editLogo(owner.token, c.link);
    EXPECT_EQ(answer.status, 400) << c.what;
    EXPECT_EQ(answer.json().value("message", "").rfind(c.message, 0), 0u) << c.what << ": " << answer.body;
  }
  // A fresh sign-in reads the stored business back: after the four refusals the logo must still be
  // null.
  EXPECT_TRUE(api().signIn("owner@uzima.example", kDemoPassword)["branch"]["business"]["business_logo"].is_null());

  ASSERT_EQ(editLogo(owner.token, link).status, 200);
  // Read through the cashier's account to show that the logo belongs to the business and not to
  // the user who set it.
  EXPECT_EQ(api().signIn("cashier@uzima.example", kDemoPassword)["branch"]["business"]["business_logo"], link);
}

SELVARINEX_ON_BOTH_ENGINES(Upload);

}  // namespace
}  // namespace selvarinex::server::testing
