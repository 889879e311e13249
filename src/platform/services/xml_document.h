#pragma once
// Reading XML documents: load, find the first element on a path, read attributes.
// Entities are never expanded beyond the five predefined ones and character references;
// a document type's entity declarations, inside or outside, are ignored.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class XmlElement {
 public:
  XmlElement() = default;
  bool IsNull() const { return !node_; }
  explicit operator bool() const { return node_ != nullptr; }
  std::string Name() const;
  /// The attribute's text, or fallback when the element has no such attribute.
  std::string Attribute(std::string_view name, std::string_view fallback = "") const;
  bool HasAttribute(std::string_view name) const;
  /// The text inside the element.
  std::string Text() const;
  /// The first child element on a path "A/B" below this one, or a null element.
  XmlElement SelectFirst(std::string_view path) const;
  std::vector<XmlElement> Children() const;
  /// Names of the element's attributes, in document order.
  std::vector<std::string> AttributeNames() const;
  /// 1-based line of the element's start tag in the loaded text (0 for a null element).
  int Line() const;
  /// 1-based line where the attribute's name stands in the start tag; the element's line
  /// when it has no such attribute.
  int AttributeLine(std::string_view name) const;

 private:
  friend class XmlDocument;
  XmlElement(std::shared_ptr<void> owner, void* node) : owner_(std::move(owner)), node_(node) {}
  std::shared_ptr<void> owner_;  // keeps the document alive
  void* node_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();
  /// Parses text; false with a reason in Error() when it is not well-formed.
  bool LoadText(std::string_view text);
  bool LoadFile(const std::string& path);
  const std::string& Error() const { return error_; }
  /// 1-based line where the parse stopped (1 when it did not fail).
  int ErrorLine() const { return errorLine_; }
  /// 1-based line of the document type declaration, or 0 when the document has none.
  int DoctypeLine() const;
  bool IsLoaded() const { return loaded_; }
  /// The first element on a path from the document ("VorlixGames/MenuAd"), or null.
  XmlElement SelectFirst(std::string_view path) const;
  XmlElement Root() const;

 private:
  bool Load(std::string text, const std::string& errorPrefix);

  std::shared_ptr<void> doc_;
  std::string error_;
  int errorLine_ = 1;
  bool loaded_ = false;
};

}  // namespace eng
