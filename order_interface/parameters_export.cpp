// GETPARAMETERS: the settings an order-entry front end needs, in one document. A parameter or
// value the data set does not hold answers its default; a data-set folder that is not there, or a
// statement or table read that fails, answers GetErrorXML with the error instead.
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

#include "order_interface/n_vesta_exports.h"
#include "order_interface/n_vesta_frame.h"
#include "order_interface/statements.h"
#include "order_interface/tables/result_tables.h"
#include "runtime/base/text.h"
#include "runtime/data/sql_server.h"
#include "runtime/sys/windows_path.h"
#include "suite/business/corvel.h"
#include "suite/tenlor/api_log.h"
#include "suite/tenlor/configuration.h"
#include "suite/tenlor/data_set_settings.h"
#include "suite/tenlor/record_to_xml.h"
#include "suite/tenlor/tenlor_globals.h"
#include "suite/tenlor/utf8_text.h"
#include "suite/tenlor/xml_document.h"

namespace n_vesta {

namespace {

// Each key is handed to one configuration call in GETPARAMETERS: this one to getCompanyName, the
// next to getCustomerNumber.
constexpr std::string_view companyNameKey = "F08A3C52-9D17-4B6E-B2F4-5E81C7A09D33";
constexpr std::string_view customerNumberKey = "2D7C61E9-A438-4C05-9F1B-C6E3B8A7042F";

std::string hostName() {
  // The buffer is zeroed and gethostname is told it is one byte shorter, so the last byte stays 0
  // and the text ends even when a long name is cut. On failure the HostName element is simply
  // empty.
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

// Passing the text through a number means the element holds a plain decimal integer, whatever form
// the stored text has.
std::string numberText(std::string_view text) { return std::to_string(rt::textToLong(text)); }

// Store numbers of a store text: groups of 8 characters, the first 7 a store number, up to the
// first group whose number is 0; with levels, the 8th character is the store's level.
std::map<std::int32_t, std::uint8_t> parseStores(std::string_view text) {
  std::map<std::int32_t, std::uint8_t> stores;
  // For example "0000001200000030" gives store 1 with level 2 and store 3 with level 0. A store
  // that occurs twice keeps the level of its last group.
  for (std::size_t at = 0; at < text.size(); at += 8) {
    std::int32_t store = rt::textToLong(text.substr(at, 7));
    if (store == 0) break;
    // A last group cut short has no 8th character and counts as level 0, as does a level that is
    // not a digit. The bounds test also keeps the index inside the text.
    char level = at + 7 < text.size() ? text[at + 7] : '0';
    stores[store] = static_cast<std::uint8_t>(level >= '0' && level <= '9' ? level - '0' : 0);
  }
  return stores;
}

// The 12 characters of PriceArray: "1" where a level is visible, "0" elsewhere.
std::string priceVisibility(std::string_view priceArray) {
  // The result is 12 characters long whatever the input, so the label loop may index it without a
  // check. "101" gives "101000000000", and an empty PriceArray hides every level.
  std::string visible(12, '0');
  for (std::size_t i = 0; i < 12 && i < priceArray.size(); ++i) visible[i] = priceArray[i] == '1' ? '1' : '0';
  return visible;
}

}  // namespace

// Builds the whole document inside withSetUp. A failing step returns its error text from the
// lambda, which drops the half-built document, open sections included. The lambda's return type is
// deduced, so each return in it must be a std::string.
std::string GETPARAMETERS(Text pluvPath, Text user) {
  // This has to come before withSetUp: the set-up tests the flag, so clearing it inside the lambda
  // would be too late for INITPLUV to run again in this call.
  clearFirstCallFlag();
  std::string reply = withSetUp(pluvPath, user, {}, [&] {
    // One object serves all the configuration reads below, so that its readFailure can be asked
    // once, after the last of them.
    ConfigurationClass config;
    APILogClass log;
    log.addLogEntry("Start GetParameters");
    // The defaults stand for parameters a data set does not give; a path that names no data set
    // has no parameters to answer.
    if (!rt::resolveExisting(dataSetFile(""))) return GetErrorXML("The data-set folder is not found.");
    // The arguments are default, key, section, source. All are texts, so a swapped pair still
    // compiles and reads another parameter. A failed read is not noticed here but at the
    // readFailure check near the end.
    auto pp = [&](std::string_view defaultValue, std::string_view key, std::string_view section,
                  std::string_view source) { return config.getPrivateParameter(defaultValue, key, section, source); };
    // The same order of arguments, without a source: these values come from minta.ini.
    auto ini = [&](std::string_view defaultValue, std::string_view key, std::string_view section) {
      return config.getINI("minta.ini", defaultValue, key, section);
    };
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    auto isOne = [](std::string_view text) { return rt::textToLong(text) == 1; };

    XMLDocumentClass document(XMLDocumentClass::Written::asMessage);
    document.createDoc("Parameters");
    document.addData(GLO_RollUnit.str(), "RollUnit");
    document.addData(corvel::GETSERVICEPC(), "ServiceProductCodeStart");
    rt::SqlQuery pluvName((std::string(statements::GetPLUVName)));
    // The user name is bound without its trailing blanks, as Internal_FunctionAvailable also
    // compares it.
    pluvName.add(std::string(rt::clip(user)));
    document.addData(pluvName.scalar(), "PLUVName");
    // failed() can only be asked after scalar() has run the query. The element already added does
    // no harm, because the error reply replaces the document.
    if (pluvName.failed()) return GetLastErrorXML();
    document.addData(config.getCompanyName(companyNameKey), "ComapnyFullName");
    document.addData(corvel::GETCOMPINFO("ADDR1", 0), "CompanyInfoLine1");
    document.addData(corvel::GETCOMPINFO("ADDR2", 0), "CompanyInfoLine2");
    document.addData(corvel::GETCOMPINFO("CITYSTATEZIP", 0), "CompanyInfoLine3");
    document.addData(corvel::GETCOMPINFO("PHONE", 0), "CompanyInfoLine4");
    log.addLogEntry("GetParameters 1");
    // Setting 91 may be stored as a number or as a letter: 1, "Y" and "y" all turn the flag on,
    // anything else gives "0".
    std::string storeSpecific = config.getConfigInfo(91);
    document.addData(flag(isOne(storeSpecific) || rt::upper(rt::clip(storeSpecific)) == "Y"), "StoreSpecificProducts");
    document.addData(config.getCountryName(), "Country");
    // Kept in a variable because three elements depend on it: UseReferrals, UseProSource, which
    // gets the text as stored, and ReqCustomerInFile_Order further down.
    std::string useProSource = config.getUseProSource(1);
    document.addData(flag(isOne(useProSource) || isOne(pp("0", "Workstation", "Buying Group", "MINTA"))),
                     "UseReferrals");
    document.addData(useProSource, "UseProSource");
    document.addData(flag(isOne(pp("0", "29.28", "RSysConfig", "RSysConfig"))), "UseEnglishDate");
    log.addLogEntry("GetParameters 2");
    document.addData(pp("Job Number", "5", "RSysConfig", "RSysConfig"), "JobNumberPrompt");
    document.addData(pp("0", "DefLocID", "Private", "cmm"), "DefLocID");
    document.addData(ini("0", "Show Costs", "Order Entry"), "ShowCost");
    document.addData(pp("0", "19.17", "RSysConfig", "RSysConfig"), "StdOverMarg");
    document.addData(ini("0", "Require Zip Code", "Order Entry"), "RequireZipCode");
    document.addData(corvel::BUYGROUPPROMPT("Member"), "MainLabel");
    document.addData(corvel::BUYGROUPPROMPT("Client"), "ClientLabel");
    document.addData(pp("0", "Require Est Del Date", "Order Entry", "MINTA"), "RequireEstDelDate");
    document.addData(pp("0", "18.7", "RSysConfig", "RSysConfig"), "UseStoreNameOnPrintouts");
    document.addData(pp("0", "Receipt Sequence by Store", "Order Entry", "MINTA"), "ReceiptsFromDeafultStoreOnly");
    document.addData(pp("0", "10", "PosConfig", "PosConfig"), "UsePriceLevel");
    document.addData(pp("0", "Auto-Resolve Sell Qty", "Order Entry", "MINTA"), "AutoResolveSell_BuyQty");
    document.addData(pp("1", "Display On Order Inventory", "Global Parameters", "MINTA"), "Display_On_Order_Inventory");
    document.addData(pp("0", "215", "PosConfig", "PosConfig"), "MINTAGSTIncluded");
    document.addData(pp("0", "Molvex GSTIncl", "MOLVEX OPTIONS", "MINTA"), "MVGSTIncluded");
    // A fixed value; no parameter of the data set changes it.
    document.addData("2", "SampleDaysOut");
    document.addData(pp("0", "76", "PosConfig", "PosConfig"), "RequireTaxID");
    document.addData(pp("0", "Require Ship-To City from City List", "Order Entry", "MINTA"),
                     "RequireShipToCityfromCityList");
    document.addData(pp("0", "Telephone 1 Required", "Order Entry", "MINTA"), "Telephone1Required");
    document.addData(pp("0", "211", "PosConfig", "PosConfig"), "AdSourceRequired");
    document.addData(pp("0", "212", "PosConfig", "PosConfig"), "ContractTypeRequired");
    document.addData(pp("0", "209", "PosConfig", "PosConfig"), "ContractTypePrompt");
    document.addData(pp("0", "213", "PosConfig", "PosConfig"), "OrderTypeRequired");
    document.addData(pp("0", "207", "PosConfig", "PosConfig"), "OrderTypePrompt");
    document.addData(pp("0", "208", "PosConfig", "PosConfig"), "ServiceTypePrompt");
    document.addData(pp("0", "218", "PosConfig", "PosConfig"), "EMailRequired");
    document.addData(pp("0", "Require Measure Date", "Order Entry", "MINTA"), "RequireMeasureDate");
    document.addData(pp("0", "37", "PosConfig", "PosConfig"), "MeasureDatePrompt");

    // The section pairs the default customer type's code with its full name, which the query looks
    // up by that code.
    std::string customerType = config.getConfigInfo(9);
    document.openSection("CustomerTypeInfo");
    document.addData(customerType, "DefaultCustomerType");
    rt::SqlQuery typeName((std::string(statements::CustomerTypeFullName)));
    typeName.add(customerType);
    document.addData(typeName.scalar(), "CustomerTypeFullName");
    if (typeName.failed()) return GetLastErrorXML();
    document.closeSection();
    log.addLogEntry("GetParameters 3");

    document.addData(hostName(), "HostName");
    document.addData(config.getConfigInfo(25), "Allow_UnReferenced_Lines");
    document.addData(numberText(config.getCustomerNumber(customerNumberKey)), "Customer_Number");
    // The test here is "not 0", while UseReferrals asks for exactly 1. With a useProSource of 2
    // this element is "1", but UseReferrals is "1" only if the Buying Group parameter is 1. The
    // parameter is read only when useProSource is 0.
    document.addData(
        rt::textToLong(useProSource) != 0 ? "1" : pp("0", "Customers from file only", "Order Entry", "MINTA"),
        "ReqCustomerInFile_Order");
    document.addData(pp("0", "CustOnlyClaims", "Order Entry", "MINTA"), "ReqCustomerInFile_Claim");
    document.addData(pp("0", "CustOnlyQuotes", "Order Entry", "MINTA"), "ReqCustomerInFile_Quote");
    document.addData(pp("Neither", "Item Price Display", "Global Parameters", "MINTA"), "DisplayVendorInOE");
    // The same parameter as AutoResolveSell_BuyQty above, answered under a second name. Key and
    // default must stay alike in both places, or the two elements could disagree.
    document.addData(pp("0", "Auto-Resolve Sell Qty", "Order Entry", "MINTA"), "AutoResolveSellQty");
    document.addData(pp("0", "Show GP Button", "Order Entry", "MINTA"), "ShowGPButton");
    document.addData(pp("0", "109", "PosConfig", "PosConfig"), "CopyServiceNotes");
    document.addData(pp("0", "45", "PosConfig", "PosConfig"), "DefaultProductStatus");
    document.addData(pp("0", "108", "PosConfig", "PosConfig"), "ColorCrossOver");
    document.addData(pp("0", "Edit Cost", "Order Entry", "MINTA"), "EditCost");
    document.addData(pp("1", "Create Web Orders", "Order Entry", "MINTA"), "CreateWebOrders");
    document.addData(pp("1", "Set New Line Price", "Order Entry", "MINTA"), "SetNewLinePrice");
    document.addData(pp("0", "29.11", "RSysConfig", "RSysConfig"), "OverAssign");
    document.addData(pp("0", "27", "PosConfig", "PosConfig"), "AllowAssignmentOnOrder");
    document.addData(pp("0", "ModelLabel", "JECtrl", "MOLVEX"), "ModelPrompt");
    // Repeats the CustOnlyClaims parameter already given as ReqCustomerInFile_Claim; the two must
    // change together.
    document.addData(pp("0", "CustOnlyClaims", "Order Entry", "MINTA"), "RequireCustomerClaims");
    document.addData(config.getUsePaperless(), "UsePaperless");
    document.addData(pp("0", "RequireAreaInAreaFile", "JECtrl", "MOLVEX"), "RequireAreaInAreaFile");
    document.addData(pp("0", "77", "PosConfig", "POSCONFIG"), "RestrictWorkOrderArea");
    document.addData(pp("0", "38", "PosConfig", "POSCONFIG"), "EstDelDatePrompt");
    document.addData(pp("1", "Item Quantity", "Order Entry", "MINTA"), "NewOrderLine");
    document.addData(pp("0", "SELECT STORE SPECIFIC PRODUCT", "ORDER ENTRY", "MINTA"), "SelectStoreSpecProduct");
    log.addLogEntry("GetParameters 4");

    std::string orderStoreText = corvel::GETORDERSTORES(0);
    std::string inventoryStoreText = corvel::GETINVENTORYSTORES(0);
    // The default is empty, so a data set without a PriceArray shows all 12 levels as not visible.
    std::string visible = priceVisibility(pp("", "PriceArray", "Global Parameters", "MINTA"));
    // The clamp comes before the narrowing to one byte: 300 becomes 255 and -1 becomes 0, where
    // the bare cast would turn 300 into 44.
    auto defaultLevel =
        static_cast<std::uint8_t>(std::clamp(rt::textToLong(ini("1", "Default Price", "Global Parameters")), 0, 255));
    std::int32_t defaultStore = rt::textToLong(corvel::GETDEFAULTSTORE());
    log.addLogEntry("GetParameters 4");
    // Both texts are parsed once, before the store loop, which then looks up each store by number.
    std::map<std::int32_t, std::uint8_t> orderStores = parseStores(orderStoreText);
    log.addLogEntry("GetParameters 5");
    std::map<std::int32_t, std::uint8_t> inventoryStores = parseStores(inventoryStoreText);
    log.addLogEntry("GetParameters 6");

    rt::SqlQuery stores((std::string(statements::ActiveStores)));
    // Run explicitly before StoreList is opened, so that a statement that fails answers its error
    // and not an empty list of stores.
    if (!stores.execute()) return GetLastErrorXML();
    document.openSection("StoreList");
    document.addAttribute("DefaultStore", std::to_string(defaultStore));
    // One query object serves every store; it is reset and given a new store number in each round.
    rt::SqlQuery labels((std::string(statements::StorePriceLabels)));
    while (stores.read(StoreList)) {
      // The next lines complete the STL record that the read has just filled. They must come
      // before addRecordDataNoCloseSection, which writes the record into the document.
      assignText(STL.STOREDISPLAY, corvel::GETSTORE(std::to_string(STL.STORE)));
      if (orderStores.count(STL.STORE) != 0) STL.USEDBYUSEROE = 1;
      auto inventory = inventoryStores.find(STL.STORE);
      // This is the level, not a yes or no: a store missing from the user's inventory stores and
      // one listed with level 0 both give 0. For the order stores only being listed counts, and
      // their level is ignored.
      STL.USEDBYUSERINV = inventory == inventoryStores.end() ? 0 : inventory->second;
      // StoreInfo is left open on purpose, so that PriceLabels is nested inside it; the matching
      // closeSection is at the end of the loop.
      RecordToXMLClass().addRecordDataNoCloseSection(document, StoreList, "StoreInfo");
      labels.reset();
      labels.add(std::int64_t{STL.STORE});
      // Cleared for each store, so that labels read for the previous store are not carried over to
      // one that has none.
      PRL.clear();
      bool found = labels.read(PriceLabel);
      // A store without a row of its own takes the labels of store 0. A failed read does not fall
      // back; the check after this block answers the error of either read.
      if (!found && !labels.failed()) {
        labels.reset();
        labels.add(std::int64_t{0});
        labels.read(PriceLabel);
      }
      if (labels.failed()) return GetLastErrorXML();
      document.openSection("PriceLabels");
      document.addAttribute("DefaultLevel", std::to_string(defaultLevel));
      // The labels are reached by position: the first 12 fields of the layout must be the price
      // labels, in order and held as zero-terminated text. A field inserted before them would
      // shift every label.
      const auto& fields = PriceLabelRecordLayout.fields;
      for (std::size_t n = 0; n < 12; ++n) {
        const char* label = reinterpret_cast<const char*>(PriceLabel.record()) + fields[n].offset;
        document.openSection("Price" + std::to_string(n + 1));
        // Index n belongs to price n + 1: with a PriceArray of "101", Price1 and Price3 are
        // visible. A hidden level is still written with its label, only marked "0".
        document.addAttribute("Visible", std::string(1, visible[n]));
        document.setText(label);
        document.closeSection();
      }
      document.closeSection();  // PriceLabels
      document.closeSection();  // StoreInfo
    }
    document.closeSection();  // StoreList
    // Has to follow the last configuration read. It keeps defaults that merely stand in for failed
    // reads from going out as the data set's settings.
    if (!config.readFailure().empty()) return GetErrorXML(config.readFailure());
    log.addLogEntry("GetParameters 7");
    std::string payload = CreatePayload(document);
    log.addLogEntry("GetParameters 8");
    return payload;
  });
  // Written through a new log object once the tear-down has run, and for error replies as well as
  // for a full document.
  APILogClass().addLogEntry("End GetParameters");
  return reply;
}

}  // namespace n_vesta
