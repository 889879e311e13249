#pragma once
// Opening a link in the system's browser or store app.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Url {
 public:
  /// Opens http, https and market links (logged "open URL: ..."); anything else is logged
  /// as refused and not opened. Returns whether the link was handed on.
  static bool Open(std::string_view url);
  /// The test Open applies: the scheme, no control, direction or malformed characters, no
  /// user info before the host.
  static bool IsAllowed(std::string_view url);
  /// Why Open would refuse url ("" when it would not).
  static std::string RefusalReason(std::string_view url);
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  /// Hands an allowed link to the system; false when that failed.
  virtual bool Launch(const std::string& url) = 0;
};

/// The tests' recorder.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool Launch(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

/// Desktop: starts xdg-open with an argument vector (never a shell) and does not wait.
/// A market link goes to the store's web page, since no desktop app takes market: links.
class XdgUrlOpener : public UrlOpener {
 public:
  explicit XdgUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool Launch(const std::string& url) override;
  /// The address handed to the program for url.
  static std::string DesktopAddress(const std::string& url);

 private:
  std::string program_;
};

}  // namespace eng
