/*
 * Accepts a logo link only if it yields an upload name, the upload's business is the caller's and
 * the folder holds the file.
 */
#include "server/http/logo_link.h"

#include "server/http/http_error.h"
#include "server/http/upload_links.h"
#include "server/store/upload_folder.h"
#include "server/store/upload_store.h"

namespace selvarinex::server {

void checkLogoLink(Call& call, const std::string& link) {
  const auto name = uploadNameFromLink(call.context.options, link);
  if (!name)
    throw HttpError::badRequest("The business logo must be a picture uploaded to this service (" +
                                uploadLink(call.context.options, "...") + "), not another address");
  const auto uploader = UploadStore(call.db(), call.now()).businessOf(*name);
  // The folder is consulted only once the business matches, and both failures give the same
  // message.
  if (uploader != call.caller().businessId || !UploadFolder(call.context.options.dataDir).holds(*name))
    throw HttpError::badRequest("The business logo " + *name + " is not a picture this business uploaded");
}

}  // namespace selvarinex::server
