// The name, telephone and city exports: small documents wrapped by CreatePayload, no user check.
// A city list that cannot be read is GetErrorXML with the error, never an empty list.
#include "order_interface/n_vesta_exports.h"
#include "order_interface/n_vesta_frame.h"
#include "order_interface/statements.h"
#include "order_interface/tables/result_tables.h"
#include "runtime/data/sql_server.h"
#include "suite/business/corvel.h"
#include "suite/tenlor/customer_name.h"
#include "suite/tenlor/record_to_xml.h"
#include "suite/tenlor/xml_document.h"

namespace n_vesta {

std::string FORMATCUSTOMERNAME(Text pluvPath, Text user, Text firstName, Text lastName) {
  return withSetUp(pluvPath, user, {}, [&] {
    CustomerNameClass name;
    name.SetFirstName(firstName);
    name.SetLastName(lastName);
    XMLDocumentClass document(XMLDocumentClass::Written::asMessage);
    document.createDoc("String");
    document.addData(name.GetCustomerName(), "CustomerName");
    return CreatePayload(document);
  });
}

std::string UNFORMATCUSTOMERNAME(Text pluvPath, Text user, Text customerName) {
  return withSetUp(pluvPath, user, {}, [&] {
    CustomerNameClass name;
    name.SetCustomerName(customerName);
    XMLDocumentClass document(XMLDocumentClass::Written::asMessage);
    document.createDoc("String");
    document.addData(name.GetFirstName(), "FirstName");
    document.addData(name.GetLastName(), "LastName");
    return CreatePayload(document);
  });
}

std::string FORMATTELEPHONE(Text pluvPath, Text user, Text telephone) {
  return withSetUp(pluvPath, user, {}, [&] {
    XMLDocumentClass document(XMLDocumentClass::Written::asMessage);
    document.createDoc("String");
    document.addData(corvel::FORMATTELE(telephone), "Telephone");
    return CreatePayload(document);
  });
}

// The list is written once, into the block the C interface hands to its host.
TextBlock GETCITYLIST(Text pluvPath, Text user) {
  return withSetUp(pluvPath, user, {}, [&] {
    XMLDocumentClass document(XMLDocumentClass::Written::asMessage);
    document.createDoc("Cities");
    rt::SqlQuery cities((std::string(statements::CityList)));
    RecordToXMLClass toXml;
    while (cities.next()) toXml.addRowData(document, cities, CityResult, "CityInfo");
    if (cities.failed()) return TextBlock(GetLastErrorXML());
    return payloadBlock(document);
  });
}

}  // namespace n_vesta
