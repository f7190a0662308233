#pragma once
// Semantic versions ("1.0.5", "2.1.0-beta.1"), parsed and compared by semver precedence.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <compare>
#include <optional>

namespace platform {

struct SemVer {
  int major = 0;
  int minor = 0;
  int patch = 0;
  QStringList preRelease;  // dot-separated identifiers after '-'; empty for a release

  // Parses "MAJOR.MINOR.PATCH[-pre][+build]"; surrounding whitespace and a leading 'v' are allowed,
  // a missing minor or patch counts as 0. None when the text is not a version.
  static std::optional<SemVer> parse(QStringView text);

  // "1.0.5" or "1.0.5-beta.1".
  QString toString() const;

  // Precedence: numbers first, a pre-release below its release, build metadata ignored.
  friend std::strong_ordering operator<=>(const SemVer& a, const SemVer& b);
  friend bool operator==(const SemVer& a, const SemVer& b) { return (a <=> b) == 0; }
};

// True when `candidate` parses and is newer than `current` (false when either does not parse).
bool isNewerVersion(QStringView candidate, QStringView current);

}  // namespace platform
