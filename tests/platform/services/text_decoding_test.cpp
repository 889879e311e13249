// Text bodies to UTF-8: which charset wins (mark, answer, declaration), what the
// declaration says afterwards, and what cannot be read.

#include "platform/services/text_decoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Widens each character with a zero byte, after it for little endian and before it for big endian:
// "<" becomes 3C 00 or 00 3C. This is right for ASCII only, and no byte order mark is added.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string out;
  for (char c : ascii) {
    if (bigEndian) out += '\0';
    out += c;
    if (!bigEndian) out += '\0';
  }
  return out;
}

struct Case {
  const char* what;
  std::string body;
  std::string contentType;
  std::string charset;   // what DetectCharset names
  // Because empty text stands for failure, a row cannot expect a body that decodes to nothing.
  std::string decoded;   // the UTF-8 text, or "" when it must fail
};

TEST(TextDecoding, CharsetComesFromTheMarkThenTheAnswerThenTheDeclaration) {
  // The é is the single byte E9 in Latin-1 and C3 A9 in UTF-8. In utf8Doc the declaration differs
  // as well, since it has to name the encoding the text has after decoding.
  const std::string latin1Doc = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a t=\"Caf\xE9\"/>";
  const std::string utf8Doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a t=\"Caf\xC3\xA9\"/>";
  // A declaration is rewritten only when the text was converted from the charset it names, so
  // "utf-8" keeps its spelling. Bodies with NUL bytes need an explicit length: the odd UTF-16 row
  // has 7 bytes, 2 for the mark and 5 of text, which leaves half a unit.
  const Case cases[] = {
      {"plain UTF-8 kept byte for byte", "<a t=\"Caf\xC3\xA9\"/>", "", "UTF-8", "<a t=\"Caf\xC3\xA9\"/>"},
      {"UTF-8 mark removed", "\xEF\xBB\xBF<a/>", "", "UTF-8", "<a/>"},
      {"UTF-8 declaration kept as written", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>", "", "utf-8",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>"},
      {"declaration names Latin-1", latin1Doc, "", "ISO-8859-1", utf8Doc},
      {"answer's charset", "<a t=\"Caf\xE9\"/>", "text/xml; charset=iso-8859-1", "iso-8859-1",
       "<a t=\"Caf\xC3\xA9\"/>"},
      {"quoted charset among other parameters", "<a t=\"\xE9\"/>", "text/xml;format=x; Charset=\"latin1\"",
       "latin1", "<a t=\"\xC3\xA9\"/>"},
      {"answer beats the declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a t=\"\xE9\"/>",
       "text/xml; charset=ISO-8859-1", "ISO-8859-1", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a t=\"\xC3\xA9\"/>"},
      {"UTF-16LE mark beats the answer",
       "\xFF\xFE" + Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", false), "text/xml; charset=ISO-8859-1",
       "UTF-16LE", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"},
      {"UTF-16BE mark", "\xFE\xFF" + Utf16("<a t=\"x\"/>", true), "", "UTF-16BE", "<a t=\"x\"/>"},
      {"UTF-16LE declaration without a mark", Utf16("<?xml version='1.0' encoding='UTF-16'?><a/>", false), "",
       "UTF-16LE", "<?xml version='1.0' encoding='UTF-8'?><a/>"},
      {"UTF-16BE named by the answer", Utf16("<a/>", true), "application/xml; charset=UTF-16BE", "UTF-16BE",
       "<a/>"},
      {"a byte-wise declaration naming UTF-16 is not believed", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>",
       "", "UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>"},
      {"unknown charset", "<a/>", "text/xml; charset=x-no-such-charset", "x-no-such-charset", ""},
      {"odd byte count in UTF-16", std::string("\xFF\xFE<\0a\0/", 7), "", "UTF-16LE", ""},
      {"invalid bytes in the named charset", "<a t=\"\xFF\"/>", "text/xml; charset=US-ASCII", "US-ASCII", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for the call only; the rows check the name and not this value.
    size_t bom = 0;
    // The name is compared exactly as its source spelled it, as in "latin1" or "iso-8859-1". Rows
    // that fail to decode must still name their charset.
    EXPECT_EQ(eng::DetectCharset(c.body, c.contentType, bom), c.charset);
    std::string out, why;
    bool ok = eng::DecodeTextBody(c.body, c.contentType, out, why);
    if (c.decoded.empty()) {
      EXPECT_FALSE(ok);
      // A failed decode has to give a reason, though its wording is left open.
      EXPECT_FALSE(why.empty());
    } else {
      EXPECT_TRUE(ok) << why;
      EXPECT_EQ(out, c.decoded);
    }
  }
}

}  // namespace
