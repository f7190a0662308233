#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace selvarinex::server {

// One product of the demo catalogue. Alternative names and strengths are separated by ';'.
struct DemoCatalogueEntry {
  std::string_view name;
  std::string_view brand;
  std::string_view alternativeNames;
  std::string_view packSize;
  std::string_view strengths;
};

// Generic medicines as a Kenyan pharmacy stocks them, several under more than one brand.
std::span<const DemoCatalogueEntry> demoCatalogue();

// The EAN-13 on the packs of the demo catalogue's product at `position`: "6001" and the position
// counted from 1 in eight digits, then the check digit. Unique and valid for every position.
std::string demoBarcode(std::size_t position);

}  // namespace selvarinex::server
