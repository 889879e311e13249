/*
 * Reads JSON in one forward pass by recursive descent, building nlohmann values in place. Document
 * calls Value, which picks a reader by the first byte, and Object and Array call Value again for
 * what they hold. One cursor, p_, is shared by all of them, and a false from any reader ends the
 * whole attempt. ParseJsonOrDiscarded then starts over with nlohmann, so declining a text costs
 * time but not correctness.
 */
#include "platform/engine/json_parse.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace eng {
namespace {

using Json = nlohmann::json;

// Past this the quick reader gives up and nlohmann, which keeps its own stack, goes on.
constexpr int kMaxDepth = 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

using ByteTable = std::array<bool, 256>;

// JSON's four blanks.
constexpr ByteTable kBlank = [] {
  ByteTable t{};
  for (unsigned char c : {' ', '\n', '\r', '\t'}) t[c] = true;
  return t;
}();

// Bytes a string holds as they are: printable ASCII but the quote and the backslash.
constexpr ByteTable kPlain = [] {
  ByteTable t{};
  // 0x7F is included, since JSON bars only the control bytes below 0x20 from strings.
  for (int c = 0x20; c < 0x80; ++c) t[c] = true;
  t['"'] = t['\\'] = false;
  return t;
}();

// char may be signed; without the cast a byte such as 0xC3 would become a negative index.
bool Is(const ByteTable& table, char c) { return table[static_cast<unsigned char>(c)]; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each value reader starts with p_ on its first byte and on success leaves it just past the last.
// After a failure neither p_ nor the output means anything, so callers must return false at once.
// The text is not copied and must outlive the parser.
class QuickParser {
 public:
  explicit QuickParser(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool Document(Json& out) {
    SkipBlanks();
    if (!Value(out, 0)) return false;
    SkipBlanks();
    // Anything but blanks after the value makes the text declined.
    return p_ == end_;
  }

 private:
  void SkipBlanks() {
    while (p_ != end_ && Is(kBlank, *p_)) ++p_;
  }

  bool Value(Json& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      // The outermost container has depth 1, so 1000 nested levels pass and the 1001st is
      // declined. This bounds the recursion and with it the stack used.
      case '{': return Object(out, depth + 1);
      case '[': return Array(out, depth + 1);
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': return Literal("true", out, Json(true));
      case 'f': return Literal("false", out, Json(false));
      case 'n': return Literal("null", out, Json(nullptr));
      default: return Number(out);
    }
  }

  bool Literal(std::string_view word, Json& out, Json value) {
    // The length is compared first so that the view cannot reach past end_. In "truex" the word
    // matches and the caller then fails on the x.
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    out = std::move(value);
    return true;
  }

  bool Object(Json& out, int depth) {
    if (depth > kMaxDepth) return false;
    ++p_;
    out = Json::object();
    // Refers to the map inside out, so members are parsed straight into their final place.
    auto& members = out.get_ref<Json::object_t&>();
    SkipBlanks();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      SkipBlanks();
      // Also reached after a comma, so a trailing comma before the closing brace is declined.
      if (p_ == end_ || *p_ != '"') return false;
      std::string key;
      if (!String(key)) return false;
      SkipBlanks();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      SkipBlanks();
      // nlohmann keeps the last of a repeated key; rare enough to leave to it.
      auto [it, isNew] = members.try_emplace(std::move(key));
      if (!isNew || !Value(it->second, depth)) return false;
      SkipBlanks();
      if (p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
    }
  }

  bool Array(Json& out, int depth) {
    if (depth > kMaxDepth) return false;
    ++p_;
    out = Json::array();
    auto& items = out.get_ref<Json::array_t&>();
    SkipBlanks();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    // Most lists in scene files are vectors and colours: room for those in one allocation.
    items.reserve(4);
    for (;;) {
      SkipBlanks();
      // Adds a null for Value to fill in place. Nested values have lists of their own, so the
      // reference from back() stays valid meanwhile. In "[1,]" Value meets the bracket, falls
      // through to Number and fails.
      items.emplace_back();
      if (!Value(items.back(), depth)) return false;
      SkipBlanks();
      if (p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
    }
  }

  // A string at p_ (on its opening quote). UTF-8 is checked as nlohmann checks it; escapes
  // of UTF-16 surrogates are left to nlohmann.
  bool String(std::string& out) {
    ++p_;
    // run marks the first byte not yet copied; a plain stretch is appended in one go rather than
    // byte by byte.
    const char* run = p_;
    for (;;) {
      while (p_ != end_ && Is(kPlain, *p_)) ++p_;
      if (p_ == end_) return false;
      unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out.append(run, p_);
        ++p_;
        return true;
      }
      if (c < 0x20) return false;
      // The pending stretch has to go out before the escape or multi-byte sequence, or the
      // characters would change order.
      out.append(run, p_);
      if (c == '\\') {
        if (!Escape(out)) return false;
      } else if (!Utf8Sequence(out)) {
        return false;
      }
      run = p_;
    }
  }

  bool Escape(std::string& out) {
    if (end_ - p_ < 2) return false;
    char e = p_[1];
    p_ += 2;
    switch (e) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    if (end_ - p_ < 4) return false;
    unsigned cp = 0;
    for (int i = 0; i < 4; ++i) {
      int h = HexValue(p_[i]);
      if (h < 0) return false;
      cp = cp * 16 + static_cast<unsigned>(h);
    }
    p_ += 4;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return true;
  }

  // One well-formed UTF-8 sequence of two to four bytes (no overlong forms, no surrogates,
  // nothing past U+10FFFF), copied as it is.
  bool Utf8Sequence(std::string& out) {
    auto at = [this](ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    unsigned char c = at(0);
    int length;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes, so none of
    // them may start a sequence.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      // E0 followed by less than A0 would be overlong; ED followed by more than 9F would encode a
      // surrogate.
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      // F0 followed by less than 90 would be overlong; F4 followed by more than 8F would pass
      // U+10FFFF.
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (end_ - p_ < length) return false;
    if (at(1) < lo || at(1) > hi) return false;
    for (int i = 2; i < length; ++i)
      if (at(i) < 0x80 || at(i) > 0xBF) return false;
    out.append(p_, static_cast<size_t>(length));
    p_ += length;
    return true;
  }

  // JSON's number grammar; whole numbers become unsigned or signed integers as nlohmann
  // types them, the others doubles rounded as strtod rounds.
  bool Number(Json& out) {
    const char* start = p_;
    bool negative = p_ != end_ && *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return false;
    // A leading zero stands alone: "012" stops after the 0 and the caller then fails on the 1.
    if (*p_ == '0') {
      ++p_;
    } else if (*p_ >= '1' && *p_ <= '9') {
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    } else {
      return false;
    }
    const char* digitsEnd = p_;
    bool isWhole = true;
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
      isWhole = false;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
      isWhole = false;
    }
    if (isWhole) {
      uint64_t v = 0;
      for (const char* d = negative ? start + 1 : start; d != digitsEnd; ++d) {
        uint64_t digit = static_cast<uint64_t>(*d - '0');
        // Tests before multiplying, as the product could wrap. With v at 1844674407370955161 a
        // digit 5 still fits, giving the largest 64-bit value, while a 6 lowers the limit to
        // 1844674407370955160 and is declined.
        if (v > (UINT64_MAX - digit) / 10) return false;
        v = v * 10 + digit;
      }
      if (!negative) {
        out = v;
        return true;
      }
      constexpr uint64_t kMinMagnitude = uint64_t{1} << 63;
      if (v > kMinMagnitude) return false;
      // The magnitude 2^63 has no positive int64_t to negate, so the minimum is given directly.
      // "-0" becomes the signed integer 0.
      out = v == kMinMagnitude ? INT64_MIN : -static_cast<int64_t>(v);
      return true;
    }
    double d = 0;
    // from_chars ignores the locale, so the decimal point is a dot everywhere. A number out of
    // range, such as 1e400, sets ec and is declined.
    auto r = std::from_chars(start, p_, d);
    if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) return false;
    out = d;
    return true;
  }

  const char* p_;
  const char* end_;
};

}  // namespace

bool TryParseJson(std::string_view text, nlohmann::json& out) {
  QuickParser parser(text);
  return parser.Document(out);
}

nlohmann::json ParseJsonOrDiscarded(std::string_view text) {
  nlohmann::json j;
  if (TryParseJson(text, j)) return j;
  // Parses from the beginning into a new value, so whatever was left in j is not used. The false
  // turns exceptions off, which yields the discarded value instead.
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace eng
