/*
 * Converts businesses and branches between JSON and their structs. A branch may contain its
 * business, which is converted by Business in both directions. In both types "id" is the one
 * required key; the others may be absent. What toJson writes, fromJson can read, which lets the
 * current branch be stored and restored.
 */
#include "configuration/src/data_models/business_model.h"

#include "configuration/src/json_write.h"

Business Business::fromJson(const Json& json) {
  expectObject(json);
  Business b;
  b.createdBy = readAny(json, "createdBy");
  b.createdDate = readAny(json, "createdDate");
  b.lastModifiedBy = readAny(json, "lastModifiedBy");
  b.lastModifiedDate = readAny(json, "lastModifiedDate");
  // A business without an id fails the conversion, and with it that of a branch or bid order
  // containing it.
  b.id = requireInt(json, "id");
  b.name = readText(json, "name");
  b.address = readText(json, "address");
  b.country = readText(json, "country");
  // Members read with readAny accept a value of whatever kind and are written back as received.
  b.pharmacode = readAny(json, "pharmacode");
  b.status = readAny(json, "status");
  b.type = readText(json, "type");
  b.latitude = readNumber(json, "latitude");
  b.longitude = readNumber(json, "longitude");
  b.test = readAny(json, "test");
  b.currency = readText(json, "currency");
  b.businessWebsite = readAny(json, "business_website");
  b.businessLogo = readText(json, "business_logo");
  b.businessCoverPhoto = readAny(json, "business_cover_photo");
  b.socials = readAny(json, "socials");
  return b;
}

// Keep these keys spelled as in fromJson: a mismatch on an optional key would not fail but would
// silently lose the value on the next read.
Json Business::toJson() const {
  return Json{{"createdBy", createdBy},
              {"createdDate", createdDate},
              {"lastModifiedBy", lastModifiedBy},
              {"lastModifiedDate", lastModifiedDate},
              {"id", id},
              {"name", name},
              {"address", address},
              {"country", country},
              {"pharmacode", pharmacode},
              {"status", status},
              {"type", type},
              {"latitude", latitude},
              {"longitude", longitude},
              {"test", test},
              {"currency", currency},
              {"business_website", businessWebsite},
              {"business_logo", businessLogo},
              {"business_cover_photo", businessCoverPhoto},
              {"socials", socials}};
}

Branch Branch::fromJson(const Json& json) {
  expectObject(json);
  Branch b;
  b.createdBy = readAny(json, "createdBy");
  b.createdDate = readAny(json, "createdDate");
  b.lastModifiedBy = readAny(json, "lastModifiedBy");
  b.lastModifiedDate = readAny(json, "lastModifiedDate");
  b.id = requireInt(json, "id");
  b.name = readText(json, "name");
  b.address = readText(json, "address");
  // A missing or null business leaves the member unset, but one that is present must convert, or
  // the whole branch fails.
  if (const auto business = readObject(json, "business")) b.business = Business::fromJson(*business);
  b.main = readBool(json, "main");
  // Both the text "-1.25" and the number -1.25 give -1.25. toJson writes the number, so a stored
  // branch relies on this reader accepting both forms.
  b.latitude = readNumberOrNumericText(json, "latitude");
  b.longitude = readNumberOrNumericText(json, "longitude");
  return b;
}

// The nested object is required here, unlike "appProperties", whose absence appPropertiesFromApi
// reports as none.
Branch Branch::fromApiJson(const Json& answer) { return fromJson(requireObject(answer, "branch")); }

Json Branch::toJson() const {
  return Json{{"createdBy", createdBy},
              {"createdDate", createdDate},
              {"lastModifiedBy", lastModifiedBy},
              {"lastModifiedDate", lastModifiedDate},
              {"id", id},
              {"name", name},
              {"address", address},
              {"business", business ? business->toJson() : Json()},
              {"main", main},
              {"latitude", latitude},
              {"longitude", longitude}};
}
