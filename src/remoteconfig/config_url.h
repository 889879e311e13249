#pragma once
// Address helpers for the configuration document: the scheme of an address and the
// resolution of a reference relative to the document's own address (as a browser
// resolves the images of a page).

#include <string>
#include <string_view>

namespace config {

/// The scheme of an absolute address in lower case ("https"), or "" for a reference
/// without one.
std::string UrlScheme(std::string_view url);
/// Resolves ref against base; an absolute ref comes back unchanged.
std::string ResolveReference(std::string_view base, std::string_view ref);
/// A file URL for an absolute local path ("/a b" gives "file:///a%20b").
std::string FileUrl(std::string_view absolutePath);

}  // namespace config
