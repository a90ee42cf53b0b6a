/*
 * Answers look-ups of settings from three places: the INI files of the data-set folder, two SQL
 * key-value tables, and the table of numbered values. A look-up starts from the caller's default
 * and replaces it only when the read succeeds. Table reads also pass through noteFailure, which
 * lets a caller tell a default from a failed read; readFailure_ is mutable because these methods
 * are const. Init copies a group of INI settings into the thread's globals, so a later change of
 * the INI file reaches those globals only with the next Init.
 */
#include "suite/tenlor/configuration.h"

#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "suite/tenlor/data_set_settings.h"
#include "suite/tenlor/key_value_tables.h"
#include "suite/tenlor/mail_secret.h"
#include "suite/tenlor/sealed_text.h"
#include "suite/tenlor/tenlor_globals.h"
#include "suite/tenlor/utf8_text.h"

// A value of an SQL key-value table, or the default; the table stays as the caller left it.
std::string ConfigurationClass::keyValue(rt::Table& table, KeyValueRecord& record, const rt::KeyDecl& key,
                                         std::string_view name, std::string_view defaultValue) const {
  // Remembers whether the table was opened here, so that only then is it closed below. A table the
  // caller has open stays open, but its record now holds this ConfigKey.
  bool opened = !table.isOpen();
  if (opened) table.open();
  std::string value(defaultValue);
  if (table.isOpen()) {
    record.ConfigKey = name;
    table.get(key);
    if (rt::errorCode() == 0) value = std::string(record.ConfigValue);
  }
  // Must come before the close, so that the error looked at is that of the open or the get.
  noteFailure();
  if (opened) table.close();
  return value;
}

// Keeps the thread's error of the read just done unless it is a missing table (2) or key (35).
void ConfigurationClass::noteFailure() const {
  int code = rt::errorCode();
  // The first error wins: while readFailure_ holds text, later errors are dropped.
  if (code == 0 || code == rt::errFileNotFound || code == rt::errRecordNotFound || !readFailure_.empty()) return;
  readFailure_ = rt::fileError().empty() ? rt::error() : rt::fileError();
}

void ConfigurationClass::Init(std::string_view) {
  assignText(GLO_RollUnit, getINI("minta.ini", "SY", "Roll Unit", "Global Parameters"));
  // A switch is on when its text converts to a number other than 0, so "1" is on and "0" is off.
  auto on = [&](std::string_view key, std::string_view defaultValue) {
    return rt::textToLong(getINI("minta.ini", defaultValue, key, "Global Parameters")) != 0;
  };
  GLO_ALLOWZEROINV = on("Allow Zero Inventory", "0");
  // The one switch here that is on when the key is missing.
  GLO_DISPLAYONORDER = on("Display On Order Inventory", "1");
  GLO_SQFTCALC = on("Square Feet Calculation", "0");
  GLO_USEPROSOURCE = rt::textToLong(getUseProSource(1)) != 0;
  FLOORCO = on("FloorCo", "0");
  FLOORCLUB = on("FloorClub", "0");
  PLUVREFERRALGROUP = on("Referral Group", "0");
}

std::string ConfigurationClass::getINI(std::string_view file, std::string_view defaultValue, std::string_view key,
                                       std::string_view section) const {
  return dataSetSettings().get(file, section, key, defaultValue);
}

std::string ConfigurationClass::getPrivateParameter(std::string_view defaultValue, std::string_view key,
                                                    std::string_view section, std::string_view source) const {
  // The source name is compared in upper case, so "RSysConfig" finds its table in any spelling.
  // The two table sources ignore `section`; another source names an INI file, as "cmm" gives
  // "cmm.INI".
  if (rt::equalText(rt::upper(source), "RSYSCONFIG")) return keyValue(RSysConfig, RSC, RSC_KKey, key, defaultValue);
  if (rt::equalText(rt::upper(source), "POSCONFIG")) return keyValue(POSCONFIG, POS, POS_KKey, key, defaultValue);
  return getINI(std::string(source) + ".INI", defaultValue, key, section);
}

std::string ConfigurationClass::getConfigInfo(int number, std::string_view defaultValue) const {
  ConfigInfo.open();
  std::string value(defaultValue);
  if (ConfigInfo.isOpen()) {
    CFI.InfoNumber = number;
    ConfigInfo.get(CFI_KNumber);
    if (rt::errorCode() == 0) value = std::string(CFI.InfoValue);
  }
  noteFailure();
  // Unlike keyValue, this closes the table even when the caller had it open before the call.
  if (ConfigInfo.isOpen()) ConfigInfo.close();
  return value;
}

std::string ConfigurationClass::getCompanyName(std::string_view) const {
  return getINI("PLUV.INI", "", "Name", "Company");
}

std::string ConfigurationClass::getCustomerNumber(std::string_view) const {
  return getINI("PLUV.INI", "0", "CustomerNumber", "Company");
}

std::string ConfigurationClass::getCountryName() const { return getINI("PLUV.INI", "", "Country", "Company"); }

std::string ConfigurationClass::getUseProSource(int) const {
  return getINI("minta.ini", "0", "Use ProSource", "Global Parameters");
}

std::string ConfigurationClass::getUsePaperless() const {
  return getINI("minta.ini", "0", "Use Paperless", "Global Parameters");
}

std::string ConfigurationClass::DecryptRecurAR(std::string_view stored, std::string_view key) const {
  return unsealText(stored, key, recurArInfo);
}

std::string ConfigurationClass::DecryptEmailAuthen_User(std::string_view stored) const {
  return decryptMailSecret(stored);
}

std::string ConfigurationClass::DecryptEmailAuthen_Password(std::string_view stored) const {
  return decryptMailSecret(stored);
}
