/*
 * Wraps pugixml so that callers load XML and walk its elements without seeing the library's types.
 * Each load builds a new tree behind a shared pointer, and an element holds that pointer plus a
 * raw node pointer, so it outlives a reload or the document and keeps showing its old tree. A
 * lookup that finds nothing gives a null element, whose methods return empty or fallback values,
 * so calls can be chained without checks.
 */
#include "platform/services/xml_document.h"

#include <pugixml.hpp>

namespace eng {
namespace {

pugi::xml_node Node(void* n) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(n)); }

// Takes the first child of each name and never backtracks: if only the second of two A elements
// has a B, "A/B" finds nothing. Empty parts are skipped, so "/A//B" equals "A/B", and an empty
// path gives the start node.
pugi::xml_node FirstOnPath(pugi::xml_node from, std::string_view path) {
  pugi::xml_node cur = from;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string part(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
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
  // pugixml wants a terminated string, which a string_view does not promise, hence the copy.
  pugi::xml_attribute a = Node(node_).attribute(std::string(name).c_str());
  // An attribute that is present but empty gives "", not the fallback.
  return a ? a.value() : std::string(fallback);
}

bool XmlElement::HasAttribute(std::string_view name) const {
  return node_ && Node(node_).attribute(std::string(name).c_str());
}

std::string XmlElement::Text() const { return node_ ? Node(node_).text().get() : ""; }

XmlElement XmlElement::SelectFirst(std::string_view path) const {
  if (!node_) return {};
  pugi::xml_node n = FirstOnPath(Node(node_), path);
  return n ? XmlElement(owner_, n.internal_object()) : XmlElement();
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> out;
  if (!node_) return out;
  // Text is a child node in pugixml too, so the type test keeps only elements.
  for (pugi::xml_node c : Node(node_).children())
    if (c.type() == pugi::node_element) out.push_back(XmlElement(owner_, c.internal_object()));
  return out;
}

XmlDocument::XmlDocument() : doc_(std::make_shared<pugi::xml_document>()) {}

bool XmlDocument::LoadText(std::string_view text) {
  auto doc = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_auto);
  // The new tree replaces the old one even after a failed parse; loaded_ then keeps the lookups
  // away from it.
  doc_ = doc;
  loaded_ = static_cast<bool>(r);
  error_ = loaded_ ? "" : std::string(r.description()) + " at offset " + std::to_string(r.offset);
  return loaded_;
}

bool XmlDocument::LoadFile(const std::string& path) {
  auto doc = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result r = doc->load_file(path.c_str(), kParseOptions, pugi::encoding_auto);
  doc_ = doc;
  loaded_ = static_cast<bool>(r);
  error_ = loaded_ ? "" : path + ": " + r.description();
  return loaded_;
}

XmlElement XmlDocument::SelectFirst(std::string_view path) const {
  if (!loaded_) return {};  // a failed parse leaves a partial tree that must not be read
  auto* doc = static_cast<pugi::xml_document*>(doc_.get());
  pugi::xml_node n = FirstOnPath(*doc, path);
  // An empty path comes back as the document node itself, which is no element, so the result is
  // null.
  return n && n != *doc ? XmlElement(doc_, n.internal_object()) : XmlElement();
}

XmlElement XmlDocument::Root() const {
  if (!loaded_) return {};
  auto* doc = static_cast<pugi::xml_document*>(doc_.get());
  pugi::xml_node n = doc->document_element();
  return n ? XmlElement(doc_, n.internal_object()) : XmlElement();
}

}  // namespace eng
