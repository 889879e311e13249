#include "platform/services/curl_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/engine/log.h"

namespace eng {
namespace {

struct Loaded {
  std::unique_ptr<CurlLibrary> library;
  std::string error;
};

template <typename Fn>
bool Resolve(void* handle, const char* name, Fn& fn, std::string& missing) {
  fn = reinterpret_cast<Fn>(dlsym(handle, name));
  if (!fn && missing.empty()) missing = name;
  return fn != nullptr;
}

Loaded Open(const std::string& soname) {
  Loaded out;
  // Local: the library's symbols must not stand in for anyone else's.
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    out.error = Str("libcurl cannot be loaded: ", why ? why : soname);
    return out;
  }
  auto lib = std::make_unique<CurlLibrary>();
  decltype(&::curl_global_init) globalInit = nullptr;
  std::string missing;
  Resolve(handle, "curl_global_init", globalInit, missing);
  Resolve(handle, "curl_easy_init", lib->easyInit, missing);
  Resolve(handle, "curl_easy_setopt", lib->easySetopt, missing);
  Resolve(handle, "curl_easy_getinfo", lib->easyGetinfo, missing);
  Resolve(handle, "curl_easy_strerror", lib->easyStrerror, missing);
  Resolve(handle, "curl_easy_cleanup", lib->easyCleanup, missing);
  Resolve(handle, "curl_slist_append", lib->slistAppend, missing);
  Resolve(handle, "curl_slist_free_all", lib->slistFreeAll, missing);
  Resolve(handle, "curl_multi_init", lib->multiInit, missing);
  Resolve(handle, "curl_multi_add_handle", lib->multiAddHandle, missing);
  Resolve(handle, "curl_multi_remove_handle", lib->multiRemoveHandle, missing);
  Resolve(handle, "curl_multi_perform", lib->multiPerform, missing);
  Resolve(handle, "curl_multi_info_read", lib->multiInfoRead, missing);
  Resolve(handle, "curl_multi_poll", lib->multiPoll, missing);
  Resolve(handle, "curl_multi_wakeup", lib->multiWakeup, missing);
  Resolve(handle, "curl_multi_cleanup", lib->multiCleanup, missing);
  if (!missing.empty()) {
    // Too old a libcurl, or not libcurl at all: nothing of it is called.
    out.error = Str("libcurl cannot be used: ", soname, " has no ", missing);
    dlclose(handle);
    return out;
  }
  // Under the lock of Load, so this runs once however many threads ask at the same time.
  CURLcode code = globalInit(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK) {
    out.error = Str("libcurl cannot be initialised: ", lib->easyStrerror(code));
    return out;
  }
  out.library = std::move(lib);
  return out;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(const std::string& soname, std::string& error) {
  static std::mutex mutex;
  // Never destroyed: a download worker may still be closing its transfers while the
  // process's statics are torn down.
  static auto* loaded = new std::map<std::string, Loaded>();
  std::lock_guard<std::mutex> lock(mutex);
  auto it = loaded->find(soname);
  if (it == loaded->end()) it = loaded->emplace(soname, Open(soname)).first;
  error = it->second.error;
  return it->second.library.get();
}

}  // namespace eng
