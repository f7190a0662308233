#pragma once

#include <span>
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

}  // namespace selvarinex::server
