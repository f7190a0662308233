#pragma once
// The business's staff as the staff service publishes them: loading, the
// fetched list (in the backend's order), or the error of a failed first fetch.

#include <QList>

#include "configuration/src/staff/staff_data.h"
#include "platform/async_value.h"

using StaffList = QList<Staff>;

struct StaffState {
  AsyncValue<StaffList> staff = AsyncValue<StaffList>::loading();

  static StaffState loading() { return {}; }
};
