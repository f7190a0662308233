#pragma once
// The lies the proxy in front of the server can tell, and the bodies it tells them with. Faults that
// answer on the server's behalf (statuses, resets) never reach the server; the others forward the
// request and spoil the server's real answer on its way back.

#include <string>
#include <string_view>

namespace e2e {

enum class Fault {
  cutWithMatchingLength,   // half the body, announced by a Content-Length of that half
  cutAndClose,             // the whole body's Content-Length, half the body, then the connection closed
  numbersAsText,           // every JSON number as its text: 12 -> "12"
  objectsForArrays,        // every JSON array as an object holding it: [..] -> {"items": [..]}
  nullForObjects,          // every JSON object as null
  hugeArray,               // a 10 MB JSON array of objects with text ids, which no page can read
  trickle,                 // the answer one byte at a time for a while, then the rest at once
  reset,                   // the connection reset (RST) instead of an answer
  serverErrorWithMessage,  // 500 {"message": ...}
  serverErrorBare,         // 500 without a body
  tooManyWithMessage,      // 429 {"message": ...}
  tooManyBare,             // 429 without a body
};

std::string_view faultName(Fault fault);

// True for the faults that answer without asking the server.
bool answersForTheServer(Fault fault);

// The server's JSON body spoiled by a type swap; bodies that are not JSON stay as they were.
std::string swapJsonTypes(Fault fault, const std::string& body);

// The body of the hugeArray answer (built once).
const std::string& hugeJsonArray();

}  // namespace e2e
