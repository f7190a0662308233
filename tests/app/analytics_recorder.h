#pragma once
// Stands in for an analytics client, to see what the hooks would hand one.

#include "app/modules/app/service/mixpanel_notifier.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

class AnalyticsRecorder : public AnalyticsClient {
 public:
  void identify(const QString&) override {}
  void setUserProperty(const QString&, const QVariant&) override {}
  void track(const QString& event, const QVariantMap& properties) override { events.append({event, properties}); }
  void reset() override {}

  QList<QPair<QString, QVariantMap>> events;
};
