/*
 * Retries the branches by running their init again and the roles by invalidating their provider,
 * each only if its own current state is an error.
 */
#include "app/modules/staff/view/staff_choices.h"

#include "app/modules/app/service/branch_notifier.h"
#include "app/modules/staff/service/roles_service.h"
#include "platform/launch.h"
#include "platform/provider.h"

void retryFailedStaffChoices(ProviderContainer& container) {
  const auto branches = container.read(branchesServiceProvider);
  if (branches->state().hasError()) platform::launch(branches->init(), "branches retry");
  if (container.read(rolesServiceProvider).hasError()) container.invalidate(rolesServiceProvider);
}
