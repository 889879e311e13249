#pragma once
// libcurl, opened at run time on first use: a run that downloads nothing never maps it nor
// the thirty-odd libraries it pulls in (TLS, Kerberos, LDAP, SSH...), which would otherwise
// cost every start-up their relocations and symbol lookups. Only the download service's
// sources include this header; curl's own header supplies the types.

#include <curl/curl.h>

#include <string>

namespace eng {

struct CurlLibrary {
  /// Any thread: the library behind soname, opened and globally initialised once for the
  /// life of the process, or null with the reason in error. A failure is remembered too.
  static const CurlLibrary* Load(const std::string& soname, std::string& error);

  decltype(&::curl_easy_init) easyInit;
  decltype(&::curl_easy_setopt) easySetopt;
  decltype(&::curl_easy_getinfo) easyGetinfo;
  decltype(&::curl_easy_strerror) easyStrerror;
  decltype(&::curl_easy_cleanup) easyCleanup;
  decltype(&::curl_slist_append) slistAppend;
  decltype(&::curl_slist_free_all) slistFreeAll;
  decltype(&::curl_multi_init) multiInit;
  decltype(&::curl_multi_add_handle) multiAddHandle;
  decltype(&::curl_multi_remove_handle) multiRemoveHandle;
  decltype(&::curl_multi_perform) multiPerform;
  decltype(&::curl_multi_info_read) multiInfoRead;
  decltype(&::curl_multi_poll) multiPoll;
  decltype(&::curl_multi_wakeup) multiWakeup;
  decltype(&::curl_multi_cleanup) multiCleanup;
};

}  // namespace eng
