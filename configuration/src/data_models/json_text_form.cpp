/*
 * Turns numbers and whole JSON values into display text. jsonTextForm picks the form by the
 * value's type and calls itself for the elements of arrays and objects. Floating-point numbers go
 * through decimalText, so they look the same alone or nested.
 */
#include "configuration/src/data_models/json_text_form.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

QString decimalText(double value) {
  QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
  // Infinities and NaN leave here, before the cast to qint64, which has no defined result for
  // them, and without a ".0" suffix.
  if (!std::isfinite(value)) return text;
  // 'g' switches to an exponent for large values; keep plain digits up to where doubles stay exact.
  if (text.contains(QLatin1Char('e')) && value == double(qint64(value)) && std::abs(value) < 1e21)
    text = QString::number(qint64(value));
  // A text that still has an exponent is left alone: 1e-7 stays "1e-07", while 1000000 ends as
  // "1000000.0".
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
    text += QStringLiteral(".0");
  return text;
}

QString jsonTextForm(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return QStringLiteral("null");
    case Json::value_t::string:
      return QString::fromStdString(value.get_ref<const std::string&>());
    case Json::value_t::boolean:
      return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
      return QString::number(value.get<qint64>());
    // The parser stores non-negative integers as unsigned, and large ones would not fit a qint64.
    case Json::value_t::number_unsigned:
      return QString::number(value.get<quint64>());
    case Json::value_t::number_float:
      return decimalText(value.get<double>());
    case Json::value_t::array: {
      QStringList parts;
      // Nested strings get no quotes and a nested null stays visible as a word: "A", null and 2.5
      // give "[A, null, 2.5]".
      for (const auto& element : value) parts << jsonTextForm(element);
      return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Json::value_t::object: {
      QStringList parts;
      for (const auto& [key, element] : value.items())
        parts << QString::fromStdString(key) + QStringLiteral(": ") + jsonTextForm(element);
      return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    default:
      return QString::fromStdString(value.dump());
  }
}
