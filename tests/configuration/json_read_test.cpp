/*
 * Checks the strict JSON readers and the writer that matches them. The readers are tried on one
 * shared sample object: a value of another kind throws JsonTypeError, and null or an absent key
 * reads as none unless the value is required. The list helpers apply a converter to each element,
 * from a parsed tree or from text, and fail as a whole. The writer has to keep the fraction of
 * doubles, because the number reader refuses integers.
 */
#include "configuration/src/json_read.h"
#include "configuration/src/json_write.h"

#include <gtest/gtest.h>

namespace {

// The same amount is held as 500, 500.0, 5e2 and "500". The parser stores the first as an integer
// and the next two as floating-point numbers, and that difference is what the readers test.
const Json sample = Json::parse(R"({
  "int": 500, "float": 500.0, "exp": 5e2, "text": "500", "yes": true, "nothing": null,
  "list": ["a", "b"], "mixed": ["a", 1], "object": {"k": 1}, "lat": "-1.28", "junk": "north"
})");

enum class Kind { Int, Number, Text, Bool };

struct Case {
  Kind kind;
  const char* key;
  bool accepted;   // false: throws JsonTypeError naming the key
  bool none;       // when accepted: reads as none
};

// Picks the reader for the kind and lets its JsonTypeError pass through, so the caller can tell a
// refusal from a value that reads as none.
bool readsNone(Kind kind, const char* key) {
  switch (kind) {
    case Kind::Int: return !readInt(sample, key).has_value();
    case Kind::Number: return !readNumber(sample, key).has_value();
    case Kind::Text: return !readText(sample, key).has_value();
    case Kind::Bool: return !readBool(sample, key).has_value();
  }
  // Reached only for a value outside the enumerators; without it the function could end without
  // returning.
  return false;
}

TEST(JsonRead, EachReaderAcceptsOnlyItsOwnKind) {
  // Strictness works both ways: readInt refuses 500.0 and readNumber refuses 500, while 5e2 counts
  // as a number with a fraction.
  const Case cases[] = {
      {Kind::Int, "int", true, false},       {Kind::Int, "float", false, false},
      {Kind::Int, "text", false, false},     {Kind::Int, "yes", false, false},
      {Kind::Int, "nothing", true, true},    {Kind::Int, "missing", true, true},
      {Kind::Number, "float", true, false},  {Kind::Number, "exp", true, false},
      {Kind::Number, "int", false, false},   {Kind::Number, "text", false, false},
      {Kind::Number, "nothing", true, true}, {Kind::Text, "text", true, false},
      {Kind::Text, "int", false, false},     {Kind::Text, "list", false, false},
      {Kind::Text, "missing", true, true},   {Kind::Bool, "yes", true, false},
      {Kind::Bool, "int", false, false},     {Kind::Bool, "text", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    if (c.accepted) {
      EXPECT_EQ(readsNone(c.kind, c.key), c.none);
    } else {
      try {
        // Has to throw. If it returns, the next line records a failure without ending the test, so
        // the remaining cases still run.
        readsNone(c.kind, c.key);
        ADD_FAILURE() << "accepted a value of the wrong kind";
      } catch (const JsonTypeError& e) {
        EXPECT_EQ(e.key(), c.key);
        EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos);
      }
    }
  }
}

TEST(JsonRead, RequiredReadersRejectNullAndMissing) {
  EXPECT_EQ(requireInt(sample, "int"), 500);
  EXPECT_DOUBLE_EQ(requireNumber(sample, "exp"), 500.0);
  EXPECT_EQ(requireText(sample, "text"), "500");
  EXPECT_TRUE(requireBool(sample, "yes"));
  // The same keys read as none through the optional readers; the required ones turn that into an
  // error.
  EXPECT_THROW(requireText(sample, "nothing"), JsonTypeError);
  EXPECT_THROW(requireInt(sample, "missing"), JsonTypeError);
  EXPECT_THROW(requireObject(sample, "list"), JsonTypeError);
}

