/*
 * Work crosses between two threads through queued_ and done_, both guarded by mutex_. Start files
 * the request under a fresh id and queues a copy of what the transfer needs; Run turns each job
 * into a Transfer on the multi handle and pushes a WebResult under the same id. BeginFrame swaps
 * the results out and passes them to Hand, with good images going through the decoder first. The
 * worker sees ids and copied data, not the requests themselves, so requests_ and decoding_ need no
 * lock.
 */
#include "platform/services/curl_download_service.h"

#include <cstdlib>
#include <vector>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/parse_number.h"
#include "platform/image/texture_loader.h"
#include "platform/services/curl_library.h"

namespace eng {
namespace {

// libcurl keeps raw pointers to this object, its error buffer and its post body, so it must stay
// at one address until its easy handle is cleaned up. Run therefore holds each one by unique_ptr.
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

// A return value other than n makes libcurl end the transfer with a write error; tooLarge lets
// ResultOf report the cap instead. A body of exactly cap bytes still passes.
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

// An unset key gives the fallback silently, while text such as "abc", "0" or "-5" gives it with a
// warning.
double SettingNumber(const char* key, double fallback) {
  std::string v = App::Setting(key, "");
  if (v.empty()) return fallback;
  double d = 0;
  if (ParseNumber(v, d) && d > 0) return d;
  // A maker's typo would otherwise pass unnoticed behind the default.
  Log::Warning(Str("settings: ", key, " is '", v, "'; expected a number above 0; using ", fallback));
  return fallback;
}

// The caller owns both the returned handle and t.headers, and releases them once the transfer is
// over.
CURL* MakeEasy(const CurlLibrary& c, Transfer& t, const CurlDownloadService::Options& o) {
  CURL* e = c.easyInit();
  if (!e) return nullptr;
  c.easySetopt(e, CURLOPT_URL, t.url.c_str());
  c.easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A redirect may never lead to a local file.
  c.easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  c.easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  c.easySetopt(e, CURLOPT_MAXREDIRS, 10L);
  c.easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  c.easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // libcurl reads these options as a long in milliseconds, so 2.5 seconds becomes 2500.
  c.easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(o.connectTimeoutSeconds * 1000));
  c.easySetopt(e, CURLOPT_TIMEOUT_MS, long(o.totalTimeoutSeconds * 1000));
  // Transfers run off the main thread, where libcurl's signal-based timeouts must not be used.
  c.easySetopt(e, CURLOPT_NOSIGNAL, 1L);
  c.easySetopt(e, CURLOPT_ACCEPT_ENCODING, "");
  c.easySetopt(e, CURLOPT_USERAGENT, "SkywayStunts/" SKYWAY_VERSION);
  c.easySetopt(e, CURLOPT_WRITEFUNCTION, OnData);
  c.easySetopt(e, CURLOPT_WRITEDATA, &t);
  c.easySetopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  c.easySetopt(e, CURLOPT_PRIVATE, &t);
  // Setting an option again replaces its earlier value, so a post is narrowed to http and https
  // and follows no redirect. A 302 answer to a post thus ends as the error "HTTP 302".
  if (t.post) {
    c.easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easySetopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // libcurl does not copy this buffer; it reads from t.post while sending. The explicit size
    // lets the body contain zero bytes.
    c.easySetopt(e, CURLOPT_POSTFIELDS, t.post->body.data());
    c.easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.post->body.size()));
    for (auto& h : t.post->headers) t.headers = c.slistAppend(t.headers, h.c_str());
    // No "Expect: 100-continue" round trip before the body.
    t.headers = c.slistAppend(t.headers, "Expect:");
    c.easySetopt(e, CURLOPT_HTTPHEADER, t.headers);
  }
  return e;
}

