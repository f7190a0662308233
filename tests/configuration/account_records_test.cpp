/*
 * Pins down how the account records are read from JSON and written back: user, settings, token,
 * app properties, branch, business, session and registration form. The tests parse a sample
 * answer, hand it to a record's reader, and then compare fields, expect a JsonTypeError, or
 * compare the written output. Key order is part of what is checked, so output is compared as exact
 * text or as a list of key names. A backend answer and the stored form can differ in key names and
 * value kinds, which is why round trips are tested separately from plain reading.
 */
#include "configuration/src/data_models/authprops_data.h"
#include "configuration/src/json_write.h"

#include <gtest/gtest.h>

namespace {

// One flat answer feeds the user, settings and token readers, which pick their own keys from it.
// It is parsed anew on each call, so a test may edit its copy freely.
Json userAnswer() {
  return Json::parse(R"({"user_id": 7, "email": "amina@dawa.co.ke", "first_name": "Amina",
    "last_name": "Otieno", "phone": "0712345678", "mail_verified": true, "notificationId": "n-1",
    "roles": ["ADMIN", "POS"], "user_type": "PHARMACY", "status": "ACTIVE", "accessToken": "tok",
    "token_expiry": 1700000000000})");
}

TEST(SelvarinexUser, ReadsTheAnswerWithTheTypedPassword) {
  // The answer holds no password; the typed one comes in as the second argument.
  const auto user = SelvarinexUser::fromMap(userAnswer(), QString("secret1"));
  EXPECT_EQ(user.userId, 7);
  EXPECT_EQ(user.email, "amina@dawa.co.ke");
  EXPECT_EQ(user.password, "secret1");
  EXPECT_EQ(user.mailVerified, true);
  EXPECT_EQ(user.notificationId, QString("n-1"));
}

TEST(SelvarinexUser, FieldKindsAndFallbacks) {
  struct Case {
    const char* name;
    // Changes one aspect of a valid answer, so a conversion that fails can be put down to that
    // change.
    std::function<void(Json&)> edit;
    bool converts;
  };
  // A null user_id counts as missing and lets userId step in. 7.0 is refused although it equals 7,
  // because it is stored as a floating-point number. The phone is required, while mail_verified
  // may be absent but not of another kind.
  const Case cases[] = {
      {"userId fallback", [](Json& j) { j.erase("user_id"); j["userId"] = 9; }, true},
      {"null user_id falls back", [](Json& j) { j["user_id"] = nullptr; j["userId"] = 9; }, true},
      {"no id at all", [](Json& j) { j.erase("user_id"); }, false},
      {"id as text", [](Json& j) { j["user_id"] = "7"; }, false},
      {"id with fraction", [](Json& j) { j["user_id"] = 7.0; }, false},
      {"phone missing", [](Json& j) { j.erase("phone"); }, false},
      {"phone null", [](Json& j) { j["phone"] = nullptr; }, false},
      {"phone as number", [](Json& j) { j["phone"] = 712345678; }, false},
      {"mail_verified missing", [](Json& j) { j.erase("mail_verified"); }, true},
      {"mail_verified as text", [](Json& j) { j["mail_verified"] = "true"; }, false},
  };
  for (const auto& c : cases) {
    // Adds the case name to failure messages, which would otherwise show just the shared line in
    // the loop.
    SCOPED_TRACE(c.name);
    Json answer = userAnswer();
    c.edit(answer);
    if (c.converts) {
      EXPECT_NO_THROW(SelvarinexUser::fromMap(answer, QString("pw")));
    } else {
      EXPECT_THROW(SelvarinexUser::fromMap(answer, QString("pw")), JsonTypeError);
    }
  }
  // The table proves that the fallback converts, not which value it yields; here the id has to be
  // 9.
  Json fallback = userAnswer();
  fallback.erase("user_id");
  fallback["userId"] = 9;
  EXPECT_EQ(SelvarinexUser::fromMap(fallback, QString("pw")).userId, 9);
}

