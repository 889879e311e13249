#pragma once
// A quick reader of the plain JSON that scene, prefab and settings files hold, several times
// faster than nlohmann's own parser and giving the very same document. It declines anything
// outside the plain form (a byte-order mark, a key given twice, an integer past 64 bits, a
// number past a double, nesting past a thousand levels, and every error): the caller then
// parses with nlohmann, whose result and error texts stay the reference.

#include <nlohmann/json.hpp>
#include <string_view>

namespace eng {

/// Parses the whole text into out; false (out unspecified) when it declines the text.
bool TryParseJson(std::string_view text, nlohmann::json& out);
/// The whole text's document the quick way when it can, else nlohmann's: a discarded
/// value (is_discarded()) when the text is no JSON.
nlohmann::json ParseJsonOrDiscarded(std::string_view text);

}  // namespace eng
