/*
 * Holds pending requests in a list sorted by due time and mirrors them in an SQLite table.
 * Schedule stores a request and inserts it in order; BeginFrame takes due entries off the front,
 * deletes their rows and shows them. Open appends the stored rows to the list, so it belongs
 * before the first Schedule, whose binary search needs sorted entries. Without a database, storing
 * and removing do nothing and the list alone carries the requests.
 */
#include "platform/services/sqlite_notification_service.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/app.h"
#include "platform/engine/log.h"
#include "platform/services/spawn_detached.h"
#include "platform/services/sqlite_db.h"

namespace eng {
namespace {

// The id is not unique here: rows with the same id may stand side by side, which is why Remove
// also matches the due time.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notifications(id INTEGER NOT NULL, due REAL NOT NULL, request BLOB NOT NULL)";

double WallEpoch() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

nlohmann::json ToJson(const NotificationRequest& r) {
  return {{"id", r.id},           {"delaySeconds", r.delaySeconds},
          {"title", r.title},     {"message", r.message},
          {"ticker", r.ticker},   {"sound", r.sound},
          {"vibrate", r.vibrate}, {"light", r.light},
          {"smallIcon", int(r.smallIcon)},
          {"color", {r.smallIconColor.r, r.smallIconColor.g, r.smallIconColor.b, r.smallIconColor.a}},
          {"largeIcon", r.largeIcon}};
}

bool FromJson(const std::string& text, NotificationRequest& r) {
  // With exceptions turned off, bad text parses to a discarded value, which is no object and so
  // gives false. Fields missing from an object take the defaults below.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  r.id = j.value("id", 0);
  r.delaySeconds = j.value("delaySeconds", 0.0);
  r.title = j.value("title", "");
  r.message = j.value("message", "");
  r.ticker = j.value("ticker", "");
  r.sound = j.value("sound", true);
  r.vibrate = j.value("vibrate", true);
  r.light = j.value("light", true);
  int icon = j.value("smallIcon", 0);
  // The range is checked before the cast, so a stored number outside the icons becomes Bell.
  r.smallIcon = icon >= 0 && icon <= int(NotificationIcon::Star) ? NotificationIcon(icon) : NotificationIcon::Bell;
  if (auto c = j.find("color"); c != j.end() && c->is_array() && c->size() == 4)
    r.smallIconColor = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), (*c)[3].get<float>()};
  r.largeIcon = j.value("largeIcon", "");
  return true;
}

// The stock icons as freedesktop icon names.
const char* DesktopIcon(NotificationIcon i) {
  switch (i) {
    case NotificationIcon::Bell: return "preferences-desktop-notification-bell";
    case NotificationIcon::Clock: return "alarm-symbolic";
    case NotificationIcon::Event: return "x-office-calendar";
    case NotificationIcon::Heart: return "emblem-favorite";
    case NotificationIcon::Message: return "mail-message-new";
    case NotificationIcon::Star: return "starred";
  }
  // Reached for a value outside the listed cases. The switch has no default, so a compiler with
  // switch warnings on can point out a new icon.
  return "dialog-information";
}

}  // namespace

SqliteNotificationService::SqliteNotificationService(std::string dbPath, std::string showProgram, Clock clock)
    : dbPath_(std::move(dbPath)), showProgram_(std::move(showProgram)), clock_(clock ? std::move(clock) : WallEpoch) {}

// Defined here, where SqliteDb is a complete type, as the unique_ptr needs to delete it.
SqliteNotificationService::~SqliteNotificationService() = default;

std::string SqliteNotificationService::FindDesktopNotifier() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string d; std::getline(dirs, d, ':');) {
    // An empty PATH entry means the current directory: "/usr/bin::/opt" is searched as "/usr/bin",
    // "." and "/opt". The bare name is returned, and the spawn call looks it up again.
    std::string p = (d.empty() ? "." : d) + "/notify-send";
    if (::access(p.c_str(), X_OK) == 0) return "notify-send";
  }
  return "";
}