TEST(SelvarinexUser, StoredFormRoundTrips) {
  const auto user = SelvarinexUser::fromMap(userAnswer(), QString("secret1"));
  // The answer's notificationId is written as notification_id. The password is part of the stored
  // form, which is why fromString can do without a password argument.
  EXPECT_EQ(user.toString(),
            R"({"user_id":7,"email":"amina@dawa.co.ke","password":"secret1","first_name":"Amina",)"
            R"("last_name":"Otieno","phone":"0712345678","mail_verified":true,"notification_id":"n-1"})");
  EXPECT_EQ(SelvarinexUser::fromString(user.toString()), user);
  // Without a password argument the stored "password" is required.
  Json noPassword = userAnswer();
  EXPECT_THROW(SelvarinexUser::fromMap(noPassword), JsonTypeError);
}

TEST(UserSettings, RolesAndKeyOrder) {
  const auto settings = UserSettings::fromJson(userAnswer());
  EXPECT_EQ(settings.roles, QStringList({"ADMIN", "POS"}));
  // Values the answer lacks, here notifications and phone_verified, are written as null instead of
  // being left out.
  EXPECT_EQ(jsonText(settings.toJson()),
            R"({"roles":["ADMIN","POS"],"user_type":"PHARMACY","status":"ACTIVE","notifications":null,)"
            R"("notificationId":"n-1","mail_verified":true,"phone_verified":null})");
  // Null and missing roles both give an empty list, but a single entry that isn't text, the 3
  // below, rejects the whole record.
  EXPECT_TRUE(UserSettings::fromJson(Json::parse(R"({"roles": null})")).roles.isEmpty());
  EXPECT_TRUE(UserSettings::fromJson(Json::object()).roles.isEmpty());
  EXPECT_THROW(UserSettings::fromJson(Json::parse(R"({"roles": ["ALL", 3]})")), JsonTypeError);
}

TEST(AuthToken, ExpiryMustBeAnIntegerWhenPresent) {
  EXPECT_EQ(AuthToken::fromJson(userAnswer()).accessToken, "tok");
  // A missing expiry is accepted; a missing accessToken, as in the last check, is not.
  EXPECT_EQ(AuthToken::fromJson(Json::parse(R"({"accessToken": "t"})")).accessToken, "t");
  EXPECT_THROW(AuthToken::fromJson(Json::parse(R"({"accessToken": "t", "token_expiry": "soon"})")), JsonTypeError);
  EXPECT_THROW(AuthToken::fromJson(Json::parse(R"({"token_expiry": 1})")), JsonTypeError);
}

TEST(AppProperties, FromTheNestedObjectOnly) {
  // A missing appProperties and a null one both give no value and don't throw.
  EXPECT_FALSE(appPropertiesFromApi(userAnswer()).has_value());
  EXPECT_FALSE(appPropertiesFromApi(Json::parse(R"({"appProperties": null})")).has_value());
  const auto props = appPropertiesFromApi(Json::parse(
      R"({"appProperties": {"id": 1, "android_version": "30", "min_android_version": "26"}})"));
  ASSERT_TRUE(props.has_value());
  EXPECT_EQ(props->minAndroidVersion, QString("26"));
  // The iOS versions were not in the answer and appear as null, in their fixed places between the
  // other keys.
  EXPECT_EQ(jsonText(props->toJson()),
            R"({"id":1,"android_version":"30","ios_version":null,"min_android_version":"26","min_ios_version":null})");
}

// Latitude is text and longitude a number on purpose, so one answer covers both kinds that the API
// reader takes.
const char* branchAnswer = R"({"branch": {"id": 3, "name": "Westlands", "address": "Waiyaki Way", "main": true,
  "latitude": "-1.28", "longitude": 36.82,
  "business": {"id": 11, "name": "Dawa Pharmacy", "type": "PHARMACY", "latitude": -1.5, "socials": {"x": "@dawa"}}}})";

