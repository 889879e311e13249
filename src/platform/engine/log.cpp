/*
 * Formats each log text as one stamped line and hands it to stderr, an open file and the
 * registered sinks. All of them share one process-wide LogState, guarded by its mutex. Write does
 * its output under the lock but calls the sinks after releasing it. LogCapture is itself a sink,
 * registered for as long as it lives.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/utf8.h"

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool toStderr = true;
  int nextSink = 1;
  std::map<int, Log::Sink> sinks;
};

LogState& State() {
  // Built on first use, so logging also works while other static objects are being initialised.
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

double NowUnscaled() {
  Engine* e = Engine::CurrentOrNull();
  // Lines written while there is no engine are stamped 0.
  return e ? e->GetTime().UnscaledTime() : 0.0;
}

}  // namespace

std::string Log::FormatLine(LogLevel level, std::string_view text) {
  char stamp[64];
  // Only the prefix goes through the fixed buffer; the text is appended afterwards, so a long one
  // is not cut. A warning at 12.3456 starts "[t=12.346] [warning] ".
  std::snprintf(stamp, sizeof stamp, "[t=%.3f] [%s] ", NowUnscaled(), LevelName(level));
  std::string line(stamp);
  line.append(text);
  return line;
}

void Log::Write(LogLevel level, std::string_view raw) {
  // Logged values come from configuration documents, downloads and links: a newline or a
  // separator inside one would start a line of its own that reads like the game's.
  std::string escaped = EscapeControls(raw);
  std::string_view text = escaped;
  std::string line = FormatLine(level, text);
  // Sinks may log themselves (a test helper printing what it saw); copy them out first.
  std::vector<Sink> sinks;
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file.is_open()) {
      s.file << line << '\n';
      // Flushed per line, so the file is up to date even if the process ends abruptly.
      s.file.flush();
    }
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Called without the lock, because std::mutex is not recursive and a sink that logs would block
  // on itself. Sinks run in the order they were added, and one added during this loop first sees
  // the next line. The views passed are valid only during the call.
  for (auto& sink : sinks) sink(level, text, line);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Opening a stream that is already open fails, so any earlier file is closed first.
  s.file.close();
  s.file.open(path, std::ios::out | std::ios::trunc);
  return s.file.is_open();
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file.close();
}

void Log::SetStderr(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextSink++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // An unknown id is ignored.
  s.sinks.erase(id);
}

LogCapture::LogCapture() {
  // The sink holds this, which is why a capture cannot be copied and must remove its sink when
  // destroyed.
  id_ = Log::AddSink([this](LogLevel level, std::string_view text, std::string_view) {
    entries_.push_back({level, std::string(text), NowUnscaled()});
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const {
  for (auto& e : entries_)
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& e : entries_)
    if (e.text == text) ++n;
  return n;
}

// The pointer leads into entries_, so the next recorded line or Clear may invalidate it.
const LogCapture::Entry* LogCapture::Find(std::string_view text) const {
  for (auto& e : entries_)
    if (e.text == text) return &e;
  return nullptr;
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.text);
  return out;
}

}  // namespace eng
