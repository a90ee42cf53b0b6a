/* The C interface of libn_vesta.so, the order interface library.

   A host loads the library, calls N_VESTA_INIT once, then any of the exports from any number of
   threads, and N_VESTA_KILL at the end.

   - Texts are UTF-8. A text argument may be NULL, which reads as an empty text; bytes that are
     not UTF-8 read as U+FFFD.
   - A text result is a new NUL-terminated UTF-8 text made with malloc: the host frees it with
     free() or NVESTA_FREE. As a rule it is a result list:
       <ResultList><Result><Success>1</Success><Message>...</Message></Result></ResultList>
     A result list, and a document inside a message, is well-formed XML 1.0 that any strict reader
     accepts: a character XML 1.0 cannot carry (a control character other than TAB, LF and CR,
     U+FFFE, U+FFFF) reads as U+FFFD in it, whether a host passed it or the data set holds it.
   - BYTE arguments are int (the low byte is used), LONG int32_t, REAL double.
   - In every export that has them, the first argument is the data-set folder (PLUVPath) and the
     second the user's name.
   - No export throws, fails on NULL or shows a window; a failure is a result with success 0.
   - What one result writes is one commit. When the connection is lost while a payment, an
     assignment, a cut or a delivery commits and the library cannot find out whether the server
     kept it, the answer is success 0 with a fixed text ("Receipt Outcome Unknown: SystemRefNum n",
     "Line n: Outcome Unknown", "Line n Outcome Unknown", "Cut Lines Outcome Unknown"): check
     before repeating. docs/order-library-answers.md lists them, and the range of amounts.

   The exports a host of the same run-time calls by type-coded names have plain names here:
   CREATESALESLEAD, IMPORTSALESLEAD, KLSETUP, SENDSMTP, SMTPEMAILCONFIGURED, N_VESTA_INIT and
   N_VESTA_KILL. */
#ifndef N_VESTA_H
#define N_VESTA_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The library is built with hidden symbols; these are its interface. */
#pragma GCC visibility push(default)

/* The host's error and INI managers: opaque; NULL keeps the library's own. */
void N_VESTA_INIT(void* errorManager, void* iniManager);
void N_VESTA_KILL(void);
void NVESTA_FREE(char* text);

/* Document imports and API locks. */
char* ADDORDERHEADER(const char* pluvPath, const char* user, const char* data, const char* option);
char* ADDORDERLINES(const char* pluvPath, const char* user, const char* data);
char* ADDORDERWOLINES(const char* pluvPath, const char* user, const char* data);
char* ADDQUOTEHEADER(const char* pluvPath, const char* user, const char* data);
char* ADDQUOTELINES(const char* pluvPath, const char* user, const char* data);
char* ADDQUOTEWOLINES(const char* pluvPath, const char* user, const char* data);
char* ADDCLAIMHEADER(const char* pluvPath, const char* user, const char* data, const char* option);
char* ADDCLAIMLINES(const char* pluvPath, const char* user, const char* data);
char* ADDCLAIMWOLINES(const char* pluvPath, const char* user, const char* data);
char* ADDESTIMATEHEADER(const char* pluvPath, const char* user, const char* data);
char* ADDESTIMATELINES(const char* pluvPath, const char* user, const char* data);
char* ADDPAYABLES(const char* pluvPath, const char* user, const char* data);
char* ORDER_GETAPILOCK(const char* pluvPath, const char* user, const char* document);
char* ORDER_RELEASEAPILOCK(const char* pluvPath, const char* user, const char* text3, const char* text4);
char* QUOTE_GETAPILOCK(const char* pluvPath, const char* user, const char* document);
char* QUOTE_RELEASEAPILOCK(const char* pluvPath, const char* user, const char* text3, const char* text4);
char* ESTIMATE_GETAPILOCK(const char* pluvPath, const char* user, const char* document, int flag);
char* ESTIMATE_RELEASEAPILOCK(const char* pluvPath, const char* user, const char* text3, int flag, const char* text5);
char* CREATESALESLEAD(const char* pluvPath, const char* user, int32_t a, int32_t b, const char* c, double d, int e,
                      int32_t f);
char* IMPORTSALESLEAD(const char* pluvPath, const char* user, const char* data);

/* Parameters, names, telephone numbers and cities. */
char* GETPARAMETERS(const char* pluvPath, const char* user);
char* FORMATCUSTOMERNAME(const char* pluvPath, const char* user, const char* firstName, const char* lastName);
char* UNFORMATCUSTOMERNAME(const char* pluvPath, const char* user, const char* customerName);
char* FORMATTELEPHONE(const char* pluvPath, const char* user, const char* telephone);
char* GETCITYLIST(const char* pluvPath, const char* user);

/* Utility exports. */
char* PINGPLUV(int32_t ignored);
char* GETHELPSTR(void);
char* GETDBCONNECTSTR(const char* pluvPath, const char* text2, const char* text3, int flag, const char* text5);
void SETSERVER_DB(const char* server, const char* database);
int KLSETUP(const char* accessCode);
char* SENDSMTP(void);
char* SMTPEMAILCONFIGURED(void);
char* EC_DIS_TIMEEVENTCODE(const char* pluvPath, const char* user);
char* EC_PROCESSDOCS(const char* pluvPath, const char* user);
char* EC_PROCESSINBOUND850(const char* pluvPath, const char* user);
int32_t GETPOLYANSWER(const char* pluvPath, const char* user, const char* text, int32_t a, int32_t b, int32_t c);

/* Inventory assignment, reserved-line cut and delivery ticket, payments, taxes and totals, and
   inventory and pricing queries. GETCREDITCARDINFOFROMRECURAR answers the card fields joined by
   "|" (no result list); MAKEPAYMENT needs the host's access code. */
char* ASSIGNINVENTORYTOLINES(const char* pluvPath, const char* user, const char* request);
char* CUTDELRESERVEDLINE(const char* pluvPath, const char* user, const char* lineList, const char* newStatus);
char* PROCESSDELIVERYTICKET(const char* pluvPath, const char* user, const char* invoice, const char* apiLock);
char* MAKEPAYMENT(const char* pluvPath, const char* user, const char* accessCode, const char* payment);
char* GETCREDITCARDINFOFROMRECURAR(const char* pluvPath, const char* user, int32_t recordNumber,
                                   const char* accessCode);
char* GETTAX(const char* pluvPath, const char* user, int32_t store, const char* city, const char* state,
             const char* zip, double material, double labor, double misc, int hasLaborLines);
char* FELDAMO_EXT(const char* pluvPath, const char* user, const char* invoice);
char* TOTALQUOTE_EXT(const char* pluvPath, const char* user, const char* quote);
char* GETPREJOBCOSTVALUES(const char* pluvPath, const char* user, const char* job, int estimate);
char* GETINVENTORYFROMBARCODE(const char* pluvPath, const char* user, const char* barcode);
char* INVENTORYORDERED(const char* pluvPath, const char* user, const char* text3, const char* text4);
char* GETREFERRALPRICING(const char* pluvPath, const char* user, const char* list);
char* RELATEQUOTES(const char* pluvPath, const char* user, const char* parent, const char* child);

#pragma GCC visibility pop

#ifdef __cplusplus
}
#endif

#endif
