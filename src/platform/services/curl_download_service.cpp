#include "platform/services/curl_download_service.h"

#include <curl/curl.h>

#include <cstdlib>
#include <vector>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/parse_number.h"
#include "platform/image/texture_loader.h"

namespace eng {
namespace {

struct Transfer {
  uint64_t id = 0;
  DownloadKind kind = DownloadKind::Text;
  std::string url;
  std::string body;
  std::optional<WebPost> post;
  curl_slist* headers = nullptr;
  size_t cap = 0;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  CURL* easy = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->body.size() + n > t->cap) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

double SettingNumber(const char* key, double fallback) {
  std::string v = App::Setting(key, "");
  if (v.empty()) return fallback;
  double d = 0;
  if (ParseNumber(v, d) && d > 0) return d;
  // A maker's typo would otherwise pass unnoticed behind the default.
  Log::Warning(Str("settings: ", key, " is '", v, "'; expected a number above 0; using ", fallback));
  return fallback;
}

void InitCurlOnce() {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)ok;
}

CURL* MakeEasy(Transfer& t, const CurlDownloadService::Options& o) {
  CURL* e = curl_easy_init();
  if (!e) return nullptr;
  curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A redirect may never lead to a local file.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(o.connectTimeoutSeconds * 1000));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(o.totalTimeoutSeconds * 1000));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "SkywayStunts/" SKYWAY_VERSION);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  if (t.post) {
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.post->body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.post->body.size()));
    for (auto& h : t.post->headers) t.headers = curl_slist_append(t.headers, h.c_str());
    // No "Expect: 100-continue" round trip before the body.
    t.headers = curl_slist_append(t.headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  }
  return e;
}

WebResult ResultOf(CURL* e, Transfer& t, CURLcode code) {
  WebResult r;
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  r.statusCode = static_cast<int>(status);
  char* contentType = nullptr;
  if (curl_easy_getinfo(e, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
    r.contentType = contentType;
  if (t.tooLarge) {
    r.error = Str("download: larger than the cap of ", t.cap, " bytes");
  } else if (code != CURLE_OK) {
    r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
  } else if (status != 0 && (status < 200 || status > 299)) {
    r.error = Str("HTTP ", status);
  }
  r.body = std::move(t.body);
  if (!r.error.empty()) r.body.clear();
  return r;
}

}  // namespace

CurlDownloadService::Options CurlDownloadService::OptionsFromSettings() {
  Options o;
  o.connectTimeoutSeconds = SettingNumber("downloadConnectTimeoutSeconds", o.connectTimeoutSeconds);
  o.totalTimeoutSeconds = SettingNumber("downloadTotalTimeoutSeconds", o.totalTimeoutSeconds);
  o.maxTextBytes = size_t(SettingNumber("downloadMaxTextBytes", double(o.maxTextBytes)));
  o.maxImageBytes = size_t(SettingNumber("downloadMaxImageBytes", double(o.maxImageBytes)));
  return o;
}

CurlDownloadService::CurlDownloadService(Options options) : options_(options) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { Run(); });
}

CurlDownloadService::~CurlDownloadService() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlDownloadService::Start(WebRequestRef request) {
  uint64_t id = ++nextId_;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<WebPost> post;
    if (request->Post()) post = *request->Post();
    queued_.push_back({id, request->Url(), request->Kind(), std::move(post)});
  }
  requests_[id] = std::move(request);
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlDownloadService::Run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Transfer>> active;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) break;
      while (!queued_.empty() && int(active.size()) < options_.maxInFlight) {
        Job job = std::move(queued_.front());
        queued_.pop_front();
        auto t = std::make_unique<Transfer>();
        t->id = job.id;
        t->kind = job.kind;
        t->url = std::move(job.url);
        t->post = std::move(job.post);
        t->cap = job.kind == DownloadKind::Image ? options_.maxImageBytes : options_.maxTextBytes;
        CURL* e = MakeEasy(*t, options_);
        if (!e) {
          WebResult r;
          r.error = "download: cannot start a transfer";
          done_.push_back({t->id, std::move(r)});
          continue;
        }
        t->easy = e;
        curl_multi_add_handle(multi, e);
        active.push_back(std::move(t));
      }
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      CURL* e = m->easy_handle;
      Transfer* t = nullptr;
      curl_easy_getinfo(e, CURLINFO_PRIVATE, &t);
      WebResult r = ResultOf(e, *t, m->data.result);
      curl_multi_remove_handle(multi, e);
      curl_easy_cleanup(e);
      curl_slist_free_all(t->headers);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back({t->id, std::move(r)});
      }
      std::erase_if(active, [t](const auto& a) { return a.get() == t; });
    }
    curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  for (auto& t : active) {
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
  }
}

void CurlDownloadService::Pace() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point now = Clock::now();
  Engine* e = Engine::CurrentOrNull();
  if (options_.paceVirtualClock && e && !requests_.empty() && lastFrame_ != Clock::time_point{}) {
    auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(e->GetTime().UnscaledDelta()));
    Clock::time_point target = lastFrame_ + frame;
    if (target > now) {
      std::this_thread::sleep_until(target);
      now = target;
    }
  }
  lastFrame_ = now;
}

void CurlDownloadService::BeginFrame() {
  Pace();
  std::vector<Done> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done.swap(done_);
  }
  for (auto& d : done) {
    auto it = requests_.find(d.id);
    if (it == requests_.end()) continue;
    if (it->second->Kind() == DownloadKind::Image && d.result.error.empty()) {
      decoder_.Submit(d.id, d.result.body);
      decoding_[d.id] = std::move(d.result);
      continue;
    }
    Hand(d.id, std::move(d.result));
  }
  for (auto& decoded : decoder_.TakeFinished()) {
    auto it = decoding_.find(decoded.id);
    auto request = requests_.find(decoded.id);
    if (it == decoding_.end() || request == requests_.end()) continue;
    WebResult result = std::move(it->second);
    decoding_.erase(it);
    const std::string& url = request->second->Url();
    if (decoded.ok) result.texture = TextureLoader::FromImage(std::move(decoded.image), url);
    else result.decodeError = Str("image: ", url, ": ", decoded.error);
    result.decoded = true;
    Hand(decoded.id, std::move(result));
  }
}

void CurlDownloadService::Hand(uint64_t id, WebResult result) {
  auto it = requests_.find(id);
  if (it == requests_.end()) return;
  WebRequestRef request = std::move(it->second);
  requests_.erase(it);
  if (!result.error.empty()) Log::Warning(Str("download: ", request->Url(), ": ", result.error));
  request->Finish(std::move(result));
}

}  // namespace eng
