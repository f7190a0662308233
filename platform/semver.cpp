/*
 * Parses version text into three numbers and a list of pre-release identifiers, and orders the
 * results. parse() drops build metadata, so it affects neither toString() nor a comparison. The
 * ordering looks at the numbers first, then walks both pre-release lists in step, and
 * isNewerVersion() combines parsing with that ordering.
 */
#include "platform/semver.h"

#include <QRegularExpression>

namespace platform {
namespace {

// Numeric identifiers compare as numbers and rank below alphanumeric ones.
std::strong_ordering compareIdentifier(const QString& a, const QString& b) {
  bool aNumeric = false;
  bool bNumeric = false;
  const qulonglong aNumber = a.toULongLong(&aNumeric);
  const qulonglong bNumber = b.toULongLong(&bNumeric);
  if (aNumeric && bNumeric) return aNumber <=> bNumber;
  if (aNumeric != bNumeric) return aNumeric ? std::strong_ordering::less : std::strong_ordering::greater;
  const int c = QString::compare(a, b, Qt::CaseSensitive);
  return c <=> 0;
}

}  // namespace

std::optional<SemVer> SemVer::parse(QStringView text) {
  static const QRegularExpression pattern(QStringLiteral(
      R"(^v?(\d+)(?:\.(\d+))?(?:\.(\d+))?(?:-([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?(?:\+[0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*)?$)"));
  const auto match = pattern.match(text.trimmed().toString());
  if (!match.hasMatch()) return std::nullopt;
  SemVer version;
  // Stays true when an optional group is absent, so "v2.1" gives 2, 1, 0. Digits too large for an
  // int clear it and the whole text is refused.
  bool ok = true;
  version.major = match.captured(1).toInt(&ok);
  if (!ok) return std::nullopt;
  if (match.hasCaptured(2)) version.minor = match.captured(2).toInt(&ok);
  if (!ok) return std::nullopt;
  if (match.hasCaptured(3)) version.patch = match.captured(3).toInt(&ok);
  if (!ok) return std::nullopt;
  if (match.hasCaptured(4)) version.preRelease = match.captured(4).split(u'.');
  return version;
}

QString SemVer::toString() const {
  QString text = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
  if (!preRelease.isEmpty()) text += u'-' + preRelease.join(u'.');
  return text;
}

std::strong_ordering operator<=>(const SemVer& a, const SemVer& b) {
  if (auto c = a.major <=> b.major; c != 0) return c;
  if (auto c = a.minor <=> b.minor; c != 0) return c;
  if (auto c = a.patch <=> b.patch; c != 0) return c;
  if (a.preRelease.isEmpty() || b.preRelease.isEmpty()) {
    // A release ranks above any of its pre-releases.
    return a.preRelease.isEmpty() <=> b.preRelease.isEmpty();
  }
  // The first differing identifier decides: beta.2 ranks below beta.11 because 2 and 11 compare as
  // numbers, not as text.
  for (qsizetype i = 0; i < a.preRelease.size() && i < b.preRelease.size(); ++i) {
    if (auto c = compareIdentifier(a.preRelease[i], b.preRelease[i]); c != 0) return c;
  }
  // All shared identifiers are equal here, so the shorter list ranks lower: beta comes before
  // beta.1.
  return a.preRelease.size() <=> b.preRelease.size();
}

bool isNewerVersion(QStringView candidate, QStringView current) {
  const auto a = SemVer::parse(candidate);
  const auto b = SemVer::parse(current);
  return a && b && *a > *b;
}

}  // namespace platform