TEST(Branch, CoordinatesFromTextsSurviveTheRoundTrip) {
  const auto branch = Branch::fromApiJson(Json::parse(branchAnswer));
  // Exact comparison works because the text "-1.28" and the literal -1.28 convert to the same
  // nearest double.
  EXPECT_EQ(branch.latitude, -1.28);
  EXPECT_EQ(branch.longitude, 36.82);
  ASSERT_TRUE(branch.business.has_value());
  EXPECT_EQ(branch.business->type, QString("PHARMACY"));
  EXPECT_EQ(branch.business->socials, Json({{"x", "@dawa"}}));
  const Json stored = branch.toJson();
  // The text from the answer must be stored as a number, so "-1.28" becomes -1.28 before fromJson
  // reads it back.
  EXPECT_TRUE(stored["latitude"].is_number_float());
  EXPECT_EQ(Branch::fromJson(stored), branch);
}

TEST(Branch, KeyOrderAndNestedBusiness) {
  const auto branch = Branch::fromApiJson(Json::parse(branchAnswer));
  // Collects the names in the order the object holds them. The expected lists aren't alphabetical,
  // so a Json type that sorted its keys would fail here.
  const auto keysOf = [](const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
  };
  auto keys = keysOf(branch.toJson());
  EXPECT_EQ(keys, (std::vector<std::string>{"createdBy", "createdDate", "lastModifiedBy", "lastModifiedDate", "id",
                                            "name", "address", "business", "main", "latitude", "longitude"}));
  keys = keysOf(branch.business->toJson());
  EXPECT_EQ(keys.size(), 19u);
  // Index 4 is the fifth key, the same place id has in the branch.
  EXPECT_EQ(keys[4], "id");
  EXPECT_EQ(keys.back(), "socials");
  EXPECT_TRUE(Branch::fromJson(Json::parse(R"({"id": 1, "business": null})")).business == std::nullopt);
}

TEST(Business, LatitudeMustBeANumberWithAFraction) {
  // The business reader refuses coordinates as text, unlike Branch::fromApiJson, which accepts
  // "-1.28".
  EXPECT_THROW(Business::fromJson(Json::parse(R"({"id": 1, "latitude": "-1.28"})")), JsonTypeError);
  EXPECT_THROW(Business::fromJson(Json::parse(R"({"id": "1"})")), JsonTypeError);
  EXPECT_THROW(Branch::fromJson(Json::parse(R"({"id": 1, "latitude": "west"})")), JsonTypeError);
}

TEST(AuthData, CopyWithReplacesOnlyTheBranch) {
  const auto answer = userAnswer();
  const AuthData session{SelvarinexUser::fromMap(answer, QString("pw")), UserSettings::fromJson(answer),
                         Branch::fromApiJson(Json::parse(branchAnswer)), AuthToken::fromJson(answer)};
  // Just id and name are set. As the result must equal this branch, the old one is replaced whole
  // and not merged: the address "Waiyaki Way" must not survive.
  Branch other;
  other.id = 4;
  other.name = "CBD";
  const auto moved = session.copyWith(other);
  EXPECT_EQ(moved.branch, other);
  EXPECT_EQ(moved.user, session.user);
  EXPECT_EQ(moved.userSettings, session.userSettings);
  EXPECT_EQ(moved.tokenData, session.tokenData);
}

TEST(RegisterProps, KeyOrder) {
  // Nine texts filled in by position, so swapping two still compiles. The written order differs:
  // the password comes last here but fourth in the output.
  const RegisterProps form{"Amina", "Otieno", "a@b.co", "0712345678", "Dawa", "Westlands", "PHARMACY", "Kenya", "pw1234"};
  EXPECT_EQ(jsonText(form.toJson()),
            R"({"first_name":"Amina","last_name":"Otieno","email":"a@b.co","password":"pw1234","phone":"0712345678",)"
            R"("userType":"PHARMACY","country":"Kenya","business_name":"Dawa","business_address":"Westlands"})");
}

}  // namespace
