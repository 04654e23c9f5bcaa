/*
 * Runs HTTP transfers on curl's multi interface, driven by poll() from a frame hook. send()
 * prepares a Transfer and files it in `transfers_` under an id; poll() then moves the bytes,
 * reports progress, gathers finished, failed and timed-out transfers, and calls their onDone after
 * removing them. Callbacks run from poll() only, so even a transfer that fails inside send() is
 * reported by a later poll(). cancel() drops a transfer without calling back.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

constexpr long kFirstSuccessStatus = 200;
constexpr long kLastSuccessStatus = 299;
constexpr const char* kPartSuffix = ".part";

CURLM* multiOf(void* m) { return static_cast<CURLM*>(m); }

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

// curl holds the address of this object as its callback argument, so a Transfer must not move
// while its handle is in use; the map keeps it behind a pointer.
struct HttpClient::Transfer {
  TransferId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  Callbacks callbacks;
  std::string body;        // POST fields; curl reads them in place
  std::string received;
  std::FILE* file = nullptr;
  std::string downloadPath;
  bool fileFailed = false;
  double started = 0;
  double timeout = 0;
  std::int64_t now = 0, total = -1;
  bool progressChanged = false;
  std::optional<HttpResponse> early;  // failed before it started

  // The easy handle must have left the multi handle before this runs; poll(), cancel() and the
  // client's destructor see to that.
  ~Transfer() {
    if (file) std::fclose(file);
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }

  // Bytes go either to the file or to `received`, so a download's response has an empty body.
  static size_t write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->file) {
      if (std::fwrite(data, 1, n, t->file) != n) {
        t->fileFailed = true;
        return 0;  // curl ends the transfer with a write error
      }
    } else {
      t->received.append(data, n);
    }
    return n;
  }

  // Only records the numbers, as it runs inside curl_multi_perform(), where handles may not be
  // added or removed; poll() calls onProgress afterwards. curl gives a total of 0 when the size is
  // unknown, kept here as -1.
  static int progress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    const std::int64_t total = dlTotal > 0 ? static_cast<std::int64_t>(dlTotal) : -1;
    if (dlNow != t->now || total != t->total) {
      t->now = static_cast<std::int64_t>(dlNow);
      t->total = total;
      t->progressChanged = true;
    }
    return 0;
  }
};

HttpClient& HttpClient::get() {
  static HttpClient client;
  return client;
}

// The director is made first, so that it outlives the client and its hook can be removed.
HttpClient::HttpClient() : hook_(Director::get().addFrameHook([this] { poll(); })) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  // The hook goes first so that no poll() meets a client half torn down; the easy handles leave
  // the multi handle before they are freed, and the multi handle goes last.
  Director::get().removeFrameHook(hook_);
  for (auto& [id, t] : transfers_)
    if (t->easy) curl_multi_remove_handle(multiOf(multi_), t->easy);
  transfers_.clear();
  curl_multi_cleanup(multiOf(multi_));
}

// Works byte by byte: a space gives "%20", and the two UTF-8 bytes C3 A9 give "%C3%A9".
std::string HttpClient::percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

// Expects a url without a query of its own, since "?" is added whenever `query` has entries.
std::string HttpClient::withQuery(const std::string& url, const std::vector<std::pair<std::string, std::string>>& query) {
  if (query.empty()) return url;
  std::string out = url + "?";
  for (size_t i = 0; i < query.size(); ++i) {
    if (i) out += '&';
    out += percentEncode(query[i].first) + "=" + percentEncode(query[i].second);
  }
  return out;
}

HttpClient::TransferId HttpClient::send(HttpRequest request, Callbacks callbacks) {
  auto t = std::make_unique<Transfer>();
  t->id = next_++;
  t->callbacks = std::move(callbacks);
  t->started = Clock::now();
  t->timeout = request.timeoutSeconds;
  t->easy = curl_easy_init();
  if (!request.downloadPath.empty()) {
    t->downloadPath = request.downloadPath;
    t->file = std::fopen((request.downloadPath + kPartSuffix).c_str(), "wb");
    if (!t->file) t->early = HttpResponse{false, 0, {}, "cannot write the download file"};
  }
  if (!t->easy) t->early = HttpResponse{false, 0, {}, "cannot start a transfer"};
  if (!t->early) {
    CURL* e = t->easy;
    const std::string url = withQuery(request.url, request.query);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Web addresses only, redirects included: a whole address from elsewhere cannot reach files.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    if (request.method == "POST") {
      t->body = std::move(request.body);
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
    } else if (request.method != "GET") {
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // curl does not copy the list, so the Transfer holds it for as long as the request runs.
    for (const auto& h : request.headers) t->headers = curl_slist_append(t->headers, h.c_str());
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (curl_multi_add_handle(multiOf(multi_), e) != CURLM_OK) t->early = HttpResponse{false, 0, {}, "cannot start a transfer"};
  }
  const TransferId id = t->id;
  transfers_.emplace(id, std::move(t));
  return id;
}

void HttpClient::cancel(TransferId id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  if (it->second->easy) curl_multi_remove_handle(multiOf(multi_), it->second->easy);
  std::string part = it->second->downloadPath.empty() ? "" : it->second->downloadPath + kPartSuffix;
  // Erasing closes the file, so the part can then be deleted even where open files cannot be.
  transfers_.erase(it);
  if (!part.empty()) {
    std::error_code ec;
    std::filesystem::remove(part, ec);
  }
}

std::size_t HttpClient::pending() const { return transfers_.size(); }

void HttpClient::finish(Transfer& t, HttpResponse& response) {
  if (t.file) {
    std::fclose(t.file);
    t.file = nullptr;
    std::error_code ec;
    const std::string part = t.downloadPath + kPartSuffix;
    // A 404 page, though completely received, must not take the place of the download.
    const bool keep = response.completed && response.status >= kFirstSuccessStatus && response.status <= kLastSuccessStatus;
    if (keep) std::filesystem::rename(part, t.downloadPath, ec);
    if (!keep || ec) std::filesystem::remove(part, ec);
    if (keep && ec) {
      response.completed = false;
      response.error = "cannot write the download file";
    }
  }
}

void HttpClient::poll() {
  int running = 0;
  // Does the work that is ready and returns without waiting; write() and progress() run in here.
  curl_multi_perform(multiOf(multi_), &running);

  // Ids are collected first and looked up again, because onProgress may call send() or cancel()
  // and change `transfers_`.
  std::vector<TransferId> moved;
  for (auto& [id, t] : transfers_)
    if (t->progressChanged) moved.push_back(id);
  for (TransferId id : moved) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) continue;
    Transfer& t = *it->second;
    t.progressChanged = false;
    // `fn` is a copy, so it survives a callback that cancels its own transfer.
    if (auto fn = t.callbacks.onProgress) fn(t.now, t.total);
  }

  std::vector<std::pair<TransferId, HttpResponse>> done;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    for (auto& [id, t] : transfers_) {
      if (t->easy != msg->easy_handle) continue;
      HttpResponse r;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
      r.completed = msg->data.result == CURLE_OK && !t->fileFailed;
      if (!r.completed) r.error = t->fileFailed ? "cannot write the download file" : curl_easy_strerror(msg->data.result);
      r.body = std::move(t->received);
      done.emplace_back(id, std::move(r));
      break;
    }
  }
  // Time counts from send(), and a timeout of 0 sets no limit: started at 5 with a timeout of 10,
  // a transfer ends at the first poll() from 15 on.
  const double now = Clock::now();
  for (auto& [id, t] : transfers_) {
    if (t->early) {
      done.emplace_back(id, *t->early);
    } else if (t->timeout > 0 && now - t->started >= t->timeout) {
      // A transfer that curl has just finished keeps that result and is not listed twice.
      bool listed = false;
      for (const auto& d : done) listed = listed || d.first == id;
      if (!listed) done.emplace_back(id, HttpResponse{false, 0, {}, "timed out"});
    }
  }

  // The finished transfers are all removed before the first onDone runs, so callbacks may change
  // `transfers_` through send() or cancel(). A cancel() from one of them no longer stops another
  // in this list.
  std::vector<std::pair<Callbacks, HttpResponse>> calls;
  for (auto& [id, response] : done) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) continue;
    Transfer& t = *it->second;
    if (t.easy) curl_multi_remove_handle(multiOf(multi_), t.easy);
    // A broken or timed-out transfer may already have a status; curl gives 0 if none arrived. A
    // null handle always comes with `early`, so it does not get here.
    if (!t.early && !response.completed) {
      long status = 0;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
      response.status = status;
    }
    finish(t, response);
    calls.emplace_back(std::move(t.callbacks), std::move(response));
    transfers_.erase(it);
  }
  for (auto& [callbacks, response] : calls)
    if (callbacks.onDone) callbacks.onDone(response);
}

}  // namespace eng
