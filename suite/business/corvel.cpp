/*
 * Answers questions about stores, product codes, company data and account codes from the settings
 * of `LocalConfiguration`, with a built-in default for most of them. Nearly all lookups go through
 * one helper for "minta.ini"; company data comes from "PLUV.INI". Settings are read anew on each
 * call, and the only state kept here is a counter of preparation runs.
 */
#include "suite/business/corvel.h"

#include <atomic>
#include <cctype>
#include <cstdio>

#include "runtime/base/text.h"
#include "runtime/sys/system_names.h"
#include "suite/tenlor/configuration.h"
#include "suite/tenlor/utf8_text.h"

namespace corvel {

namespace {

std::atomic<int> initPluvRuns{0};

// Takes section, key and default, while `getINI` wants the default first and the section last; the
// helper keeps that reordering in one place.
std::string minta(std::string_view section, std::string_view key, std::string_view defaultValue) {
  return LocalConfiguration.getINI("minta.ini", defaultValue, key, section);
}

}  // namespace

void INIT(ErrorClass*, INIClass*) {}
void KILL() {}

// Only counts the run; the argument has no effect.
void INITPLUV(std::int32_t) { ++initPluvRuns; }
int initPluvCount() { return initPluvRuns; }

// The limit covers the prefix too, which leaves 95 bytes for the computer name.
std::string GETTLINENAME() { return std::string(firstBytes("TLine" + rt::computerName(), 100)); }

// Codes are compared as texts, with both ends of a range included. With the default ranges "4999"
// gives "R", "5000" gives "I" and "9000" gives "O"; a blank code gives "O". Items are tested
// first, so they win if the configured ranges overlap.
std::string INVTYPE(std::string_view productCode) {
  std::string code(rt::clip(productCode));
  auto within = [&](std::string_view first, std::string_view last) {
    return !code.empty() && rt::compareText(code, first) >= 0 && rt::compareText(code, last) <= 0;
  };
  if (within(GETITEMPC(), GETITEMPC("L"))) return "I";
  if (within(minta("Global Parameters", "First Roll PC", "1000"), minta("Global Parameters", "Last Roll PC", "4999")))
    return "R";
  return "O";
}

// Upper or lower case "L" asks for the last code; any other text gets the first.
std::string GETITEMPC(std::string_view which) {
  if (rt::upper(rt::clip(which)) == "L") return minta("Global Parameters", "Last Item PC", "8999");
  return minta("Global Parameters", "First Item PC", "5000");
}

std::string GETINVENTORYSTORES(int mode, std::string_view) {
  std::string stores = minta("Store Access", "Inventory", "");
  if (mode != 2) return stores;
  // The store numbers of the groups, up to the first 0, as a list "1,5".
  std::string list;
  // Reads seven digits of each group and skips the eighth character, the level: "0000001300000052"
  // becomes "1,5". An empty setting gives an empty list, which a caller building an IN list must
  // allow for.
  for (std::size_t at = 0; at < stores.size(); at += 8) {
    std::int32_t store = rt::textToLong(stores.substr(at, 7));
    if (store == 0) break;
    list += (list.empty() ? "" : ",") + std::to_string(store);
  }
  return list;
}

std::string GETORDERSTORES(int, std::string_view) { return minta("Store Access", "Order", ""); }

std::string GETDEFAULTSTORE() { return minta("Global Parameters", "Default Store", "1"); }

// Pads but does not cut: "7" gives "007" and "1234" stays "1234".
std::string GETSTORE(std::string_view store) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", rt::textToLong(store));
  return text;
}

// feldamo uses this code as the border from which invoice lines count as labour.
std::string GETSERVICEPC(std::string_view) { return minta("Global Parameters", "First Service PC", "9000"); }

// An unknown kind returns an empty text without reading the settings.
std::string GETCOMPINFO(std::string_view kind, std::int32_t) {
  std::string key = rt::upper(rt::clip(kind));
  std::string name = key == "ADDR1"          ? "Address1"
                     : key == "ADDR2"        ? "Address2"
                     : key == "CITYSTATEZIP" ? "CityStateZip"
                     : key == "PHONE"        ? "Phone"
                                             : "";
  if (name.empty()) return {};
  return LocalConfiguration.getINI("PLUV.INI", "", name, "Company");
}

// The kind is its own default: "Member" looks up "Member Label" and, without that entry, returns
// "Member".
std::string BUYGROUPPROMPT(std::string_view kind) {
  std::string label(rt::clip(kind));
  return minta("Buying Group", label + " Label", label);
}

// The cut to six bytes also applies when the kind itself is the default.
std::string GETSTDACTCODE(std::string_view kind) {
  return std::string(firstBytes(minta("Standard Accounts", rt::clip(kind), std::string(rt::clip(kind))), 6));
}

// Counts digits wherever they stand, so "555.010.0199" becomes "(555) 010-0199". With any other
// number of digits the text comes back with only its end clipped.
std::string FORMATTELE(std::string_view telephone) {
  std::string digits;
  for (char c : telephone) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  }
  if (digits.size() != 10) return std::string(rt::clip(telephone));
  return "(" + digits.substr(0, 3) + ") " + digits.substr(3, 3) + "-" + digits.substr(6);
}

}  // namespace corvel
