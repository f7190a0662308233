/*
 * Feeds hand-written multipart bodies to the parser and checks the parts it returns, the lookup of
 * a part by name and the refusals. A well-formed body must come back byte for byte, while each
 * broken one must raise an HttpError with status 400 and a text.
 */
#include <gtest/gtest.h>

#include "server/http/http_error.h"
#include "server/http/multipart_form.h"

namespace selvarinex::server {
namespace {

const std::string kType = "multipart/form-data; boundary=XyZ";

TEST(MultipartForm, ReadsFieldsAndFilesAsSent) {
  // The picture's bytes hold a line end, a NUL and the boundary's text not opening a line.
  const std::string picture = std::string("\x89PNG\r\n\x1a--XyZ\0end\r\n", 18);
  const std::string body = "--XyZ\r\n"
                           "Content-Disposition: form-data; name=\"userid\"\r\n\r\n"
                           "42\r\n"
                           "--XyZ\r\n"
                           "content-disposition: form-data; name=\"image\"; filename=\"my \\\"logo\\\"; v2.png\"\r\n"
                           "Content-Type: image/png\r\n\r\n" +
                           picture + "\r\n--XyZ--\r\n";
  // The media type is in mixed case and the boundary in quotes here, and one disposition header in
  // the body is in lower case, so none of these spellings may matter.
  const auto parts = parseMultipartForm("Multipart/Form-Data; boundary=\"XyZ\"", body);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].name, "userid");
  EXPECT_FALSE(parts[0].fileName.has_value());
  EXPECT_EQ(parts[0].content, "42");
  EXPECT_EQ(parts[1].name, "image");
  // The escaped quotes lose their backslashes, and the semicolon inside the quotes does not end
  // the file name.
  EXPECT_EQ(parts[1].fileName, "my \"logo\"; v2.png");
  EXPECT_EQ(parts[1].declaredType, "image/png");
  // The picture ends with a line end of its own, so the parser may strip just the one that belongs
  // to the closing boundary.
  EXPECT_EQ(parts[1].content, picture);
  EXPECT_EQ(formPart(parts, "image"), &parts[1]);
  EXPECT_EQ(formPart(parts, "other"), nullptr);
}

TEST(MultipartForm, RefusesWhatDoesNotFollowTheFormat) {
  const std::string field = "Content-Disposition: form-data; name=\"a\"\r\n\r\nx\r\n";
  struct Case {
    std::string what;
    std::string contentType;
    std::string body;
  };
  // RFC 2046 allows a boundary of at most 70 characters, so the 71 used below is one too many.
  const std::vector<Case> cases{
      {"not multipart", "application/json", "{}"},
      {"no boundary", "multipart/form-data", "--XyZ\r\n" + field + "--XyZ--"},
      {"boundary too long", "multipart/form-data; boundary=" + std::string(71, 'b'), ""},
      {"no opening boundary", kType, "junk--XyZ\r\n" + field + "--XyZ--"},
      {"no closing boundary", kType, "--XyZ\r\n" + field},
      {"part without disposition", kType, "--XyZ\r\nContent-Type: text/plain\r\n\r\nx\r\n--XyZ--"},
      {"part without name", kType, "--XyZ\r\nContent-Disposition: form-data; filename=\"a\"\r\n\r\nx\r\n--XyZ--"},
      {"not form-data", kType, "--XyZ\r\nContent-Disposition: attachment; name=\"a\"\r\n\r\nx\r\n--XyZ--"},
      {"header line without colon", kType, "--XyZ\r\nContent-Disposition form-data\r\n\r\nx\r\n--XyZ--"},
      {"unclosed quote", kType, "--XyZ\r\nContent-Disposition: form-data; name=\"a\r\n\r\nx\r\n--XyZ--"},
      {"headers never end", kType, "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n" + std::string(9000, 'h')},
      {"too many parts", kType, [&] {
         // Seventeen well-formed parts and a proper close, so their number is the one thing wrong.
         std::string many;
         for (int i = 0; i < 17; ++i) many += "--XyZ\r\n" + field;
         return many + "--XyZ--";
       }()},
  };
  for (const auto& c : cases) {
    try {
      parseMultipartForm(c.contentType, c.body);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const HttpError& refusal) {
      EXPECT_EQ(refusal.status(), 400) << c.what;
      EXPECT_FALSE(std::string(refusal.what()).empty()) << c.what;
    }
  }
  const auto twice = parseMultipartForm(kType, "--XyZ\r\n" + field + "--XyZ\r\n" + field + "--XyZ--");
  // Parsing accepts the repeated name; it is the lookup that refuses to choose between the two.
  EXPECT_THROW(formPart(twice, "a"), HttpError);
}

}  // namespace
}  // namespace selvarinex::server
