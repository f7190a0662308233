#pragma once

#include <optional>
#include <string>

#include "server/common/ids.h"
#include "server/store/database.h"

namespace selvarinex::server {

struct NewUpload {
  std::string name;
  Id businessId = 0;
  Id userId = 0;
  std::string contentType;
  long long byteCount = 0;
};

// Who uploaded which stored picture (the bytes themselves are files: UploadFolder).
class UploadStore {
 public:
  UploadStore(Connection& connection, long long nowMs) : connection_(connection), now_(nowMs) {}

  void record(const NewUpload& upload);
  // The business whose user uploaded the picture of that name; none for a name never stored.
  std::optional<Id> businessOf(const std::string& name);

 private:
  Connection& connection_;
  long long now_;
};

}  // namespace selvarinex::server