bool SqliteNotificationService::Open() {
  db_ = std::make_unique<SqliteDb>();
  // These calls give 0 on success, so the chain stops at the first failure while the error text
  // still belongs to it.
  if (db_->Open(dbPath_) || db_->Exec("PRAGMA journal_mode=WAL") || db_->Exec(kSchema)) {
    Log::Error(Str("notifications: cannot open ", dbPath_, " (", db_->ErrorText(),
                   "); pending notifications are kept for this run only"));
    db_.reset();
    return false;
  }
  SqliteStatement s = db_->Prepare("SELECT due, request FROM notifications ORDER BY due");
  while (s.Step() == SQLITE_ROW) {
    // The stored due time counts, not the delaySeconds in the request, so a restart does not start
    // the delay again. The query's order is the order pending_ needs.
    Entry e{{}, s.Real(0)};
    if (FromJson(s.Bytes(1), e.request)) pending_.push_back(std::move(e));
  }
  return true;
}

void SqliteNotificationService::Store(const Entry& e) {
  if (!db_) return;
  SqliteStatement s = db_->Prepare("INSERT INTO notifications(id, due, request) VALUES(?1, ?2, ?3)");
  s.Bind(1, int64_t{e.request.id}).Bind(2, e.dueEpoch).BindBlob(3, ToJson(e.request).dump());
  if (s.Step() != SQLITE_DONE) Log::Error(Str("notifications: cannot store a request (", db_->ErrorText(), ")"));
}

void SqliteNotificationService::Remove(int id, double dueEpoch) {
  if (!db_) return;
  // Comparing doubles for equality works because the column holds the very value that Store bound
  // from the entry.
  SqliteStatement s = db_->Prepare("DELETE FROM notifications WHERE id = ?1 AND due = ?2");
  s.Bind(1, int64_t{id}).Bind(2, dueEpoch);
  s.Step();
}

int SqliteNotificationService::Schedule(const NotificationRequest& request) {
  // At clock 1000 a delay of 30 is due at 1030; a delay of -5 counts as 0 and is due at 1000.
  Entry e{request, clock_() + std::max(0.0, request.delaySeconds)};
  Store(e);
  // Finds the place after entries with an equal due time, so they keep the order of scheduling: 20
  // put into 10, 20, 30 lands just before 30.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), e.dueEpoch,
                             [](double due, const Entry& x) { return due < x.dueEpoch; });
  pending_.insert(at, std::move(e));
  return request.id;
}

void SqliteNotificationService::CancelAll() {
  pending_.clear();
  if (db_) db_->Exec("DELETE FROM notifications");
}

std::vector<NotificationRequest> SqliteNotificationService::Pending() const {
  std::vector<NotificationRequest> out;
  // delaySeconds in the copies is the delay as requested, not the time that is left.
  for (auto& e : pending_) out.push_back(e.request);
  return out;
}

void SqliteNotificationService::BeginFrame() {
  if (pending_.empty()) return;
  double now = clock_();
  while (!pending_.empty() && pending_.front().dueEpoch <= now) {
    // The entry is moved out because erase destroys its slot. Its row goes before it is shown, so
    // a run killed in between does not show it again next time.
    Entry e = std::move(pending_.front());
    pending_.erase(pending_.begin());
    Remove(e.request.id, e.dueEpoch);
    Show(e.request);
  }
}

void SqliteNotificationService::Show(const NotificationRequest& r) {
  Log::Info(Str("notification: ", r.title, ": ", r.message));
  if (showProgram_.empty()) return;
  // The "--" ends the options, so a title such as "-5 lives" is taken as text.
  std::vector<std::string> args{showProgram_, "--app-name=" + App::ProductName(),
                                std::string("--icon=") + DesktopIcon(r.smallIcon), "--", r.title, r.message};
  std::string error;
  // A failed start is only logged; the entry is already gone and is not tried again.
  if (!SpawnDetached(args, error)) Log::Warning(Str("notification: cannot start ", showProgram_, ": ", error));
}

}  // namespace eng
