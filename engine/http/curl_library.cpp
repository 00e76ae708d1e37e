/*
 * Opens libcurl at run time and fills a table of function pointers that the HTTP code calls
 * through. Get runs Load on its first call and keeps the outcome, so a failed load is not tried
 * again. The table is handed out only when every function was found and libcurl's global setup was
 * called.
 */
#include "engine/http/curl_library.h"

#include <dlfcn.h>

#include <string>

#include "engine/log.h"

namespace zorvik::engine {

namespace {

constexpr const char* LibraryFile = "libcurl.so.4";

// The pointer type is deduced from the field, which takes it from curl's own header by decltype;
// the name string must therefore match the field.
template <class Function>
bool Bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (function) return true;
  Log::Error(std::string("HTTP: ") + LibraryFile + " has no " + name);
  return false;
}

const CurlLibrary* Load() {
  // RTLD_NOW resolves all symbols here, so an incomplete library fails at once and not in the
  // middle of a transfer. The library is not closed after this, as the table points into it.
  void* library = dlopen(LibraryFile, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // dlerror may return null, which must not reach the string concatenation.
    const char* reason = dlerror();
    Log::Error(std::string("HTTP: cannot load ") + LibraryFile + ": " + (reason ? reason : "?"));
    return nullptr;
  }
  // Static, because callers keep the returned address.
  static CurlLibrary curl;
  decltype(&curl_global_init) global_init = nullptr;
  // The && chain stops at the first missing function, so one failure gives one log line.
  bool bound = Bind(library, "curl_global_init", global_init) &&
               Bind(library, "curl_easy_init", curl.easy_init) &&
               Bind(library, "curl_easy_setopt", curl.easy_setopt) &&
               Bind(library, "curl_easy_getinfo", curl.easy_getinfo) &&
               Bind(library, "curl_easy_cleanup", curl.easy_cleanup) &&
               Bind(library, "curl_easy_strerror", curl.easy_strerror) &&
               Bind(library, "curl_slist_append", curl.slist_append) &&
               Bind(library, "curl_slist_free_all", curl.slist_free_all) &&
               Bind(library, "curl_multi_init", curl.multi_init) &&
               Bind(library, "curl_multi_add_handle", curl.multi_add_handle) &&
               Bind(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
               Bind(library, "curl_multi_perform", curl.multi_perform) &&
               Bind(library, "curl_multi_info_read", curl.multi_info_read) &&
               Bind(library, "curl_multi_cleanup", curl.multi_cleanup) &&
               Bind(library, "curl_multi_strerror", curl.multi_strerror);
  if (!bound) return nullptr;
  // Must come before any other curl call, which holds because the table is not yet published.
  global_init(CURL_GLOBAL_DEFAULT);
  return &curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
  static const CurlLibrary* loaded = Load();
  return loaded;
}

}  // namespace zorvik::engine
