#pragma once
// Writing records back to JSON: QString and std::optional convert directly, so a record's toJson is a
// plain list of `{"key", field}` pairs in the order the backend and the store expect. Doubles keep
// their fraction when dumped (500.0 stays "500.0"), which the backend's strict readers rely on.

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <optional>

namespace nlohmann {

template <>
struct adl_serializer<QString> {
  template <class BasicJson>
  static void to_json(BasicJson& j, const QString& text) {
    j = text.toStdString();
  }
  template <class BasicJson>
  static void from_json(const BasicJson& j, QString& text) {
    text = QString::fromStdString(j.template get<std::string>());
  }
};

template <>
struct adl_serializer<QStringList> {
  template <class BasicJson>
  static void to_json(BasicJson& j, const QStringList& list) {
    j = BasicJson::array();
    for (const auto& text : list) j.push_back(text.toStdString());
  }
};

// none becomes null.
template <class T>
struct adl_serializer<std::optional<T>> {
  template <class BasicJson>
  static void to_json(BasicJson& j, const std::optional<T>& value) {
    if (value) j = *value;
    else j = nullptr;
  }
};

}  // namespace nlohmann

// Compact JSON text of a record, as sent to the backend and kept in the store.
inline QString jsonText(const nlohmann::ordered_json& value) { return QString::fromStdString(value.dump()); }
