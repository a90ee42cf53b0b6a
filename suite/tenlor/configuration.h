// `ConfigurationClass`: the settings of the thread's data set.
//
// The data-set folder (PLUVPath) holds "PLUV.INI" (section [Database]: Server, Database, User,
// Password; section [Company]: Name, CustomerNumber, Country, Address1, Address2, CityStateZip,
// Phone) and the INI files of the parameter sources "MINTA", "MOLVEX" and "cmm" ("MINTA.INI",
// "MOLVEX.INI", "cmm.INI", found without regard to case). The sources "RSysConfig" and
// "PosConfig" (also "POSCONFIG") are the SQL key-value tables of key_value_tables.h; numbered
// configuration values are the table `ConfigInfo`.
//
// Init also sets the order-entry switches of tenlor_globals.h from "MINTA.INI" [Global
// Parameters]: "Allow Zero Inventory", "Display On Order Inventory" (default 1), "Square Feet
// Calculation", "Use ProSource", "FloorCo", "FloorClub" and "Referral Group".
//
// Every read answers the default when the file, table, section or key is missing. The INI files
// are read through the thread's data-set settings (data_set_settings.h). A table that is there but
// cannot be read (no right to it, the connection lost) answers the default too, and readFailure()
// keeps the error of the first such read, so that a caller never takes a failure for a default.
#pragma once

#include <string>
#include <string_view>

#include "runtime/data/table.h"
#include "suite/tenlor/key_value_tables.h"

class ConfigurationClass {
 public:
  // The caller's settings for this call: the roll unit of the data set.
  void Init(std::string_view user);

  std::string getINI(std::string_view file, std::string_view defaultValue, std::string_view key,
                     std::string_view section) const;
  std::string getPrivateParameter(std::string_view defaultValue, std::string_view key, std::string_view section,
                                  std::string_view source) const;
  std::string getConfigInfo(int number, std::string_view defaultValue = "0") const;
  std::string getCompanyName(std::string_view key) const;
  std::string getCustomerNumber(std::string_view key) const;
  std::string getCountryName() const;
  std::string getUseProSource(int kind) const;
  std::string getUsePaperless() const;

  // The stored mail login name and password, decrypted (mail_secret.h); empty when they do not
  // decrypt.
  std::string DecryptEmailAuthen_User(std::string_view stored) const;
  std::string DecryptEmailAuthen_Password(std::string_view stored) const;
  // A card field of the recurring receivables, sealed under `key` (sealed_text.h, recurArInfo);
  // empty when it does not decrypt.
  std::string DecryptRecurAR(std::string_view stored, std::string_view key) const;

  // The error (errors.h text, or the server's message) of the first table read of this object
  // that failed other than by a missing table or key; empty when none did.
  const std::string& readFailure() const { return readFailure_; }

 private:
  std::string keyValue(rt::Table& table, KeyValueRecord& record, const rt::KeyDecl& key, std::string_view name,
                       std::string_view defaultValue) const;
  void noteFailure() const;

  mutable std::string readFailure_;
};

// `$LocalConfiguration`: the configuration object the set-up initialises on every call.
inline thread_local ConfigurationClass LocalConfiguration;
