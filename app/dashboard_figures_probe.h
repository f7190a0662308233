#pragma once
// For the start-up bench (selvarinex --exit-after-dashboard-figures): quits the application once a
// dashboard has painted its sales figures (not their loading state), the moment a signed-in user sees
// what they came for.
class QApplication;

void quitOnceDashboardFiguresPainted(QApplication& application);
