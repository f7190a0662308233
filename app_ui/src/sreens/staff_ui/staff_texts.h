#pragma once
// Texts the staff screens show for a member.

#include "configuration/src/staff/staff_data.h"

#include <QString>

// First name, a blank, last name: the list entry's title and the detail screen's.
QString staffFullName(const Staff& member);
