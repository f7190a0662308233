#pragma once
// The business's branches as "/branch/all" answers them.
#include "configuration/src/data_models/business_model.h"
#include "configuration/src/json_read.h"

#include <vector>

using BranchList = std::vector<Branch>;

// Converts a JSON array of branch objects in order; one element that does not convert fails the list.
BranchList branchListFromApi(const Json& answer);
