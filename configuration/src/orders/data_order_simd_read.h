#pragma once
// Orders and counter sales read straight from the answer's text (simdjson), for the long lists: the
// orders of a large supplier and the pages of the sales history. The same rules and the same
// JsonTypeError as the fromJson conversions of data_order_model.h. Only sources converting long
// answers include this header.

#include "configuration/src/json/simd_read.h"
#include "configuration/src/orders/data_order_model.h"

namespace simd_json {

DataOrderItem readDataOrderItem(Value& json);

}  // namespace simd_json
