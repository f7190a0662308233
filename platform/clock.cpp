#include "platform/clock.h"

namespace platform {
namespace {
// The time of the innermost live FixedClock; only the UI thread touches it.
const QDateTime* g_fixedAt = nullptr;
FixedClock* g_innermost = nullptr;
}  // namespace

QDateTime Clock::now() { return g_fixedAt ? *g_fixedAt : QDateTime::currentDateTime(); }

FixedClock::FixedClock(QDateTime at) : m_at(std::move(at)), m_previous(g_innermost) {
  g_innermost = this;
  g_fixedAt = &m_at;
}

FixedClock::~FixedClock() {
  g_innermost = m_previous;
  g_fixedAt = m_previous ? &m_previous->m_at : nullptr;
}

void FixedClock::set(QDateTime at) { m_at = std::move(at); }

void FixedClock::advanceSeconds(qint64 seconds) { m_at = m_at.addSecs(seconds); }

}  // namespace platform
