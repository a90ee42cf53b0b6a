/*
 * Builds the two cost queries whose column name varies, since a name cannot be bound as a value;
 * both pass it through one allow-list check first.
 */
#include "order_interface/statements.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace statements {

namespace {

// Only a column of the allow-list is ever written into a statement.
std::string_view allowedCost(std::string_view column) {
  // The match is exact and case-sensitive: "Grs_Cost" passes, while "grs_cost" throws before any
  // statement text exists.
  const auto* found = std::find(std::begin(CostColumns), std::end(CostColumns), column);
  if (found == std::end(CostColumns)) throw std::invalid_argument("not a cost column");
  return *found;
}

}  // namespace

std::string rollCost(std::string_view column) {
  return "SELECT " + std::string(allowedCost(column)) +
         " FROM dbo.RollInventory WHERE Roll_Num = $1 ORDER BY SeqNum LIMIT 1";
}

std::string itemCost(std::string_view column) {
  return "SELECT " + std::string(allowedCost(column)) +
         " FROM dbo.ItemInventory WHERE Item_Num = $1 AND SeqNum = $2 ORDER BY SystemRefNum LIMIT 1";
}

}  // namespace statements
