/*
 * Passes analytics calls on to the client in the notifier's state. The hooks look it up through
 * client() on each call and do nothing when it returns null.
 */
#include "app/modules/app/service/mixpanel_notifier.h"

AnalyticsClient::~AnalyticsClient() = default;

MixpanelNotifier::MixpanelNotifier() : Notifier(AnalyticsClientState::loading()) {}

AnalyticsClient* MixpanelNotifier::client() const {
  const auto* client = state().dataOrNull();
  // Borrowed from the shared_ptr in the state: use it at once and do not keep it, since a state
  // change may release the client.
  return client ? client->get() : nullptr;
}

void MixpanelNotifier::resetMixpanel() {
  if (auto* analytics = client()) analytics->reset();
}

void MixpanelNotifier::sessionStarted(const AuthData& session) {
  if (auto* analytics = client()) analytics->identify(QString::number(session.user.userId));
}

void MixpanelNotifier::setUserProperty(const QString& name, const QVariant& value) {
  if (auto* analytics = client()) analytics->setUserProperty(name, value);
}

void MixpanelNotifier::track(const QString& event, const QVariantMap& properties) {
  if (auto* analytics = client()) analytics->track(event, properties);
}
