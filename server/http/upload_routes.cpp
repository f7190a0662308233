// Picture uploads (the business logo): POST /api/upload_image stores a PNG, JPEG or WebP picture
// under a random name and answers its public link; GET /uploads/<name> serves it back.

#include <algorithm>
#include <cstdio>

#include <spdlog/spdlog.h>

#include "server/auth/attempt_limiter.h"
#include "server/common/picture_format.h"
#include "server/common/text.h"
#include "server/http/http_error.h"
#include "server/http/multipart_form.h"
#include "server/http/picture_answer.h"
#include "server/http/routes.h"
#include "server/http/upload_links.h"
#include "server/store/upload_folder.h"
#include "server/store/upload_store.h"

namespace selvarinex::server {

namespace {
constexpr std::size_t kLargestPictureBytes = 5 * 1024 * 1024;
constexpr std::string_view kUploadsPath = "/uploads/";

std::string megabytes(std::size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

Id uploaderIdFrom(const FormPart* part) {
  if (!part) throw HttpError::badRequest("The upload form needs the field \"userid\"");
  const std::string text = trimmed(part->content);
  const bool digits =
      !text.empty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) throw HttpError::badRequest("Field \"userid\" must be a user id, not \"" + text.substr(0, 40) + "\"");
  return std::stoll(text);
}

void uploadImage(Call& call) {
  const auto parts = parseMultipartForm(call.request.header("Content-Type"), call.request.body);
  const Id userId = uploaderIdFrom(formPart(parts, "userid"));
  if (userId != call.caller().userId)
    throw HttpError::forbidden("Pictures are uploaded under your own user id, not " + std::to_string(userId));
  const FormPart* image = formPart(parts, "image");
  if (!image) throw HttpError::badRequest("The upload form needs the picture in the field \"image\"");
  // The application sends the last segment of the file's path; anything else is a forged request.
  // The name is never used, but a path in it is refused rather than quietly ignored.
  if (image->fileName && (image->fileName->find_first_of("/\\") != std::string::npos || *image->fileName == ".."))
    throw HttpError::badRequest("The file name must be a name, not a path");
  if (image->content.size() > kLargestPictureBytes)
    throw HttpError(413, "The picture has " + megabytes(image->content.size()) + "; at most " +
                             megabytes(kLargestPictureBytes) + " can be uploaded");
  // The bytes decide, not the file name or the declared type.
  const auto format = pictureFormatOf(image->content);
  if (!format) throw HttpError::badRequest("Only PNG, JPEG or WebP pictures can be uploaded; this file is none of them");
  AttemptLimiter(call.db(), call.now()).admit(attempt_rules::kUploadsPerUser, std::to_string(userId));

  UploadFolder folder(call.context.options.dataDir);
  const std::string name = folder.store(image->content, format->extension);
  try {
    UploadStore(call.db(), call.now())
        .record(NewUpload{name, call.caller().businessId, userId, std::string(format->contentType),
                          static_cast<long long>(image->content.size())});
  } catch (...) {
    folder.remove(name);
    throw;
  }
  call.context.log.info("user {} uploaded picture {}", userId, name);
  call.reply({{"link", uploadLink(call.context.options, name)}});
}

void sendUpload(Call& call) {
  const std::string name = call.request.path.substr(kUploadsPath.size());
  const auto bytes = UploadFolder(call.context.options.dataDir).read(name);
  if (!bytes) throw HttpError::notFound("No such picture");
  const auto format = pictureFormatForExtension(name.substr(name.find('.') + 1));
  replyPicture(call, std::move(*bytes), format->contentType);
}
}  // namespace

void registerUploadRoutes(Routes& routes) {
  routes.api.post("/upload_image", Access::signedIn(), uploadImage);
  // Only names of the stored form reach the handler; any other path under /uploads is 404.
  routes.site.get(std::string(kUploadsPath) + R"([0-9a-f]{32}\.(png|jpg|webp))", Access::anyone(), sendUpload);
}

}  // namespace selvarinex::server
