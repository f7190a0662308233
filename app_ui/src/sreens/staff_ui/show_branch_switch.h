#pragma once
// The branch picker: a panel rising from the bottom of the window with the list headed "Branches",
// one entry per branch in list order (object names "BranchSwitchEntry" + index), its name over its
// address. Tapping an entry closes the panel and yields that branch; closing it otherwise (a tap
// outside, Escape) yields none.
#include "configuration/src/data_models/business_model.h"

#include <QList>

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

QCoro::Task<std::optional<Branch>> showBranchSwitch(QList<Branch> branches, QWidget* context);
