#pragma once
// The single point of contact with usage analytics. Services hand it what happened at a few moments
// (silent sign-in, registration, sign-out, adding stock, a counter sale, the purchase cart and
// checkout, adding staff). No analytics client is ever created, so the state stays loading and every
// hook is without effect: nothing about the business or its users leaves the application. Should a
// client be connected one day, it goes behind AnalyticsClient and the hooks already say where its
// events belong.

#include "configuration/src/data_models/authprops_data.h"
#include "platform/async_value.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient();
  virtual void identify(const QString& distinctId) = 0;
  virtual void setUserProperty(const QString& name, const QVariant& value) = 0;
  virtual void track(const QString& event, const QVariantMap& properties) = 0;
  // Forgets the identified user.
  virtual void reset() = 0;
};

using AnalyticsClientState = AsyncValue<std::shared_ptr<AnalyticsClient>>;

class MixpanelNotifier : public Notifier<AnalyticsClientState> {
  Q_OBJECT
 public:
  // Starts loading and stays so: no client is created.
  MixpanelNotifier();

  // Forgets the signed-in user; nothing to do without a client. Called at sign-out.
  void resetMixpanel();

  // Hooks.
  void sessionStarted(const AuthData& session);
  void setUserProperty(const QString& name, const QVariant& value);
  void track(const QString& event, const QVariantMap& properties = {});

 private:
  // The client when there is one.
  AnalyticsClient* client() const;
};

inline const Provider<MixpanelNotifier> mixpanelServiceProvider{
    "mixpanelServiceProvider", [](Ref&) { return std::make_shared<MixpanelNotifier>(); }};
