#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvarinex::server {

// One part of a multipart/form-data body. `content` points into the request body.
struct FormPart {
  std::string name;
  std::optional<std::string> fileName;  // as the client sent it: never used in a path
  std::string declaredType;             // the part's Content-Type, if any: never trusted
  std::string_view content;
};

// Reads a multipart/form-data body strictly: the boundary from the Content-Type header, the body
// opening with it and closing with its final form, every part named by a form-data disposition.
// Anything else is an HttpError 400 saying what is wrong.
std::vector<FormPart> parseMultipartForm(std::string_view contentTypeHeader, std::string_view body);

// The one part of that name: none when absent, 400 when the form carries it more than once.
const FormPart* formPart(const std::vector<FormPart>& parts, std::string_view name);

}  // namespace selvarinex::server
