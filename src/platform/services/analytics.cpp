/*
 * Turns analytics calls into AnalyticsEvent records and hands them to the backend in Services. The
 * event calls fill in a record and pass it to Send, which stamps the time and calls Record. User
 * details are first stored in the shared front-end state, and SendUser then builds a record from
 * all that is known so far. ToJsonLine gives the text form of a record, which
 * RecordingAnalytics::Lines reuses without the time.
 */
#include "platform/services/analytics.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/services/services.h"

namespace eng {
namespace {

const char* GenderName(UserGender g) {
  switch (g) {
    case UserGender::Female: return "female";
    case UserGender::Male: return "male";
    case UserGender::Unknown: return "unknown";
  }
  return "unknown";
}

double Now() {
  Engine* e = Engine::CurrentOrNull();
  // Without an engine the time is 0, so events can be sent before one exists.
  return e ? e->GetTime().UnscaledTime() : 0.0;
}

void Send(AnalyticsEvent e) {
  e.t = Now();
  Services::Get().Analytics().Record(e);
}

void SendUser() {
  auto& st = Services::Get().AnalyticsFrontEnd();
  AnalyticsEvent e;
  e.kind = AnalyticsEvent::Kind::User;
  // Details not set yet stay empty and are written as null. Setting the gender and then the birth
  // year sends two events, the second carrying both.
  if (st.gender) e.gender = static_cast<UserGender>(*st.gender);
  e.birthYear = st.birthYear;
  Send(std::move(e));
}

// nlohmann's dump gives valid JSON strings; the time is written by hand for its fixed
// three decimals.
std::string JsonText(const std::string& s) {
  // The replace handler turns invalid UTF-8 into the replacement character, where the default
  // handler would throw.
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

const char* ProgressionStatusName(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "?";
}

// Builds one object with t first, which Lines relies on: a time of 1.5 starts it as
// {"t":1.500,"kind":.
std::string AnalyticsEvent::ToJsonLine() const {
  char t3[48];
  std::snprintf(t3, sizeof t3, "%.3f", t);
  std::string out = std::string("{\"t\":") + t3 + ",\"kind\":";
  switch (kind) {
    case Kind::Progression:
      out += "\"progression\",\"status\":\"" + std::string(ProgressionStatusName(status)) + "\",\"name\":" +
             JsonText(name) + ",\"name2\":" + (name2 ? JsonText(*name2) : "null") +
             ",\"score\":" + std::to_string(score);
      break;
    case Kind::Custom: {
      out += "\"custom\",\"name\":" + JsonText(name) + ",\"values\":{";
      bool first = true;
      for (auto& [k, v] : values) {
        if (!first) out += ',';
        first = false;
        out += JsonText(k) + ':';
        // A float is widened to double before printing, so 0.1f comes out as 0.10000000149011612,
        // and a non-finite one as null. The last branch takes the value for a string; std::get
        // throws if the variant holds another type.
        if (auto* i = std::get_if<int>(&v)) out += std::to_string(*i);
        else if (auto* f = std::get_if<float>(&v)) out += nlohmann::json(*f).dump();
        else out += JsonText(std::get<std::string>(v));
      }
      out += '}';
      break;
    }
    case Kind::User:
      out += "\"user\",\"gender\":" + (gender ? JsonText(GenderName(*gender)) : std::string("null")) +
             ",\"birthYear\":" + (birthYear ? std::to_string(*birthYear) : std::string("null"));
      break;
  }
  out += '}';
  return out;
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view name, int score) {
  AnalyticsEvent e;
  e.status = status;
  e.name = std::string(name);
  e.score = score;
  Send(std::move(e));
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view name, std::string_view name2,
                                 int score) {
  AnalyticsEvent e;
  e.status = status;
  e.name = std::string(name);
  e.name2 = std::string(name2);
  e.score = score;
  Send(std::move(e));
}

void Analytics::CustomEvent(std::string_view name, AnalyticsValues values) {
  AnalyticsEvent e;
  e.kind = AnalyticsEvent::Kind::Custom;
  e.name = std::string(name);
  e.values = std::move(values);
  Send(std::move(e));
}

void Analytics::SetUserGender(UserGender gender) {
  Services::Get().AnalyticsFrontEnd().gender = static_cast<int>(gender);
  SendUser();
}

void Analytics::SetUserBirthYear(int year) {
  Services::Get().AnalyticsFrontEnd().birthYear = year;
  SendUser();
}

// Stores both values before sending, so one event goes out instead of two.
void Analytics::SetUserInfo(UserGender gender, int birthYear) {
  auto& st = Services::Get().AnalyticsFrontEnd();
  st.gender = static_cast<int>(gender);
  st.birthYear = birthYear;
  SendUser();
}

void AppAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // Everything the desktop SDK needs is linked in, so the check always finds it available;
  // it still completes on a later frame, as the real one does.
  Services& s = Services::Get();
  ++s.AnalyticsFrontEnd().pendingChecks;
  s.Post([done = std::move(done)] {
    // The count drops before done runs, so the callback no longer sees its own check as pending.
    --Services::Get().AnalyticsFrontEnd().pendingChecks;
    if (done) done(DependencyStatus::Available);
  });
}

void AppAnalytics::SetAnalyticsCollectionEnabled(bool on) {
  Services::Get().AnalyticsFrontEnd().collectionEnabled = on;
}

bool AppAnalytics::IsAnalyticsCollectionEnabled() {
  return Services::Get().AnalyticsFrontEnd().collectionEnabled;
}

std::vector<std::string> RecordingAnalytics::Lines() const {
  std::vector<std::string> out;
  for (const auto& e : events_) {
    std::string line = e.ToJsonLine();
    // The first comma ends the time field, so {"t":1.500,"kind":"user",...} becomes
    // {"kind":"user",...} and lines can be compared whatever the timing.
    size_t comma = line.find(',');
    out.push_back("{" + line.substr(comma + 1));
  }
  return out;
}

}  // namespace eng
