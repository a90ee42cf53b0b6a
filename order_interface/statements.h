// Every SQL statement of the order interface library, written once for PostgreSQL. Values are
// bound as $1, $2 ...; no text, number or name from a host ever becomes part of a statement.
// Unquoted names are folded to lower case by the server, as the tables are created; `user` is a
// reserved word and so quoted.
#pragma once

#include <string_view>

namespace statements {

// GETPARAMETERS: the user's data-set name; $1 the user name.
inline constexpr std::string_view GetPLUVName = "SELECT PLUVName FROM dbo.UserList WHERE \"user\" = $1";
// GETPARAMETERS: the full name of a job type; $1 the job type.
inline constexpr std::string_view CustomerTypeFullName = "SELECT JobTypeFullName FROM dbo.JobType WHERE JobType = $1";
// GETPARAMETERS: the active stores, into the store-list result table.
inline constexpr std::string_view ActiveStores =
    "SELECT Store,'',StoreName,0,0,Address1,Address2,City,State,Zip,County,Telephone,Fax,TaxMethod "
    "FROM dbo.Store WHERE InActive = 0 ORDER BY Store";
// GETPARAMETERS: a store's price-level labels; $1 the store number.
inline constexpr std::string_view StorePriceLabels =
    "SELECT PriceLabel1,PriceLabel2,PriceLabel3,PriceLabel4,PriceLabel5,PriceLabel6,PriceLabel7,PriceLabel8,"
    "PriceLabel9,PriceLabel10,PriceLabel11,PriceLabel12,PriceLabelSRP FROM dbo.PriceLabels WHERE Store = $1";
// GETCITYLIST: the job cities in the order of their names.
inline constexpr std::string_view CityList =
    "SELECT Job_City,Job_State,Job_County,ZipCode FROM dbo.County ORDER BY Job_City";
// KLSETUP: the probe read of the suite's login.
inline constexpr std::string_view PayablesCount = "SELECT count(*) FROM dbo.ActsPay";

}  // namespace statements
