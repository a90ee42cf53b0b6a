// The exports of the order interface library as C++ functions, in the order of their families:
// document imports and API locks, the parameters document, names, telephone numbers and cities,
// and the utility exports. Texts are UTF-8; each answers as its family's header says. The C
// interface of the shared library (programs/n_vesta) wraps them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace n_vesta {

using Text = std::string_view;

// Document imports: the import class's reply, or GetFunctionNotAvailableXML for a refused user.
std::string ADDORDERHEADER(Text pluvPath, Text user, Text data, Text option);
std::string ADDORDERLINES(Text pluvPath, Text user, Text data);
std::string ADDORDERWOLINES(Text pluvPath, Text user, Text data);
std::string ADDQUOTEHEADER(Text pluvPath, Text user, Text data);
std::string ADDQUOTELINES(Text pluvPath, Text user, Text data);
std::string ADDQUOTEWOLINES(Text pluvPath, Text user, Text data);
std::string ADDCLAIMHEADER(Text pluvPath, Text user, Text data, Text option);
std::string ADDCLAIMLINES(Text pluvPath, Text user, Text data);
std::string ADDCLAIMWOLINES(Text pluvPath, Text user, Text data);
std::string ADDESTIMATEHEADER(Text pluvPath, Text user, Text data);
std::string ADDESTIMATELINES(Text pluvPath, Text user, Text data);
std::string ADDPAYABLES(Text pluvPath, Text user, Text data);
std::string ORDER_GETAPILOCK(Text pluvPath, Text user, Text document);
std::string ORDER_RELEASEAPILOCK(Text pluvPath, Text user, Text text3, Text text4);
std::string QUOTE_GETAPILOCK(Text pluvPath, Text user, Text document);
std::string QUOTE_RELEASEAPILOCK(Text pluvPath, Text user, Text text3, Text text4);
std::string ESTIMATE_GETAPILOCK(Text pluvPath, Text user, Text document, std::uint8_t flag);
std::string ESTIMATE_RELEASEAPILOCK(Text pluvPath, Text user, Text text3, std::uint8_t flag, Text text5);
std::string CREATESALESLEAD(Text pluvPath, Text user, std::int32_t a, std::int32_t b, Text c, double d, std::uint8_t e,
                            std::int32_t f);
std::string IMPORTSALESLEAD(Text pluvPath, Text user, Text data);

// The parameters document, wrapped by CreatePayload.
std::string GETPARAMETERS(Text pluvPath, Text user);

// Names, telephone numbers and cities, each document wrapped by CreatePayload.
std::string FORMATCUSTOMERNAME(Text pluvPath, Text user, Text firstName, Text lastName);
std::string UNFORMATCUSTOMERNAME(Text pluvPath, Text user, Text customerName);
std::string FORMATTELEPHONE(Text pluvPath, Text user, Text telephone);
std::string GETCITYLIST(Text pluvPath, Text user);

// Utility exports.
std::string PINGPLUV();
std::string GETHELPSTR();
std::string GETDBCONNECTSTR(Text pluvPath, Text text2, Text text3, std::uint8_t flag, Text text5);
void SETSERVER_DB(Text server, Text database);
std::uint8_t KLSETUP(Text code);
std::string SENDSMTP();
std::string SMTPEMAILCONFIGURED();
std::string EC_DIS_TIMEEVENTCODE(Text pluvPath, Text user);
std::string EC_PROCESSDOCS(Text pluvPath, Text user);
std::string EC_PROCESSINBOUND850(Text pluvPath, Text user);
std::int32_t GETPOLYANSWER(Text pluvPath, Text user, Text text, std::int32_t a, std::int32_t b, std::int32_t c);

// A REAL as a LONG: NaN gives 0, other values are held at the LONG range and truncated.
std::int32_t realToLong(double value);

}  // namespace n_vesta
