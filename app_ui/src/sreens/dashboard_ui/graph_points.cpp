#include "app_ui/src/sreens/dashboard_ui/graph_points.h"

#include "configuration/src/common_data.h"

#include <cmath>

namespace {

constexpr int kMonthLabelEvery = 4;
constexpr int kLastDayWhenUnknown = 30;

// The day number of the last key received, or the 30th when there is none or it is not a whole number.
int lastDayReceived(const DailySales& dailySales) {
  if (dailySales.empty()) return kLastDayWhenUnknown;
  bool ok = false;
  const int day = dailySales.back().first.toInt(&ok);
  return ok ? day : kLastDayWhenUnknown;
}

}  // namespace

int firstDayOfWeek(const QDate& today) { return today.day() - (today.dayOfWeek() - 1); }

std::vector<GraphSpot> graphSpots(GraphType type, const DailySales& dailySales, const QDate& today) {
  std::vector<GraphSpot> spots;
  if (type == GraphType::month) {
    spots.reserve(dailySales.size());
    for (const auto& [day, amount] : dailySales) spots.push_back({day.toDouble(), amount});
    return spots;
  }
  int day = firstDayOfWeek(today);
  if (day < 1) return spots;
  const int last = lastDayReceived(dailySales);
  for (int i = 0; i < int(weekDays.size()) && day <= last; ++i, ++day)
    spots.push_back({double(i), dailyAmount(dailySales, QString::number(day)).value_or(0.0)});
  return spots;
}

bool hasNoSales(const std::vector<GraphSpot>& spots) {
  for (const GraphSpot& spot : spots)
    if (spot.y != 0) return false;
  return true;
}

QString bottomAxisLabel(GraphType type, double x) {
  if (type == GraphType::month) return QString::number(std::llround(x));
  const long long index = std::llround(x);
  return index >= 0 && index < qsizetype(weekDays.size()) ? weekDays[std::size_t(index)] : QString();
}

std::vector<double> bottomAxisLabelPositions(GraphType type, double minX, double maxX) {
  const int step = type == GraphType::month ? kMonthLabelEvery : 1;
  std::vector<double> positions;
  for (long long x = std::llround(std::ceil(minX / step)) * step; x <= maxX; x += step) positions.push_back(double(x));
  return positions;
}
