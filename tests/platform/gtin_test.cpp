/*
 * Checks a table of barcodes against gtinRefusal, which gives the reason a code is refused or an
 * empty text, and isValidGtin, which must agree with it.
 */
#include "platform/gtin.h"

#include <gtest/gtest.h>

namespace {

TEST(Gtin, ChecksLengthDigitsAndCheckDigit) {
  struct Case {
    const char* code;
    const char* refusal;  // "" for a valid code
  };
  // The check digit brings the weighted sum up to a multiple of 10, with weights 3, 1, 3 and so on
  // from the right. For 9638507 the sum is 21+0+15+8+9+6+27 = 86, so the digit is 4.
  const Case cases[] = {
      {"96385074", ""},                      // EAN-8
      {"036000291452", ""},                  // UPC-A
      {"4006381333931", ""},                 // EAN-13
      {"5012345678900", ""},                 // EAN-13 whose check digit is 0
      {"10012345678902", ""},                // GTIN-14
      {"5012345678901", "Barcode 5012345678901 is not a valid GTIN: the check digit should be 0"},
      {"96385075", "Barcode 96385075 is not a valid GTIN: the check digit should be 4"},
      {"10012345678903", "Barcode 10012345678903 is not a valid GTIN: the check digit should be 2"},
      {"40063813339", "Barcode 40063813339 is not a valid GTIN: it has 11 digits, where a GTIN has 8, 12, 13 or 14"},
      {"400638133393100", "Barcode 400638133393100 is not a valid GTIN: it has 15 digits, where a GTIN has 8, 12, 13 or 14"},
      {"40063813339 1", "Barcode 40063813339 1 is not a valid GTIN: it may hold digits only"},
      {"ABC12345", "Barcode ABC12345 is not a valid GTIN: it may hold digits only"},
      {"", "Barcode  is not a valid GTIN: it is empty"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::gtinRefusal(c.code), c.refusal) << c.code;
    // Valid means exactly that there is no refusal, so the two functions can't drift apart.
    EXPECT_EQ(platform::isValidGtin(c.code), std::string_view(c.refusal).empty()) << c.code;
  }
}

}  // namespace
