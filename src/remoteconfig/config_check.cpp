/*
 * Walks a configuration document along the format table and collects a Problem for each deviation
 * it meets. Text that does not parse, or a wrong root, ends the run early because nothing below it
 * could be matched. Past that point elements and attributes are judged independently, so one run
 * can report many faults, whereas the game's reader stops at its first. Numbers go through the
 * same conversions the reader uses, so both agree on what converts.
 */
#include "remoteconfig/config_check.h"

#include <algorithm>
#include <cctype>

#include "platform/services/xml_document.h"
#include "remoteconfig/config_format.h"
#include "remoteconfig/config_numbers.h"
#include "remoteconfig/config_url.h"

namespace config {
namespace {

class Checker {
 public:
  Checker(std::string_view text, size_t maxBytes) : text_(text), maxBytes_(maxBytes) {}

  // An oversized text is reported and still parsed, so its other problems appear in the same run.
  std::vector<Problem> Run() {
    if (text_.size() > maxBytes_)
      Add(1, "the document is " + std::to_string(text_.size()) +
                 " bytes; the game's download refuses documents over " + std::to_string(maxBytes_) + " bytes");
    eng::XmlDocument doc;
    if (!doc.LoadText(text_)) {
      Add(doc.ErrorLine(), "not well-formed XML: " + doc.Error());
      return problems_;
    }
    if (int line = doc.DoctypeLine())
      Add(line,
          "document type declaration: the game does not expand entities or DTDs, so nothing "
          "it declares takes effect");
    eng::XmlElement root = doc.Root();
    if (!root) {
      Add(1, "the document has no root element; expected <" + std::string(kRootName) + ">");
      return problems_;
    }
    if (root.Name() != kRootName) {
      Add(root.Line(), "root element is <" + root.Name() + ">; expected <" + std::string(kRootName) + ">");
      return problems_;
    }
    for (const ElementSpec& spec : Format()) CheckElement(root, spec);
    // The walk follows the table's order, not the document's, so the problems need sorting. A
    // stable sort keeps the table's order for problems that share a line, such as two bad
    // attributes of one element.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return problems_;
  }

 private:
  void CheckElement(const eng::XmlElement& root, const ElementSpec& spec) {
    // A repeated element is judged by its first occurrence, the one the reader also selects.
    eng::XmlElement element = root.SelectFirst(spec.name);
    if (!element) {
      std::string hint;
      // A name that differs just in case still counts as missing; the hint points at the likely
      // slip. The element's attributes are then not listed one by one.
      for (const eng::XmlElement& c : root.Children())
        if (SameIgnoringCase(c.Name(), spec.name)) hint = " (found <" + c.Name() + ">: names are case-sensitive)";
      Add(root.Line(), "missing element <" + std::string(spec.name) + ">" + hint);
      return;
    }
    for (const AttributeSpec& a : spec.attributes) CheckAttribute(element, spec, a);
  }

  void CheckAttribute(const eng::XmlElement& element, const ElementSpec& spec, const AttributeSpec& a) {
    const std::string name(a.name);
    std::string where = "<" + std::string(spec.name) + "> attribute \"" + name + "\"";
    if (!element.HasAttribute(name)) {
      std::string hint;
      for (const std::string& x : element.AttributeNames())
        if (SameIgnoringCase(x, a.name)) hint = " (found \"" + x + "\": names are case-sensitive)";
      Add(element.Line(), "<" + std::string(spec.name) + "> lacks attribute \"" + name + "\"" + hint);
      return;
    }
    const int line = element.AttributeLine(name);
    const std::string value = element.Attribute(name);
    switch (a.type) {
      case ValueType::Text:
        CheckAddress(line, where, value, a.url);
        break;
      case ValueType::Integer:
      // A WholeNumber is held to the Integer rule here, although the reader stores it as text and
      // does not stop at a bad one.
      case ValueType::WholeNumber: {
        int v;
        if (!ParseInt32(value, v))
          Add(line, where + " is \"" + Shorten(value) + "\"; expected a whole number from -2147483648 to 2147483647");
        break;
      }
      case ValueType::Float: {
        float v;
        if (!ParseFloat32(value, v)) Add(line, where + " is \"" + Shorten(value) + "\"; expected a decimal number");
        break;
      }
      case ValueType::List:
        CheckList(line, where, value, a);
        break;
    }
  }

  void CheckList(int line, const std::string& where, const std::string& value, const AttributeSpec& a) {
    std::vector<float> values;
    if (!ParseNumberList(value, values)) {
      Add(line, where + " is \"" + Shorten(value) +
                    "\"; expected decimal numbers joined by \"_\" with no empty piece");
      return;
    }
    if (a.needsThreeEntries && values.size() < 3)
      Add(line, where + " holds " + std::to_string(values.size()) +
                    (values.size() == 1 ? " number" : " numbers") + "; the game reads the first three");
    if (a.isOrder) {
      // Entries are floats, but 0, 1 and 2 are exact in a float, so "1.0" passes and "1.5" does
      // not. For "0_3_1" the message names entry 2; entries after the third are ignored.
      for (size_t i = 0; i < values.size() && i < 3; ++i)
        if (values[i] != 0 && values[i] != 1 && values[i] != 2)
          Add(line, where + " entry " + std::to_string(i + 1) +
                        " is not 0, 1 or 2; that turn shows no interstitial");
    }
  }

  // An empty image address is a mere warning because the placeholder stays, while an empty page
  // link is a problem because a click would have nowhere to go.
  void CheckAddress(int line, const std::string& where, const std::string& value, UrlKind kind) {
    if (kind == UrlKind::None) return;
    if (value.empty() && kind == UrlKind::Image) {
      Warn(line, where + " is empty; the game downloads nothing there and keeps its placeholder");
      return;
    }
    if (value.empty()) {
      Add(line, where + " is empty; expected an address");
      return;
    }
    std::string scheme = UrlScheme(value);
    // Both kinds accept http below, so such an address gets this warning and no second message.
    if (scheme == "http")
      Warn(line, where + " uses plain http; with https nobody on the way can swap what the player gets");
    if (kind == UrlKind::Image) {
      // An image address without a scheme passes, being a reference relative to the document. A
      // page link without one is reported, since it must be a full address.
      if (!scheme.empty() && scheme != "http" && scheme != "https" && scheme != "file")
        Add(line, where + " has the scheme \"" + scheme + "\"; images are fetched over http, https or file");
    } else if (scheme != "http" && scheme != "https" && scheme != "market") {
      Add(line, where + (scheme.empty() ? std::string(" is not a full address")
                                        : " has the scheme \"" + scheme + "\"") +
                    "; pages open with http, https or market");
    }
  }

  static bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first: this form of std::equal reads as many characters of b as a
    // has. The casts matter because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  }

  static std::string Shorten(const std::string& s) { return s.size() <= 40 ? s : s.substr(0, 37) + "..."; }

  void Add(int line, std::string message) { problems_.push_back({line, std::move(message)}); }
  void Warn(int line, std::string message) { problems_.push_back({line, std::move(message), true}); }

  // A view, not a copy: the caller's text must outlive the checker, which holds as CheckDocument
  // creates and drops it within one call.
  std::string_view text_;
  size_t maxBytes_;
  std::vector<Problem> problems_;
};

}  // namespace

std::vector<Problem> CheckDocument(std::string_view text, size_t maxBytes) {
  return Checker(text, maxBytes).Run();
}

}  // namespace config
