#pragma once
// The period the sales graph covers. The value names are also the texts shown for them.
#include <QString>

#include <array>

enum class GraphType { week, month };

inline constexpr std::array<GraphType, 2> allGraphTypes{GraphType::week, GraphType::month};

inline QString graphTypeName(GraphType type) {
  return type == GraphType::week ? QStringLiteral("week") : QStringLiteral("month");
}
