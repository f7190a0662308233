/*
 * Converts a distributor's bid between JSON and MyPlacedBidDetailsData. The field mapping lives in
 * fromJson, which both list readers apply to each element, and toJson writes the same nine keys
 * back.
 */
#include "configuration/src/bidding/my_placed_bid_details_data.h"

MyPlacedBidDetailsData MyPlacedBidDetailsData::fromJson(const Json& json) {
  expectObject(json);
  MyPlacedBidDetailsData bid;
  bid.createdBy = readText(json, "createdBy");
  bid.createdDate = readAny(json, "createdDate");
  bid.lastModifiedBy = readAny(json, "lastModifiedBy");
  bid.lastModifiedDate = readAny(json, "lastModifiedDate");
  bid.id = readInt(json, "id");
  bid.amount = readNumber(json, "amount");
  bid.accepted = readBool(json, "accepted");
  // Kept as raw JSON, so toJson returns the item with its product, which a trip through
  // OrderBidItem would lose.
  bid.bidItem = readAny(json, "bidItem");
  // Without a "placed_by" object the party stays unset, and toJson writes null under that key,
  // which reads back as unset.
  if (const auto party = readObject(json, "placed_by")) bid.placedBy = OrderedByData::fromJson(*party);
  return bid;
}

QList<MyPlacedBidDetailsData> MyPlacedBidDetailsData::formSidApi(const Json& array) {
  QList<MyPlacedBidDetailsData> bids;
  bids.reserve(qsizetype(expectArray(array).size()));
  for (const Json& element : array) bids.push_back(fromJson(element));
  return bids;
}

QList<MyPlacedBidDetailsData> MyPlacedBidDetailsData::listFromAnswer(const QByteArray& answer) {
  return mapJsonArrayText(answer, [](const Json& element) { return fromJson(element); });
}

Json MyPlacedBidDetailsData::toJson() const {
  return Json{{"createdBy", createdBy},
              {"createdDate", createdDate},
              {"lastModifiedBy", lastModifiedBy},
              {"lastModifiedDate", lastModifiedDate},
              {"id", id},
              {"amount", amount},
              {"accepted", accepted},
              {"bidItem", bidItem},
              {"placed_by", placedBy ? placedBy->toJson() : Json()}};
}
