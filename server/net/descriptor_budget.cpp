/*
 * Derives a connection count from the process's open file limit, and returns the wanted number as
 * it is when that limit cannot be read or is infinite.
 */
#include "server/net/descriptor_budget.h"

#include <sys/resource.h>

#include <algorithm>

namespace selvarinex::server {

std::size_t connectionBudget(std::size_t wanted, std::size_t reserved) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  if (limit.rlim_cur == RLIM_INFINITY) return wanted;
  const auto available = static_cast<std::size_t>(limit.rlim_cur);
  // A limit of 1024 with 100 reserved leaves 924. At or below the reserve the unsigned subtraction
  // would wrap, so 1 is used.
  const std::size_t usable = available > reserved ? available - reserved : 1;
  return std::max<std::size_t>(1, std::min(wanted, usable));
}

}  // namespace selvarinex::server
