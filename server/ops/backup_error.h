#pragma once

#include <stdexcept>

namespace selvarinex::server {

// A backup, restore or check that cannot go on, with the reason an operator reads (no stack of
// causes, nothing secret): the command prints it and exits 1.
class BackupRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace selvarinex::server
