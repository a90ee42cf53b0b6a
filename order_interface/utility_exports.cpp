// The utility exports: liveness, help, connection strings, the SQL login set-up, the mail
// questions, the EDI pass-throughs and the solver.
#include <algorithm>
#include <cmath>
#include <limits>

#include "order_interface/n_vesta_exports.h"
#include "order_interface/n_vesta_frame.h"
#include "order_interface/statements.h"
#include "order_interface/tables/result_tables.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/sql_server.h"
#include "suite/business/wexbra.h"
#include "suite/tenlor/configuration.h"
#include "suite/tenlor/result_list.h"
#include "suite/tenlor/tenlor_globals.h"
#include "suite/tenlor/utf8_text.h"
#include "suite/tenlor/utility.h"

namespace n_vesta {

namespace {

constexpr std::string_view setUpCode = "7B3E90C1A5D24F68B0E17C93A2F5D846";

// An EDI pass-through: the step, then "Process Ran" whatever it did, as a successful result (the
// step ran).
template <class Step>
std::string ediPassThrough(Text pluvPath, Text user, std::string_view name, Step&& step) {
  // The step's own outcome is not looked at: the result is added once it returns, so only an
  // exception leaving the step skips it. The name goes to withSetUp with the folder and the user.
  return withSetUp(pluvPath, user, name, [&] {
    step();
    ResultListClass list;
    list.addResult({1, "Process Ran"});
    return list.getResultXmlString();
  });
}

}  // namespace

// Answers without withSetUp, so it needs neither a data-set folder nor a user.
std::string PINGPLUV() { return "OK"; }

std::string GETHELPSTR() {
  return "GetCityList(String PLUVPath,String User)\r\n"
         "GetParameters(String PLUVPath,String User)\r\n"
         "GetTax(String PLUVPath,String InUser,Long InStore,String InCity,String InState,String InZip,Real InMat,Real "
         "InLabor,Real InMisc,Byte InHasLaborLines)\r\n"
         "TotalEstimate (String PLUVPath,String User, String Inv_Num)\r\n"
         "Feldamo(String PLUVPath,String User, String Inv_Num)\r\n";
}

std::string GETDBCONNECTSTR(Text pluvPath, Text text2, Text text3, std::uint8_t flag, Text text5) {
  // This export runs outside withSetUp, so the folder is set here, and it has to be set before the
  // string is built. GetCSharpOwnerStr takes the values in another order than this export does:
  // text5 comes first and text3 last.
  Util.SetPLUVPath(pluvPath);
  return wellFormedUtf8(Util.GetCSharpOwnerStr(text5, text2, flag, text3));  // the data set's INI is any bytes
}

void SETSERVER_DB(Text server, Text database) { setServerAndDatabase(server, database); }

std::uint8_t KLSETUP(Text code) {
  // Tested ahead of withSetUp, so a wrong code answers 0 with no set-up done and no login created.
  if (code != setUpCode) return 0;
  // The answer leaves the lambda through this captured variable; the text the lambda returns is
  // not used. Each early return below therefore answers 0.
  std::uint8_t answer = 0;
  withSetUp("", "", {}, [&] {
    ServerAndDatabase target = serverAndDatabase();
    // The owner form separates its parts by commas: a server or database holding one would name
    // another database (or user) for the probe.
    if (target.server.str().find(',') != std::string::npos || target.database.str().find(',') != std::string::npos) {
      return std::string();
    }
    // The login is created while the program's own connection is still in use; the probe can only
    // connect once the login exists.
    UtilityClass utility;
    if (!utility.CreateKelvoLogon(target.database.str())) return std::string();
    // The probe connects as the new login, each part of the connection its own keyword.
    std::string probeOwner =
        rt::SqlOwner{target.server.str(), target.database.str(), std::string(kelvoLogonName), kelvoLogonPassword()}
            .text();
    // Kept before the switch, because useSqlOwner replaces the owner that sqlOwner reports.
    std::string ownOwner = rt::sqlOwner();
    rt::useSqlOwner(probeOwner);
    rt::SqlQuery probe((std::string(statements::PayablesCount)));
    // The conditional binds last, so 1 needs both a read that succeeds and an error code of 0
    // after it.
    answer = probe.read(NVestaPrivate) && rt::errorCode() == 0 ? 1 : 0;
    // Once the answer is taken, later statements go back to the program's own login.
    rt::useSqlOwner(ownOwner);
    return std::string();
  });
  return answer;
}

std::string SENDSMTP() { return {}; }

std::string SMTPEMAILCONFIGURED() {
  auto mail = [](std::string_view key) { return LocalConfiguration.getINI("MINTA.INI", "", key, "MOLVEX OPTIONS"); };
  // With Outlook in use the answer is "false" whatever the SMTP keys hold, so they are not read.
  if (rt::textToLong(LocalConfiguration.getINI("MINTA.INI", "0", "EMAIL-UseOutlook", "MOLVEX OPTIONS")) != 0) {
    return "false";
  }
  // The login name and password count by their decrypted value, the server and address as stored.
  // One empty value is enough for "false": a server and an address without a login name do not
  // make mail configured.
  bool configured =
      !LocalConfiguration.DecryptEmailAuthen_Password(mail("EMAIL-LoginAuthenticationPassword")).empty() &&
      !LocalConfiguration.DecryptEmailAuthen_User(mail("EMAIL-LoginAuthenticationName")).empty() &&
      !mail("EMAIL-SMTPServer").empty() && !mail("EMAIL-YourEMailAddress").empty();
  return configured ? "true" : "false";
}

std::string EC_DIS_TIMEEVENTCODE(Text pluvPath, Text user) {
  return ediPassThrough(pluvPath, user, "Dis_TimeEventCode", [] { wexbra::DIS_TIMEEVENTCODE(); });
}

std::string EC_PROCESSDOCS(Text pluvPath, Text user) {
  return ediPassThrough(pluvPath, user, "ProcessDocs", [] { wexbra::PROCESSDOCS(3); });
}

std::string EC_PROCESSINBOUND850(Text pluvPath, Text user) {
  return ediPassThrough(pluvPath, user, "ProcessInbound850", [] { wexbra::PROCESSINBOUND850(); });
}

// Converts toward zero and holds the result within 32 bits: 2.9 gives 2, -2.9 gives -2 and 3e9
// gives 2147483647. NaN is taken out first because clamp would let it through, and casting it to
// an integer is undefined.
std::int32_t realToLong(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  // A double holds both limits exactly, so after the clamp the cast cannot overflow.
  return static_cast<std::int32_t>(std::trunc(std::clamp(value, lowest, highest)));
}

std::int32_t GETPOLYANSWER(Text pluvPath, Text user, Text text, std::int32_t a, std::int32_t b, std::int32_t c) {
  // Stays 0 when the step does not get as far as the assignment.
  double answer = 0;
  withSetUp(pluvPath, user, {}, [&] {
    answer = Util.SolveQuadratic_PLUV(text, a, b, c);
    return std::string();
  });
  return realToLong(answer);
}

}  // namespace n_vesta
