/*
 * Pins the exact bytes of a multipart body for a fixed boundary, the request built from the same
 * form, the difference between generated boundaries, and the content type chosen for a file name.
 */
#include "platform/multipart_form.h"

#include <gtest/gtest.h>

namespace {

using platform::MultipartForm;

TEST(MultipartForm, EncodesFieldsAndFilesInOrder) {
  MultipartForm form("XyZ");
  // The explicit length 6 is needed: the data holds a NUL, so a plain C string would end after 4
  // bytes.
  form.addField("userid", "12").addFile("image", "logo.png", "image/png", QByteArray("\x89PNG\0\1", 6));

  const QByteArray expected =
      "--XyZ\r\n"
      "Content-Disposition: form-data; name=\"userid\"\r\n\r\n"
      "12\r\n"
      "--XyZ\r\n"
      "Content-Disposition: form-data; name=\"image\"; filename=\"logo.png\"\r\n"
      "Content-Type: image/png\r\n\r\n" +
      QByteArray("\x89PNG\0\1", 6) +
      "\r\n"
      "--XyZ--\r\n";
  EXPECT_EQ(form.body(), expected);

  const auto request = form.toRequest(QUrl("http://h/api/upload_image"), {{"Authorization", "Bearer t"}});
  EXPECT_EQ(request.method, "POST");
  // The caller's headers come first and the form's content type follows them.
  EXPECT_EQ(request.headers, (platform::HttpHeaders{{"Authorization", "Bearer t"},
                                                    {"Content-Type", "multipart/form-data; boundary=XyZ"}}));
  EXPECT_EQ(request.body, expected);
}

TEST(MultipartForm, RandomBoundariesDiffer) {
  EXPECT_NE(MultipartForm().contentType(), MultipartForm().contentType());
}

TEST(MultipartForm, ContentTypeFollowsTheExtension) {
  // An upper-case extension must still match, and the folders before it must not matter.
  EXPECT_EQ(platform::contentTypeForFileName("a/b/logo.PNG"), "image/png");
  EXPECT_EQ(platform::contentTypeForFileName("photo.jpg"), "image/jpeg");
  EXPECT_EQ(platform::contentTypeForFileName("blob.unknownext"), "application/octet-stream");
  EXPECT_EQ(platform::contentTypeForFileName("noextension"), "application/octet-stream");
}

}  // namespace
