#include "order_interface/n_vesta_frame.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>

#include "order_interface/tables/result_tables.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/sql_server.h"
#include "runtime/sys/command_line.h"
#include "suite/business/business_libraries.h"
#include "suite/business/corvel.h"
#include "suite/tenlor/api_log.h"
#include "suite/tenlor/configuration.h"
#include "suite/tenlor/data_set_settings.h"
#include "suite/tenlor/key_value_tables.h"
#include "suite/tenlor/result_list.h"
#include "suite/tenlor/tenlor_globals.h"
#include "suite/tenlor/utf8_text.h"
#include "suite/tenlor/utility.h"

namespace n_vesta {

namespace {

// The key the utility is given with the connection strings.
constexpr std::string_view ownerKey = "9E2B7A14-6C3D-4F85-A1B0-3D7E92C6F051";

std::atomic<bool> initDone{false};
std::atomic<bool> killDone{false};
std::mutex setUpLock;  // the CriticalSection of the set-up
bool firstCallDone = false;

// The host's command line, as the operating system gave it to the process.
rt::CommandLine hostCommandLine() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    words.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  if (!words.empty()) words.erase(words.begin());  // the program's own name
  return rt::CommandLine(std::move(words));
}

// Opens POSCONFIG for the thread's owner. Its open asks the server whether the table is there with
// its columns; a thread keeps it open from one call to the next on the same data set instead of
// asking again at every call. A table changed since then answers its reads with their error, as
// one changed during a call does. Another data set's call opens it afresh.
void openParameterTable() {
  thread_local std::string openFor;  // the owner POSCONFIG is open for
  if (POSCONFIG.isOpen() && openFor == rt::sqlOwner()) {
    rt::clearError();  // as its open would
    return;
  }
  if (POSCONFIG.isOpen()) POSCONFIG.close();
  POSCONFIG.open();
  openFor = POSCONFIG.isOpen() ? rt::sqlOwner() : std::string();
}

std::string singleResult(std::uint8_t success, std::string message) {
  ResultListClass list;
  list.addResult({success, std::move(message)});
  return list.getResultXmlString();
}

}  // namespace

void NVestaInit(ErrorClass* errors, INIClass* ini) {
  if (initDone.exchange(true)) return;
  business::initAll(errors, ini);
}

void NVestaKill() {
  if (killDone.exchange(true)) return;
  business::killAll();
}

void InitNVesta(std::string_view pluvPath, std::string_view user) {
  Util.SetPLUVPath(pluvPath);
  dataSetSettings().beginCall();
  assignText(OWNERSTR, Util.GetOwnerStr(user, ownerKey));
  assignText(ADOSTRING, Util.GetADOStr(user, ownerKey));
  rt::useSqlOwner(OWNERSTR.str());
  openParameterTable();
  assignText(GLO_NVESTA_USERNAME, user);
  LocalConfiguration.Init(user);
  {
    std::lock_guard hold(setUpLock);
    if (!firstCallDone) {
      corvel::INITPLUV(2000);
      firstCallDone = true;
    }
  }
  static const bool visibleHost = hostCommandLine().word(1) == "VISIBLE";  // the host's line never changes
  setApiLogVisible(visibleHost);
}

void UnInitNVesta() {
  dataSetSettings().endCall();
  setApiLogVisible(false);
}

bool Internal_FunctionAvailable(std::string_view, std::string_view user) { return rt::clip(user) != "**UNKNOWN**"; }

void clearFirstCallFlag() {
  std::lock_guard hold(setUpLock);
  firstCallDone = false;
}

std::string CreatePayload(std::string_view text) { return singleResult(1, std::string(text)); }

std::string CreatePayload(const XMLDocumentClass& document) { return ResultListClass::oneResultXmlString(1, document); }

TextBlock payloadBlock(XMLDocumentClass& document) { return ResultListClass::oneResultBlock(1, document); }

std::string GetErrorXML(std::string_view text) { return singleResult(0, std::string(rt::clip(text))); }

std::string GetFunctionNotAvailableXML() { return singleResult(0, "Function Not available To User."); }

std::string GetLastErrorXML() {
  std::string message = rt::fileError();
  if (message.empty()) message = rt::error();
  return GetErrorXML(message.empty() ? rt::errorText(rt::errFileSystem) : message);
}

std::string realText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", std::isfinite(value) ? value : 0.0);
  return text;
}

}  // namespace n_vesta
