# The one SQLite of every program, library, test and benchmark: SQLCipher's amalgamation (SQLite
# 3.42 that encrypts a database keyed with a password, and without a key reads and writes plain
# SQLite files), fetched and checked by tools/fetch-sqlcipher and built here as a static library.
# Everything links it as SQLite::SQLite3; no system SQLite is linked.

execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/fetch-sqlcipher
                OUTPUT_VARIABLE sqlcipher_dir OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE sqlcipher_fetched)
if(NOT sqlcipher_fetched EQUAL 0)
  message(FATAL_ERROR "tools/fetch-sqlcipher failed: run tools/install-deps")
endif()
find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)

add_library(tarvin_sqlite STATIC ${sqlcipher_dir}/src/sqlite3.c)
# Compiled alike in every build tree: optimised, without the tree's sanitizer or fuzzer
# instrumentation and warnings (it is not our code, and instrumenting it only slows every build),
# and with its symbols hidden, so that a shared library of ours never exports them to a host that
# has an SQLite of its own.
# Its calls into libcrypto go through the tool set's loader of that library (crypto_library.h), so
# that a program loads libcrypto only when it first needs it. That header comes first, with the
# system headers it includes: they are given the features the amalgamation asks for at its top.
set_property(TARGET tarvin_sqlite PROPERTY COMPILE_OPTIONS -O2 -g0 -w -include
                                           ${PROJECT_SOURCE_DIR}/runtime/sys/crypto_library.h)
set_property(TARGET tarvin_sqlite PROPERTY C_VISIBILITY_PRESET hidden)
# The cipher with OpenSSL's libcrypto, its temporary files in memory, no count of the memory in use
# (which takes a lock at every allocation; nothing reads it), each connection's cached pages
# allocated one by one as it reads them (not 20 at once when it first reads: a program keeps many
# connections open on small files), and what this system's C library offers (usleep lets a busy
# wait sleep in milliseconds, not whole seconds).
target_compile_definitions(tarvin_sqlite
  PUBLIC SQLITE_HAS_CODEC
  PRIVATE _GNU_SOURCE _FILE_OFFSET_BITS=64 _LARGEFILE_SOURCE=1 _LARGE_FILE=1
          SQLCIPHER_CRYPTO_OPENSSL SQLITE_TEMP_STORE=2 SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_THREADSAFE=1
          SQLITE_DEFAULT_PCACHE_INITSZ=0
          SQLITE_OMIT_LOAD_EXTENSION
          HAVE_USLEEP=1 HAVE_FDATASYNC=1 HAVE_LOCALTIME_R=1 HAVE_GMTIME_R=1 HAVE_STRCHRNUL=1 HAVE_MALLOC_USABLE_SIZE=1)
target_include_directories(tarvin_sqlite SYSTEM PUBLIC ${sqlcipher_dir}/src)
target_include_directories(tarvin_sqlite SYSTEM PRIVATE ${OPENSSL_INCLUDE_DIR})
target_link_libraries(tarvin_sqlite PUBLIC rt_sys Threads::Threads m)
add_library(SQLite::SQLite3 ALIAS tarvin_sqlite)
