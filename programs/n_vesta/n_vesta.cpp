// The C interface of libn_vesta.so: every export converts its arguments (utf8Argument), calls the
// order interface library and hands its text back malloc'ed. Nothing escapes to the host: any
// failure inside becomes a result with success 0 (GetErrorXML), or 0 for a number.
#include "programs/n_vesta/n_vesta.h"

#include <cstdlib>
#include <exception>

#include "order_interface/n_vesta_exports.h"
#include "order_interface/n_vesta_frame.h"
#include "programs/n_vesta/c_text.h"

namespace {

using n_vesta::utf8Argument;

// The answer as the host receives it: a copy of a text; the block itself of a TextBlock.
char* handOver(std::string_view text) { return n_vesta::mallocText(text); }
// An export that answers a TextBlock lands here by overload. Its block goes out without a second
// copy and is no longer owned by the TextBlock. The host frees it like any other answer, so it has
// to come from malloc.
char* handOver(TextBlock&& text) { return text.release(); }

// Runs an export that answers a text; a failure answers GetErrorXML.
template <class Export>
char* textExport(Export&& call) noexcept {
  // The exports convert their arguments inside the callable, so a failure in a conversion is
  // caught here just like one in the export itself.
  try {
    // The value call() returns lives until handOver is done, so the view taken of it stays valid
    // while it is copied.
    return handOver(call());
  } catch (const std::exception& failure) {
    // Building the error answer allocates and can throw in its turn. As textExport is noexcept, an
    // exception leaving this handler would end the host's process.
    try {
      return n_vesta::mallocText(n_vesta::GetErrorXML(failure.what()));
    } catch (...) {
      // NULL is the last resort, when not even the error answer could be made. A host has to test
      // for it before reading the text.
      return nullptr;
    }
  } catch (...) {
    // What was thrown here is not a std::exception and has no what(), so a fixed text stands in
    // for the reason.
    try {
      return n_vesta::mallocText(n_vesta::GetErrorXML("Unknown Error Posted"));
    } catch (...) {
      return nullptr;
    }
  }
}

// Runs an export that answers a number (or nothing); a failure answers 0.
template <class Export>
auto numberExport(Export&& call) noexcept -> decltype(call()) {
  // The return type follows the callable, so one template serves the exports with a number and
  // those with no result. Returning a void call is allowed in a void function.
  try {
    return call();
  } catch (...) {
    // For a number, {} is 0. For a void export the statement is dropped at compile time, as it
    // would not compile there.
    if constexpr (!std::is_void_v<decltype(call())>) return {};
  }
}

// Keeps the lowest eight bits only: 1 stays 1, 257 also gives 1, -1 gives 255, and 256 gives 0. A
// host that passes a flag as "not zero" can thus end up with 0.
std::uint8_t lowByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

extern "C" {

// The casts are unchecked, so a pointer that is not NULL must really point to an ErrorClass or an
// INIClass of the same layout. With no result to carry it, a failure in here goes unreported.
void N_VESTA_INIT(void* errorManager, void* iniManager) {
  numberExport(
      [&] { n_vesta::NVestaInit(static_cast<ErrorClass*>(errorManager), static_cast<INIClass*>(iniManager)); });
}

// As with N_VESTA_INIT, a failure is swallowed and the host is not told.
void N_VESTA_KILL(void) {
  numberExport([] { n_vesta::NVestaKill(); });
}

// Freeing NULL does nothing, so an answer that could not be made may be passed as well. A text
// must be freed once only.
void NVESTA_FREE(char* text) { std::free(text); }

char* ADDORDERHEADER(const char* pluvPath, const char* user, const char* data, const char* option) {
  // The lambda captures by reference, which holds because textExport runs it before returning. The
  // host's pointers need to stay valid only for the length of the call.
  return textExport([&] {
    // The converted arguments are temporaries that last until the library function has returned.
    return n_vesta::ADDORDERHEADER(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(data),
                                   utf8Argument(option));
  });
}

char* ADDORDERLINES(const char* pluvPath, const char* user, const char* data) {
  // The data is read up to its first NUL, so a document with a NUL inside would be cut there.
  return textExport(
      [&] { return n_vesta::ADDORDERLINES(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(data)); });
}

char* ADDORDERWOLINES(const char* pluvPath, const char* user, const char* data) {
  return textExport(
      [&] { return n_vesta::ADDORDERWOLINES(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(data)); });
}

char* ADDQUOTEHEADER(const char* pluvPath, const char* user, const char* data) {
  // Unlike ADDORDERHEADER, the quote header has no option argument.
  return textExport(
      [&] { return n_vesta::ADDQUOTEHEADER(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(data)); });
}

char* ADDQUOTELINES(const char* pluvPath, const char* user, const char* data) {
  return textExport(
      [&] { return n_vesta::ADDQUOTELINES(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(data)); });
}

char* ADDQUOTEWOLINES(const char* pluvPath, const char* user, const char* data) {
  return textExport(
      [&] { return n_vesta::ADDQUOTEWOLINES(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(data)); });
}

char* ADDCLAIMHEADER(const char* pluvPath, const char* user, const char* data, const char* option) {
  // Takes an option as ADDORDERHEADER does; a NULL option reaches the library as an empty text.
  return textExport([&] {
    return n_vesta::ADDCLAIMHEADER(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(data),
                                   utf8Argument(option));
  });
}

char* ADDCLAIMLINES(const char* pluvPath, const char* user, const char* data) {
  return textExport(
      [&] { return n_vesta::ADDCLAIMLINES(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(data)); });
}

char* ADDCLAIMWOLINES(const char* pluvPath, const char* user, const char* data) {
  return textExport(
      [&] { return n_vesta::ADDCLAIMWOLINES(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(data)); });
}

char* ADDESTIMATEHEADER(const char* pluvPath, const char* user, const char* data) {
  // Follows the quote header's form, with three texts and no option.
  return textExport(
      [&] { return n_vesta::ADDESTIMATEHEADER(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(data)); });
}

char* ADDESTIMATELINES(const char* pluvPath, const char* user, const char* data) {
  return textExport(
      [&] { return n_vesta::ADDESTIMATELINES(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(data)); });
}

char* ADDPAYABLES(const char* pluvPath, const char* user, const char* data) {
  return textExport(
      [&] { return n_vesta::ADDPAYABLES(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(data)); });
}

char* ORDER_GETAPILOCK(const char* pluvPath, const char* user, const char* document) {
  // The document goes through as text, so leading zeros or letters in it are kept.
  return textExport(
      [&] { return n_vesta::ORDER_GETAPILOCK(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(document)); });
}

char* ORDER_RELEASEAPILOCK(const char* pluvPath, const char* user, const char* text3, const char* text4) {
  return textExport([&] {
    // The third and fourth texts have the same type, so the compiler would not notice if they
    // changed places.
    return n_vesta::ORDER_RELEASEAPILOCK(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(text3),
                                         utf8Argument(text4));
  });
}

char* QUOTE_GETAPILOCK(const char* pluvPath, const char* user, const char* document) {
  return textExport(
      [&] { return n_vesta::QUOTE_GETAPILOCK(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(document)); });
}

char* QUOTE_RELEASEAPILOCK(const char* pluvPath, const char* user, const char* text3, const char* text4) {
  return textExport([&] {
    return n_vesta::QUOTE_RELEASEAPILOCK(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(text3),
                                         utf8Argument(text4));
  });
}

char* ESTIMATE_GETAPILOCK(const char* pluvPath, const char* user, const char* document, int flag) {
  // Takes a flag that the order and quote locks do not have, cut to its low byte.
  return textExport([&] {
    return n_vesta::ESTIMATE_GETAPILOCK(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(document),
                                        lowByte(flag));
  });
}

char* ESTIMATE_RELEASEAPILOCK(const char* pluvPath, const char* user, const char* text3, int flag, const char* text5) {
  // The flag sits between the two texts here, so the last text is the fifth argument and not the
  // fourth as in ORDER_RELEASEAPILOCK.
  return textExport([&] {
    return n_vesta::ESTIMATE_RELEASEAPILOCK(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(text3),
                                            lowByte(flag), utf8Argument(text5));
  });
}

char* CREATESALESLEAD(const char* pluvPath, const char* user, int32_t a, int32_t b, const char* c, double d, int e,
                      int32_t f) {
  // Only c and e are converted: a NULL c becomes an empty text and e loses all but its low byte.
  // The other numbers go through unchanged.
  return textExport([&] {
    return n_vesta::CREATESALESLEAD(utf8Argument(pluvPath), utf8Argument(user), a, b, utf8Argument(c), d, lowByte(e),
                                    f);
  });
}

char* IMPORTSALESLEAD(const char* pluvPath, const char* user, const char* data) {
  return textExport(
      [&] { return n_vesta::IMPORTSALESLEAD(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(data)); });
}

char* GETPARAMETERS(const char* pluvPath, const char* user) {
  return textExport([&] { return n_vesta::GETPARAMETERS(utf8Argument(pluvPath), utf8Argument(user)); });
}

char* FORMATCUSTOMERNAME(const char* pluvPath, const char* user, const char* firstName, const char* lastName) {
  // A NULL first or last name counts as empty, so a name with one part missing still reaches the
  // library.
  return textExport([&] {
    return n_vesta::FORMATCUSTOMERNAME(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(firstName),
                                       utf8Argument(lastName));
  });
}

char* UNFORMATCUSTOMERNAME(const char* pluvPath, const char* user, const char* customerName) {
  return textExport([&] {
    return n_vesta::UNFORMATCUSTOMERNAME(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(customerName));
  });
}

char* FORMATTELEPHONE(const char* pluvPath, const char* user, const char* telephone) {
  return textExport(
      [&] { return n_vesta::FORMATTELEPHONE(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(telephone)); });
}

char* GETCITYLIST(const char* pluvPath, const char* user) {
  return textExport([&] { return n_vesta::GETCITYLIST(utf8Argument(pluvPath), utf8Argument(user)); });
}

// The argument has no effect; it stays in the signature because hosts pass one.
char* PINGPLUV(int32_t ignored) {
  (void)ignored;
  // Even this short answer is a new block, so a host that pings at intervals has to free it each
  // time.
  return textExport([&] { return n_vesta::PINGPLUV(); });
}

char* GETHELPSTR(void) {
  // The n_vesta:: prefix is needed: without it the name would find this export itself, which would
  // then call itself without end.
  return textExport([&] { return n_vesta::GETHELPSTR(); });
}

char* GETDBCONNECTSTR(const char* pluvPath, const char* text2, const char* text3, int flag, const char* text5) {
  // The flag is the fourth argument, between text3 and text5, and is cut to its low byte.
  return textExport([&] {
    return n_vesta::GETDBCONNECTSTR(utf8Argument(pluvPath), utf8Argument(text2), utf8Argument(text3), lowByte(flag),
                                    utf8Argument(text5));
  });
}

void SETSERVER_DB(const char* server, const char* database) {
  // There is no result, so the host does not learn of a failure here.
  numberExport([&] { n_vesta::SETSERVER_DB(utf8Argument(server), utf8Argument(database)); });
}

int KLSETUP(const char* accessCode) {
  // The library answers a byte, widened to the int of the C interface. 0 covers a wrong code, a
  // login that could not be made or read with, and an exception alike; the host cannot tell them
  // apart.
  return numberExport([&] { return static_cast<int>(n_vesta::KLSETUP(utf8Argument(accessCode))); });
}

char* SENDSMTP(void) {
  // The library's text is empty, yet the host still gets a block with just the terminator, to be
  // freed like the others.
  return textExport([&] { return n_vesta::SENDSMTP(); });
}

char* SMTPEMAILCONFIGURED(void) {
  // The answer is the bare word "true" or "false", but an exception gives an error document. A
  // host should therefore compare with "true" and not take everything other than "false" as yes.
  return textExport([&] { return n_vesta::SMTPEMAILCONFIGURED(); });
}

char* EC_DIS_TIMEEVENTCODE(const char* pluvPath, const char* user) {
  // A success from this and the next two exports says that the step ran to its end, not what it
  // did.
  return textExport([&] { return n_vesta::EC_DIS_TIMEEVENTCODE(utf8Argument(pluvPath), utf8Argument(user)); });
}

char* EC_PROCESSDOCS(const char* pluvPath, const char* user) {
  return textExport([&] { return n_vesta::EC_PROCESSDOCS(utf8Argument(pluvPath), utf8Argument(user)); });
}

char* EC_PROCESSINBOUND850(const char* pluvPath, const char* user) {
  return textExport([&] { return n_vesta::EC_PROCESSINBOUND850(utf8Argument(pluvPath), utf8Argument(user)); });
}

int32_t GETPOLYANSWER(const char* pluvPath, const char* user, const char* text, int32_t a, int32_t b, int32_t c) {
  // An exception answers 0, which can also be a real answer, as the fraction is cut off: 0.4 gives
  // 0 too.
  return numberExport([&] {
    return static_cast<int32_t>(
        n_vesta::GETPOLYANSWER(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(text), a, b, c));
  });
}

char* ASSIGNINVENTORYTOLINES(const char* pluvPath, const char* user, const char* request) {
  return textExport([&] {
    return n_vesta::ASSIGNINVENTORYTOLINES(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(request));
  });
}

char* CUTDELRESERVEDLINE(const char* pluvPath, const char* user, const char* lineList, const char* newStatus) {
  // The line list is handed on as one text; it is not split here.
  return textExport([&] {
    return n_vesta::CUTDELRESERVEDLINE(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(lineList),
                                       utf8Argument(newStatus));
  });
}

char* PROCESSDELIVERYTICKET(const char* pluvPath, const char* user, const char* invoice, const char* apiLock) {
  return textExport([&] {
    return n_vesta::PROCESSDELIVERYTICKET(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(invoice),
                                          utf8Argument(apiLock));
  });
}

char* MAKEPAYMENT(const char* pluvPath, const char* user, const char* accessCode, const char* payment) {
  // The access code comes before the payment. Both are plain texts, so swapping them would
  // compile.
  return textExport([&] {
    return n_vesta::MAKEPAYMENT(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(accessCode),
                                utf8Argument(payment));
  });
}

char* GETCREDITCARDINFOFROMRECURAR(const char* pluvPath, const char* user, int32_t recordNumber,
                                   const char* accessCode) {
  // An exception still answers the error document and not fields joined by "|", so a host has to
  // tell the two shapes apart before splitting.
  return textExport([&] {
    return n_vesta::GETCREDITCARDINFOFROMRECURAR(utf8Argument(pluvPath), utf8Argument(user), recordNumber,
                                                 utf8Argument(accessCode));
  });
}

char* GETTAX(const char* pluvPath, const char* user, int32_t store, const char* city, const char* state,
             const char* zip, double material, double labor, double misc, int hasLaborLines) {
  // The three amounts go through as doubles without rounding. hasLaborLines is cut to its low
  // byte, so 0 and 1 are the values to pass.
  return textExport([&] {
    return n_vesta::GETTAX(utf8Argument(pluvPath), utf8Argument(user), store, utf8Argument(city), utf8Argument(state),
                           utf8Argument(zip), material, labor, misc, lowByte(hasLaborLines));
  });
}

char* FELDAMO_EXT(const char* pluvPath, const char* user, const char* invoice) {
  return textExport(
      [&] { return n_vesta::FELDAMO_EXT(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(invoice)); });
}

char* TOTALQUOTE_EXT(const char* pluvPath, const char* user, const char* quote) {
  return textExport(
      [&] { return n_vesta::TOTALQUOTE_EXT(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(quote)); });
}

char* GETPREJOBCOSTVALUES(const char* pluvPath, const char* user, const char* job, int estimate) {
  // estimate is a byte flag passed as int, cut in the same way.
  return textExport([&] {
    return n_vesta::GETPREJOBCOSTVALUES(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(job),
                                        lowByte(estimate));
  });
}

char* GETINVENTORYFROMBARCODE(const char* pluvPath, const char* user, const char* barcode) {
  return textExport([&] {
    return n_vesta::GETINVENTORYFROMBARCODE(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(barcode));
  });
}

char* INVENTORYORDERED(const char* pluvPath, const char* user, const char* text3, const char* text4) {
  return textExport([&] {
    return n_vesta::INVENTORYORDERED(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(text3),
                                     utf8Argument(text4));
  });
}

char* GETREFERRALPRICING(const char* pluvPath, const char* user, const char* list) {
  return textExport(
      [&] { return n_vesta::GETREFERRALPRICING(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(list)); });
}

char* RELATEQUOTES(const char* pluvPath, const char* user, const char* parent, const char* child) {
  // The parent goes before the child, and since both are texts nothing but this order tells them
  // apart.
  return textExport([&] {
    return n_vesta::RELATEQUOTES(utf8Argument(pluvPath), utf8Argument(user), utf8Argument(parent), utf8Argument(child));
  });
}

}  // extern "C"
