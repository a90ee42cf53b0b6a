/* A small host of libn_vesta.so written in C, as an outside host is: it loads the library,
   resolves every export, initialises it twice, pings it, lists the cities of a data set, shuts
   it down twice and frees every text with NVESTA_FREE.
   Usage: n_vesta_host LIBRARY PLUVPATH USER. Prints the answers, one a line; exit 0 on success. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>

static const char* const exportNames[] = {
    "N_VESTA_INIT", "N_VESTA_KILL", "NVESTA_FREE", "ADDORDERHEADER", "ADDORDERLINES", "ADDORDERWOLINES",
    "ADDQUOTEHEADER", "ADDQUOTELINES", "ADDQUOTEWOLINES", "ADDCLAIMHEADER", "ADDCLAIMLINES", "ADDCLAIMWOLINES",
    "ADDESTIMATEHEADER", "ADDESTIMATELINES", "ADDPAYABLES", "ORDER_GETAPILOCK", "ORDER_RELEASEAPILOCK",
    "QUOTE_GETAPILOCK", "QUOTE_RELEASEAPILOCK", "ESTIMATE_GETAPILOCK", "ESTIMATE_RELEASEAPILOCK", "CREATESALESLEAD",
    "IMPORTSALESLEAD", "GETPARAMETERS", "FORMATCUSTOMERNAME", "UNFORMATCUSTOMERNAME", "FORMATTELEPHONE",
    "GETCITYLIST", "PINGPLUV", "GETHELPSTR", "GETDBCONNECTSTR", "SETSERVER_DB", "KLSETUP", "SENDSMTP",
    "SMTPEMAILCONFIGURED", "EC_DIS_TIMEEVENTCODE", "EC_PROCESSDOCS", "EC_PROCESSINBOUND850", "GETPOLYANSWER",
    "ASSIGNINVENTORYTOLINES", "CUTDELRESERVEDLINE", "PROCESSDELIVERYTICKET", "MAKEPAYMENT",
    "GETCREDITCARDINFOFROMRECURAR", "GETTAX", "FELDAMO_EXT", "TOTALQUOTE_EXT", "GETPREJOBCOSTVALUES",
    "GETINVENTORYFROMBARCODE", "INVENTORYORDERED", "GETREFERRALPRICING", "RELATEQUOTES"};

typedef void (*InitFunction)(void*, void*);
typedef void (*KillFunction)(void);
typedef void (*FreeFunction)(char*);
typedef char* (*PingFunction)(int32_t);
typedef char* (*ListFunction)(const char*, const char*);

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    fprintf(stderr, "%s\n", dlerror());
    return 3;
  }
  size_t count = sizeof exportNames / sizeof exportNames[0];
  size_t found = 0;
  for (size_t i = 0; i < count; ++i) {
    if (dlsym(library, exportNames[i]) != NULL) {
      ++found;
    } else {
      printf("missing %s\n", exportNames[i]);
    }
  }
  printf("resolved %zu of %zu\n", found, count);

  InitFunction init = (InitFunction)dlsym(library, "N_VESTA_INIT");
  KillFunction kill = (KillFunction)dlsym(library, "N_VESTA_KILL");
  FreeFunction release = (FreeFunction)dlsym(library, "NVESTA_FREE");
  PingFunction ping = (PingFunction)dlsym(library, "PINGPLUV");
  ListFunction cities = (ListFunction)dlsym(library, "GETCITYLIST");
  if (!init || !kill || !release || !ping || !cities) return 4;

  init(NULL, NULL);
  init(NULL, NULL);
  char* answer = ping(0);
  printf("%s\n", answer);
  release(answer);
  answer = cities(argv[2], argv[3]);
  printf("%s\n", answer);
  release(answer);
  kill();
  kill();
  dlclose(library);
  return found == count ? 0 : 1;
}
