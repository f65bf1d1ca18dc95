#pragma once

#include <curl/curl.h>

#include <string>

// The libcurl functions the client calls, named without their "curl_" prefix.
// clang-format off
#define QWJDS_CURL_FUNCTIONS(X)                                                               \
    X(global_init)                                                                            \
    X(easy_init) X(easy_cleanup) X(easy_reset) X(easy_setopt) X(easy_getinfo)                 \
    X(easy_strerror)                                                                          \
    X(slist_append) X(slist_free_all)                                                         \
    X(mime_init) X(mime_free) X(mime_addpart) X(mime_name) X(mime_data) X(mime_filename)      \
    X(mime_type)                                                                              \
    X(multi_init) X(multi_add_handle) X(multi_remove_handle) X(multi_perform) X(multi_poll)   \
    X(multi_wakeup) X(multi_info_read)                                                        \
    X(url) X(url_set) X(url_get) X(url_cleanup) X(free)
// clang-format on

// libcurl, loaded by the first request rather than at start: with it come the TLS, LDAP and
// Kerberos libraries, whose loading would otherwise be most of every launch's cost, also for a
// run that never reaches the network.
class CurlLibrary {
  public:
    // Loaded once, by whichever thread asks first; nullptr when it cannot be, why says why.
    static const CurlLibrary* shared(std::string* why = nullptr);

#define QWJDS_CURL_MEMBER(name) decltype(&curl_##name) name = nullptr;
    QWJDS_CURL_FUNCTIONS(QWJDS_CURL_MEMBER)
#undef QWJDS_CURL_MEMBER

    // Fills the table; false with why when the library or one of its functions is missing.
    bool load(std::string& why);
};
