// In the sanitizer build, leak checking reads the suppressions of this folder (lsan.supp):
// only leaks inside the libraries Qt draws with are suppressed.
extern "C" const char* __lsan_default_options() { return "suppressions=" TARVIN_LSAN_SUPPRESSIONS; }