TEST(JsonRead, ListsAnyValuesAndNumericTexts) {
  EXPECT_EQ(readTextList(sample, "list"), QStringList({"a", "b"}));
  EXPECT_TRUE(readTextList(sample, "nothing").isEmpty());
  EXPECT_THROW(readTextList(sample, "mixed"), JsonTypeError);
  EXPECT_EQ(readAny(sample, "object"), Json({{"k", 1}}));
  EXPECT_TRUE(readAny(sample, "missing").is_null());
  // The lenient reader for coordinates such as "-1.28" takes numeric text and also the integer 500
  // that readNumber refuses, but not a text like "north".
  EXPECT_DOUBLE_EQ(*readNumberOrNumericText(sample, "lat"), -1.28);
  EXPECT_DOUBLE_EQ(*readNumberOrNumericText(sample, "int"), 500.0);
  EXPECT_THROW(readNumberOrNumericText(sample, "junk"), JsonTypeError);
  // The container itself must be an object: an array is an error, not an object whose key is
  // absent.
  EXPECT_THROW(readInt(Json::array(), "int"), JsonTypeError);
}

TEST(JsonRead, OneBadElementFailsTheWholeList) {
  const auto convert = [](const Json& j) { return requireInt(j, "id"); };
  // The parentheses around the expected vector keep the macro from splitting its arguments at the
  // comma inside the braces.
  EXPECT_EQ(mapJsonArray(Json::parse(R"([{"id":1},{"id":2}])"), convert), (std::vector<qint64>{1, 2}));
  EXPECT_THROW(mapJsonArray(Json::parse(R"([{"id":1},{"id":"2"}])"), convert), JsonTypeError);
  EXPECT_THROW(mapJsonArray(Json::object(), convert), JsonTypeError);
}

TEST(JsonRead, AnArrayTextIsConvertedElementByElementWithTheSameStrictness) {
  // Elements that are objects holding objects and arrays: only whole elements reach the converter.
  const auto convert = [](const Json& j) { return requireInt(expectObject(j), "id") + qint64(j.at("tags").size()); };
  // The first element gives 1 + 0 tags = 1, and the id 9 inside "o" must not reach the converter.
  // The second gives 2 + 2 tags = 4, its nested array and object counting as one tag each.
  EXPECT_EQ(mapJsonArrayText(R"([{"id":1,"tags":[],"o":{"id":9}},{"id":2,"tags":[[1],{"a":[]}]}])", convert),
            (QList<qint64>{1, 4}));
  EXPECT_TRUE(mapJsonArrayText(" [ ] ", convert).isEmpty());
  const char* refused[] = {
      R"([{"id":1,"tags":[]},{"id":"2","tags":[]}])",  // one bad element
      R"([{"id":1,"tags":[]},7])",                     // an element that is not an object
      R"([{"id":1,"tags":[]},[{"id":2,"tags":[]}]])",  // nor an array holding one
      R"({"id":1,"tags":[]})",                          // an object, not a list
      R"("[]")", "12", "Service Unavailable", "",       // a text, a number, no JSON at all
      R"([{"id":1,"tags":[]},{"id":2)",                 // cut short after a good element
  };
  // The text is added to the failure message because the loop would otherwise not show which one
  // was accepted.
  for (const char* text : refused) EXPECT_THROW(mapJsonArrayText(text, convert), JsonTypeError) << text;
}

TEST(JsonWrite, DoublesKeepTheirFractionAndKeysTheirOrder) {
  const Json body{{"zeta", 500.0}, {"alpha", 500}, {"rate", 16.5}, {"name", QString("Dawa ✓")},
                  {"none", std::optional<QString>()}, {"some", std::optional<double>(2.0)}};
  // The keys keep the order of insertion, zeta before alpha. 500.0 and the optional 2.0 keep their
  // ".0", whereas the integer 500 gets none; an empty optional is written as null.
  EXPECT_EQ(jsonText(body), QString(R"({"zeta":500.0,"alpha":500,"rate":16.5,"name":"Dawa ✓","none":null,"some":2.0})"));
}

}  // namespace