// Needs the easy handle still open, because the content type string belongs to it and is copied
// here.
WebResult ResultOf(const CurlLibrary& c, CURL* e, Transfer& t, CURLcode code) {
  WebResult r;
  long status = 0;
  c.easyGetinfo(e, CURLINFO_RESPONSE_CODE, &status);
  r.statusCode = static_cast<int>(status);
  char* contentType = nullptr;
  if (c.easyGetinfo(e, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
    r.contentType = contentType;
  // The order matters: hitting the cap also gives a failing code, and its own message must win. A
  // status of 0, as a file transfer has, is not an error.
  if (t.tooLarge) {
    r.error = Str("download: larger than the cap of ", t.cap, " bytes");
  } else if (code != CURLE_OK) {
    r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(c.easyStrerror(code));
  } else if (status != 0 && (status < 200 || status > 299)) {
    r.error = Str("HTTP ", status);
  }
  // A failed result carries no body, so a 404 page or a partial download is not passed on as
  // content.
  r.body = std::move(t.body);
  if (!r.error.empty()) r.body.clear();
  return r;
}

}  // namespace

// The defaults in Options serve as the fallbacks. Byte counts lose any fraction, so 1000.9 becomes
// 1000.
CurlDownloadService::Options CurlDownloadService::OptionsFromSettings() {
  Options o;
  o.connectTimeoutSeconds = SettingNumber("downloadConnectTimeoutSeconds", o.connectTimeoutSeconds);
  o.totalTimeoutSeconds = SettingNumber("downloadTotalTimeoutSeconds", o.totalTimeoutSeconds);
  o.maxTextBytes = size_t(SettingNumber("downloadMaxTextBytes", double(o.maxTextBytes)));
  o.maxImageBytes = size_t(SettingNumber("downloadMaxImageBytes", double(o.maxImageBytes)));
  return o;
}

CurlDownloadService::CurlDownloadService(Options options) : options_(std::move(options)) {}

// The wakeup is sent under the lock because Run clears multi_ under that lock before it destroys
// the handle. If multi_ is still null, the worker finds stop_ at the top of its loop.
CurlDownloadService::~CurlDownloadService() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    if (multi_) curl_->multiWakeup(static_cast<CURLM*>(multi_));
  }
  worker_.join();
}

void CurlDownloadService::Start(WebRequestRef request) {
  uint64_t id = ++nextId_;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Once the worker has given up, nobody empties queued_, so the failure goes straight to done_
    // and reaches the request in a later BeginFrame.
    if (!unusable_.empty()) {
      WebResult r;
      r.error = unusable_;
      done_.push_back({id, std::move(r)});
    } else {
      std::optional<WebPost> post;
      if (request->Post()) post = *request->Post();
      queued_.push_back({id, request->Url(), request->Kind(), std::move(post)});
      // Before the worker has its multi handle it has not yet looked at the queue.
      if (multi_) curl_->multiWakeup(static_cast<CURLM*>(multi_));
    }
  }
  requests_[id] = std::move(request);
  // A worker that returned early stays joinable, so a failed load does not start a second thread.
  if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
}

