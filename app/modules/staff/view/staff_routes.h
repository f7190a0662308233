#pragma once
// Where the staff screens lead.

#include <QString>

namespace platform {
class Router;
}

// The route of one staff member's detail, with the parameter "sid".
inline const QString kStaffDetailsRoute = QStringLiteral("staff_details");

// Back from a staff screen: to the screen under it, or to the settings when it was opened directly.
void leaveStaffScreen(platform::Router& router);
