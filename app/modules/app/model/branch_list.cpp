/*
 * Applies Branch::fromJson to the elements of the answer through mapJsonArray.
 */
#include "app/modules/app/model/branch_list.h"

BranchList branchListFromApi(const Json& answer) {
  return mapJsonArray(answer, [](const Json& element) { return Branch::fromJson(element); });
}