void CurlDownloadService::Run() {
  std::string error;
  // Loading happens outside the lock so that Start and BeginFrame need not wait for it.
  const CurlLibrary* curl = CurlLibrary::Load(options_.library, error);
  CURLM* multi = curl ? curl->multiInit() : nullptr;
  if (curl && !multi) error = "libcurl cannot start its transfer engine";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The reason is stored and the queue emptied under one lock: a job is either failed here or
    // meets unusable_ in Start.
    if (!multi) {
      unusable_ = error;
      for (Job& job : queued_) {
        WebResult r;
        r.error = error;
        done_.push_back({job.id, std::move(r)});
      }
      queued_.clear();
      return;
    }
    curl_ = curl;
    multi_ = multi;
  }
  std::vector<std::unique_ptr<Transfer>> active;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) {
        multi_ = nullptr;
        break;
      }
      // With the default limit of 6, eight jobs start six transfers and leave two queued until a
      // later pass finds room.
      while (!queued_.empty() && int(active.size()) < options_.maxInFlight) {
        Job job = std::move(queued_.front());
        queued_.pop_front();
        auto t = std::make_unique<Transfer>();
        t->id = job.id;
        t->kind = job.kind;
        t->url = std::move(job.url);
        t->post = std::move(job.post);
        t->cap = job.kind == DownloadKind::Image ? options_.maxImageBytes : options_.maxTextBytes;
        CURL* e = MakeEasy(*curl, *t, options_);
        if (!e) {
          WebResult r;
          r.error = "download: cannot start a transfer";
          done_.push_back({t->id, std::move(r)});
          continue;
        }
        t->easy = e;
        curl->multiAddHandle(multi, e);
        active.push_back(std::move(t));
      }
    }
    int running = 0;
    curl->multiPerform(multi, &running);
    int left = 0;
    while (CURLMsg* m = curl->multiInfoRead(multi, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      CURL* e = m->easy_handle;
      Transfer* t = nullptr;
      curl->easyGetinfo(e, CURLINFO_PRIVATE, &t);
      // The result is taken before the handle is removed, since neither the message m nor the
      // handle's strings outlive that.
      WebResult r = ResultOf(*curl, e, *t, m->data.result);
      curl->multiRemoveHandle(multi, e);
      curl->easyCleanup(e);
      curl->slistFreeAll(t->headers);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back({t->id, std::move(r)});
      }
      // Destroys the Transfer, so t must not be used after this.
      std::erase_if(active, [t](const auto& a) { return a.get() == t; });
    }
    // Waits up to 100 ms for socket activity. A wakeup sent before this call makes it return at
    // once, so a job queued meanwhile is not held up.
    curl->multiPoll(multi, nullptr, 0, 100, nullptr);
  }
  // Transfers cut off by stop_ produce no result. The easy handles must leave the multi handle
  // before it is cleaned up.
  for (auto& t : active) {
    curl->multiRemoveHandle(multi, t->easy);
    curl->easyCleanup(t->easy);
    curl->slistFreeAll(t->headers);
  }
  curl->multiCleanup(multi);
}

// If the last frame was at 0 ms, the virtual step is 16 ms and 5 ms have passed, this sleeps for
// about 11 ms. A late frame does not sleep, and its delay is not made up later.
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
  // Updated even when nothing is in flight, so the first paced frame measures from the frame
  // before it.
  lastFrame_ = now;
}

void CurlDownloadService::BeginFrame() {
  Pace();
  std::vector<Done> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping keeps the lock short and leaves it free while requests finish, so a Start made from
    // Finish can take it.
    done.swap(done_);
  }
  for (auto& d : done) {
    auto it = requests_.find(d.id);
    if (it == requests_.end()) continue;
    // A failed image skips the decoder and is handed over at once. The others stay in requests_
    // while decoding and still count as in flight.
    if (it->second->Kind() == DownloadKind::Image && d.result.error.empty()) {
      if (!decoder_) decoder_ = std::make_unique<ImageDecodeWorker>();
      decoder_->Submit(d.id, d.result.body);
      decoding_[d.id] = std::move(d.result);
      continue;
    }
    Hand(d.id, std::move(d.result));
  }
  if (!decoder_) return;
  for (auto& decoded : decoder_->TakeFinished()) {
    auto it = decoding_.find(decoded.id);
    auto request = requests_.find(decoded.id);
    if (it == decoding_.end() || request == requests_.end()) continue;
    WebResult result = std::move(it->second);
    decoding_.erase(it);
    const std::string& url = request->second->Url();
    // A decode failure goes into decodeError and leaves error empty, because the transfer itself
    // succeeded.
    if (decoded.ok) result.texture = TextureLoader::FromImage(std::move(decoded.image), url);
    else result.decodeError = Str("image: ", url, ": ", decoded.error);
    result.decoded = true;
    Hand(decoded.id, std::move(result));
  }
}

// The entry is erased before Finish runs, so the request no longer counts as in flight and Finish
// may lead to changes in requests_. The local reference keeps the request alive meanwhile.
void CurlDownloadService::Hand(uint64_t id, WebResult result) {
  auto it = requests_.find(id);
  if (it == requests_.end()) return;
  WebRequestRef request = std::move(it->second);
  requests_.erase(it);
  if (!result.error.empty()) Log::Warning(Str("download: ", request->Url(), ": ", result.error));
  request->Finish(std::move(result));
}

}  // namespace eng
