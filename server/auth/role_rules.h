#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace selvarinex::server {

// The role names, and the same role rules the window applies to show or hide its areas. The
// service applies them again, since a hidden button is no access control.
namespace roles {
inline constexpr std::string_view kAll = "ALL";
inline constexpr std::string_view kAdmin = "ADMIN";
inline constexpr std::string_view kManage = "MANAGE";
inline constexpr std::string_view kStock = "STOCK";
inline constexpr std::string_view kSales = "SALES";
inline constexpr std::string_view kPos = "POS";
inline constexpr std::string_view kProcurement = "PROCUREMENT";
inline constexpr std::string_view kBidding = "BIDDING";

inline constexpr std::string_view kCatalogue[] = {kAll, kAdmin, kManage, kStock, kSales, kPos, kProcurement, kBidding};

using RoleSet = std::span<const std::string_view>;

inline constexpr std::string_view kManageStock[] = {kAll, kAdmin, kManage, kStock};
inline constexpr std::string_view kPosRoles[] = {kAll, kAdmin, kManage, kSales, kPos};
inline constexpr std::string_view kDistributors[] = {kAll, kAdmin, kSales, kProcurement};
inline constexpr std::string_view kBids[] = {kAll, kAdmin, kSales, kBidding};
inline constexpr std::string_view kBusinessActions[] = {kAll, kAdmin, kManage};
// Orders between businesses: the supplier answers those placed with it, the pharmacy places its own
// and takes their delivery.
inline constexpr std::string_view kSupplierOrders[] = {kAll, kAdmin, kManage, kSales};
inline constexpr std::string_view kPharmacyOrders[] = {kAll, kAdmin, kManage, kProcurement};
// The side panel offers "Buy" to a pharmacy's managers as well as to the buying screen's roles, and
// "Bidding" to a supplier's managers as well as to the bidding roles: a manager orders stock and sells
// it, so the service admits them where the panel sends them.
inline constexpr std::string_view kPlaceOrders[] = {kAll, kAdmin, kManage, kSales, kProcurement};
inline constexpr std::string_view kSupplierBids[] = {kAll, kAdmin, kManage, kSales, kBidding};
// Who may act in every branch of the business rather than only in their own.
inline constexpr std::string_view kEveryBranch[] = {kAll, kAdmin, kManage};

// What each role that manages staff may give to others: a role is only granted by someone who
// holds it or a wider one. ALL holds every role; ADMIN every role but ALL; MANAGE the areas it
// opens itself (stock and the counter), never ALL or ADMIN.
inline constexpr std::string_view kAdminHolds[] = {kAdmin, kManage, kStock, kSales, kPos, kProcurement, kBidding};
inline constexpr std::string_view kManageHolds[] = {kManage, kStock, kPos};

bool holdsAny(const std::vector<std::string>& held, RoleSet wanted);
bool isKnownRole(std::string_view name);
// True when the roles held include `role`, given or implied by a wider one.
bool covers(const std::vector<std::string>& held, std::string_view role);
}  // namespace roles

namespace business_types {
inline constexpr std::string_view kPharmacy = "PHARMACY";
inline constexpr std::string_view kDistributor = "DISTRIBUTOR";
inline constexpr std::string_view kManufacturer = "MANUFACTURER";

bool isKnown(std::string_view type);
}  // namespace business_types

}  // namespace selvarinex::server
