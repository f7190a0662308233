#pragma once

#include <cstddef>

namespace selvarinex::server {

// How many client connections this process can hold: the wanted number, lowered to what the open
// file limit leaves after `reserved` descriptors (database, logs, mail). Raises the soft limit to
// the hard one first, as a server that holds many idle clients needs.
std::size_t connectionBudget(std::size_t wanted, std::size_t reserved);

}  // namespace selvarinex::server
