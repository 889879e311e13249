#pragma once
// The engine's log: "[t=12.345] [info] text" lines to stderr, an optional file and sinks.
// Control characters, line separators and malformed UTF-8 in a text are written as escapes
// (EscapeControls), so every entry is exactly one line; sinks see the escaped text.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel level, std::string_view text, std::string_view line)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  /// Also writes every line to this file (truncated first); false if it cannot be opened.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  /// Stderr output on or off (tests keep it quiet).
  static void SetStderr(bool on);
  /// Adds a sink; returns an id for RemoveSink. Sinks see every line.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Formats a line with the current unscaled time.
  static std::string FormatLine(LogLevel level, std::string_view text);
};

/// Concatenates values with operator<< into one string: Str("level ", 3, " done").
template <class... Args>
std::string Str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

/// Records the log's texts while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Entry {
    LogLevel level;
    std::string text;
    double unscaledTime;
  };
  const std::vector<Entry>& Entries() const { return entries_; }
  bool Contains(std::string_view text) const;
  /// Number of entries whose text equals text exactly.
  int Count(std::string_view text) const;
  /// First entry with exactly this text, or nullptr.
  const Entry* Find(std::string_view text) const;
  std::vector<std::string> Texts() const;
  void Clear() { entries_.clear(); }

 private:
  int id_;
  std::vector<Entry> entries_;
};

}  // namespace eng
