/*
 * Spoils JSON bodies for the proxy, builds its one oversized body, and sorts the faults by whether
 * the server is asked at all. swapJsonTypes parses the body, lets one of three recursive helpers
 * change the tree in place, and writes it out again. The ordered JSON type keeps object members in
 * the order they arrived.
 */
#include "proxy_fault.h"

#include <nlohmann/json.hpp>

namespace e2e {
namespace {

using ProxyJson = nlohmann::ordered_json;

void numbersToText(ProxyJson& value) {
  if (value.is_number()) {
    // Booleans, nulls and strings stay: {"id":7,"tags":[1.5,true]} becomes
    // {"id":"7","tags":["1.5",true]}.
    value = value.dump();
  } else if (value.is_structured()) {
    for (auto& member : value) numbersToText(member);
  }
}

// Depth first, so an array inside an array is wrapped too before its holder is.
void wrapArrays(ProxyJson& value) {
  if (!value.is_structured()) return;
  for (auto& member : value) wrapArrays(member);
  // A pair that starts with a string is read as key and value, so this builds an object; [[1]]
  // ends as {"items":[{"items":[1]}]}.
  if (value.is_array()) value = ProxyJson{{"items", std::move(value)}};
}

void nullObjects(ProxyJson& value) {
  if (value.is_object()) {
    // Nothing inside the object is visited, while an array keeps its length: [{"id":1},{"id":2}]
    // becomes [null,null].
    value = nullptr;
  } else if (value.is_array()) {
    for (auto& member : value) nullObjects(member);
  }
}

}  // namespace

std::string_view faultName(Fault fault) {
  switch (fault) {
    case Fault::cutWithMatchingLength: return "cutWithMatchingLength";
    case Fault::cutAndClose: return "cutAndClose";
    case Fault::numbersAsText: return "numbersAsText";
    case Fault::objectsForArrays: return "objectsForArrays";
    case Fault::nullForObjects: return "nullForObjects";
    case Fault::hugeArray: return "hugeArray";
    case Fault::trickle: return "trickle";
    case Fault::reset: return "reset";
    case Fault::serverErrorWithMessage: return "serverErrorWithMessage";
    case Fault::serverErrorBare: return "serverErrorBare";
    case Fault::tooManyWithMessage: return "tooManyWithMessage";
    case Fault::tooManyBare: return "tooManyBare";
  }
  return "unknown";
}

bool answersForTheServer(Fault fault) {
  switch (fault) {
    case Fault::hugeArray:
    case Fault::reset:
    case Fault::serverErrorWithMessage:
    case Fault::serverErrorBare:
    case Fault::tooManyWithMessage:
    case Fault::tooManyBare:
      return true;
    default:
      return false;
  }
}

std::string swapJsonTypes(Fault fault, const std::string& body) {
  // With exceptions off, a parse failure gives a discarded value instead of throwing.
  ProxyJson value = ProxyJson::parse(body, nullptr, false);
  if (value.is_discarded()) return body;
  if (fault == Fault::numbersAsText) numbersToText(value);
  else if (fault == Fault::objectsForArrays) wrapArrays(value);
  else if (fault == Fault::nullForObjects) nullObjects(value);
  return value.dump();
}

const std::string& hugeJsonArray() {
  static const std::string body = [] {
    constexpr std::size_t kSize = 10 * 1024 * 1024;
    std::string text = "[";
    // The last record starts below kSize and takes at most 62 characters with its comma, so the
    // spare 64 also hold the closing bracket.
    text.reserve(kSize + 64);
    for (int n = 0; text.size() < kSize; ++n) {
      if (n > 0) text += ',';
      // Every record this application reads has an integer id: a text id fails each of them.
      text += R"({"id":"lie )" + std::to_string(n) + R"(","text":"not a record of this application"})";
    }
    text += ']';
    return text;
  }();
  return body;
}

}  // namespace e2e
