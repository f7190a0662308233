#pragma once
// The checkout's wait for its own sale: decided once, by the backend's answer, by the sender giving
// up for now, or by the checkout's patience running out; later decisions are ignored.

#include "app/modules/sales_outbox/model/sale_outcome.h"

#include <QObject>
#include <QString>

#include <optional>

class SaleWait : public QObject {
  Q_OBJECT
 public:
  // `refusal`: the body of the backend's 400 answer.
  void decide(SaleOutcome outcome, std::optional<QString> refusal = std::nullopt) {
    if (decided_) return;
    decided_ = true;
    outcome_ = outcome;
    refusal_ = std::move(refusal);
    emit done();
  }
  bool isDecided() const { return decided_; }
  SaleOutcome outcome() const { return outcome_; }
  const std::optional<QString>& refusal() const { return refusal_; }

 signals:
  void done();

 private:
  bool decided_ = false;
  SaleOutcome outcome_ = SaleOutcome::savedOffline;
  std::optional<QString> refusal_;
};
