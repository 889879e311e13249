/*
 * Wraps pugixml so that callers see only XmlDocument and XmlElement. A load parses into a fresh
 * Holder, which keeps the tree beside its source text, and elements carry a shared reference to
 * that Holder plus a raw node pointer. An element therefore stays usable after its document is
 * reloaded or destroyed. Byte offsets from pugixml become line numbers through the Holder's index
 * of line starts.
 */
#include "platform/services/xml_document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace eng {
namespace {

pugi::xml_node Node(void* n) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(n)); }

// The parsed tree with the text it came from, which positions are counted in.
struct Holder {
  pugi::xml_document doc;
  // load_buffer parses a copy, so this text stays as it was loaded and offsets still fit it.
  std::string text;
  std::vector<size_t> lineStarts{0};

  void IndexLines() {
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') lineStarts.push_back(i + 1);
  }
  int LineAt(ptrdiff_t offset) const {
    size_t at = offset < 0 ? 0 : std::min(static_cast<size_t>(offset), text.size());
    return static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), at) - lineStarts.begin());
  }
};

// The owner must be non-null and made from a Holder, since the cast is unchecked; elements test
// node_ before they come here.
Holder& Of(const std::shared_ptr<void>& owner) { return *static_cast<Holder*>(owner.get()); }

// Goes down the first child of each name and does not turn back: for "A/B" only the first A is
// searched. An empty path gives back the starting node.
pugi::xml_node FirstOnPath(pugi::xml_node from, std::string_view path) {
  pugi::xml_node cur = from;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string part(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Skips empty parts, so "/A//B" reads as "A/B".
    if (part.empty()) continue;
    cur = cur.child(part.c_str());
  }
  return cur;
}

// pugixml keeps a document type as a node and never expands the entities it declares,
// inside or outside; parse_doctype only keeps it from being an error.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_doctype;

}  // namespace

std::string XmlElement::Name() const { return node_ ? Node(node_).name() : ""; }

std::string XmlElement::Attribute(std::string_view name, std::string_view fallback) const {
  if (!node_) return std::string(fallback);
  pugi::xml_attribute a = Node(node_).attribute(std::string(name).c_str());
  // An attribute that is present but empty gives "", not the fallback.
  return a ? a.value() : std::string(fallback);
}

bool XmlElement::HasAttribute(std::string_view name) const {
  return node_ && Node(node_).attribute(std::string(name).c_str());
}

// Gives the first text or CDATA piece directly inside the element: "a" for "a<b/>c".
std::string XmlElement::Text() const { return node_ ? Node(node_).text().get() : ""; }

XmlElement XmlElement::SelectFirst(std::string_view path) const {
  if (!node_) return {};
  pugi::xml_node n = FirstOnPath(Node(node_), path);
  return n ? XmlElement(owner_, n.internal_object()) : XmlElement();
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> out;
  if (!node_) return out;
  for (pugi::xml_node c : Node(node_).children())
    if (c.type() == pugi::node_element) out.push_back(XmlElement(owner_, c.internal_object()));
  return out;
}

std::vector<std::string> XmlElement::AttributeNames() const {
  std::vector<std::string> out;
  if (!node_) return out;
  for (pugi::xml_attribute a = Node(node_).first_attribute(); a; a = a.next_attribute()) out.push_back(a.name());
  return out;
}

int XmlElement::Line() const { return node_ ? Of(owner_).LineAt(Node(node_).offset_debug()) : 0; }

int XmlElement::AttributeLine(std::string_view name) const {
  if (!node_) return 0;
  // Attributes carry no position of their own: find "name =" inside the start tag.
  const Holder& h = Of(owner_);
  const std::string_view text = h.text;
  const ptrdiff_t offset = Node(node_).offset_debug();
  // The offset points at the element's name, just after the "<".
  const size_t start = offset < 0 ? 0 : std::min(static_cast<size_t>(offset), text.size());
  size_t end = text.find('>', start);
  if (end == std::string_view::npos) end = text.size();
  size_t at = start;
  // Starting at + 1 passes over the element name's first character and keeps text[at - 1] in range
  // below.
  while (!name.empty() && (at = text.find(name, at + 1)) != std::string_view::npos && at < end) {
    size_t after = at + name.size();
    while (after < end && std::isspace(static_cast<unsigned char>(text[after]))) ++after;
    // Whitespace before and "=" after rule out partial names: looking for "id" in `<a uid="1"
    // id="2">` passes over the one inside "uid".
    bool boundary = std::isspace(static_cast<unsigned char>(text[at - 1]));
    if (boundary && after < end && text[after] == '=') return h.LineAt(static_cast<ptrdiff_t>(at));
  }
  return h.LineAt(static_cast<ptrdiff_t>(start));
}

XmlDocument::XmlDocument() : doc_(std::make_shared<Holder>()) {}

bool XmlDocument::Load(std::string text, const std::string& errorPrefix) {
  // A new Holder for each load leaves elements of an earlier load with their own tree.
  auto holder = std::make_shared<Holder>();
  holder->text = std::move(text);
  holder->IndexLines();
  pugi::xml_parse_result r =
      holder->doc.load_buffer(holder->text.data(), holder->text.size(), kParseOptions, pugi::encoding_auto);
  loaded_ = static_cast<bool>(r);
  errorLine_ = loaded_ ? 1 : holder->LineAt(r.offset);
  error_ = loaded_ ? "" : errorPrefix + r.description() + " at line " + std::to_string(errorLine_);
  doc_ = holder;
  return loaded_;
}

bool XmlDocument::LoadText(std::string_view text) { return Load(std::string(text), ""); }

bool XmlDocument::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  if (in) bytes << in.rdbuf();
  // Catches a file that did not open. An empty file gets past this and fails in Load, as it has no
  // root element.
  if (!in) {
    // Drops the tree of an earlier load, so a failed one leaves nothing old behind.
    doc_ = std::make_shared<Holder>();
    loaded_ = false;
    errorLine_ = 1;
    error_ = path + ": cannot be read";
    return false;
  }
  return Load(bytes.str(), path + ": ");
}

int XmlDocument::DoctypeLine() const {
  if (!loaded_) return 0;
  const Holder& h = Of(doc_);
  // The document type is a sibling of the root element, so only top-level nodes are searched.
  for (pugi::xml_node n = h.doc.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_doctype) return h.LineAt(n.offset_debug());
  return 0;
}

XmlElement XmlDocument::SelectFirst(std::string_view path) const {
  if (!loaded_) return {};  // a failed parse leaves a partial tree that must not be read
  const pugi::xml_document& doc = Of(doc_).doc;
  pugi::xml_node n = FirstOnPath(doc, path);
  // An empty path ends on the document node itself, which is no element and so gives null.
  return n && n != doc ? XmlElement(doc_, n.internal_object()) : XmlElement();
}

XmlElement XmlDocument::Root() const {
  if (!loaded_) return {};
  // Passes over the declaration, document type and comments that may stand before the root.
  pugi::xml_node n = Of(doc_).doc.document_element();
  return n ? XmlElement(doc_, n.internal_object()) : XmlElement();
}

}  // namespace eng
