/*
 * Runs queued HTTP requests one at a time on a worker thread and returns their results to the main
 * thread. AddOneMessage() puts a copy of the request in pending_, runOnce() performs it with a
 * fresh libcurl handle, and UpdateMessage() takes the result from finished_ and calls the
 * delegate. queueMutex_ guards both queues and the delegate pointer, while wakeMutex_ guards only
 * the flag that ends the worker's sleep. A message belongs to whichever queue or function
 * currently holds it, and is deleted there when it is done.
 */
#include "net/http_client.h"

#include <curl/curl.h>
#include <json/value.h>

#include <string>

#include "data/mutable_data.h"
#include "engine/diagnostics.h"
#include "net/json_read.h"
#include "net/net_settings.h"

namespace {

void* httpWorkerEntry(void* client) {
  static_cast<ZVHttpClient*>(client)->DealMessageList();
  return nullptr;
}

// curl_global_init() is meant to run once per process before other libcurl use, so clients share
// this guard and each constructor passes it before starting its worker.
void ensureCurlReady() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lets a destructor abort a transfer instead of waiting out its time-out.
int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero return makes libcurl abort the transfer.
  return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

ZVMutableData* copyOf(ZVMutableData const* data) {
  if (!data) return nullptr;
  auto* copy = new ZVMutableData;
  copy->AppenData(data->Get(), data->Length());
  return copy;
}

}  // namespace

ZVHttpClient::zvHttpMessage::~zvHttpMessage() {
  delete request;
  delete body;
}

ZVHttpClient::ZVHttpClient() {
  ensureCurlReady();
  workerRunning_ = pthread_create(&worker_, nullptr, httpWorkerEntry, this) == 0;
}

ZVHttpClient::~ZVHttpClient() {
  {
    std::lock_guard lock(queueMutex_);
    delegate_ = nullptr;
    for (auto* message : pending_) delete message;
    for (auto* message : finished_) delete message;
    pending_.clear();
    finished_.clear();
  }
  // Set before the wake-up, so a sleeping worker finds it when it re-checks its condition, and a
  // running transfer sees it at its next progress call.
  stopping_.store(true);
  {
    std::lock_guard lock(wakeMutex_);
    wakeFlag_ = true;
  }
  wake_.notify_all();
  if (workerRunning_) pthread_join(worker_, nullptr);
  std::lock_guard lock(queueMutex_);
  // A transfer that ended between the first clearing and the stop flag may have queued one more
  // result; after the join nothing can add another.
  for (auto* message : finished_) delete message;
  finished_.clear();
}

bool ZVHttpClient::init(ZVHttpClientDelegate* delegate) {
  std::lock_guard lock(queueMutex_);
  delegate_ = delegate;
  return true;
}

void ZVHttpClient::AddOneMessage(int commandId, void const* record, int length) {
  auto* message = new zvHttpMessage;
  message->commandId = commandId;
  if (record && length > 0) {
    message->request = new ZVMutableData;
    message->request->AppenData(record, static_cast<unsigned int>(length));
  }
  {
    std::lock_guard lock(queueMutex_);
    // Only requests still waiting are compared: one the worker has already taken does not block a
    // new one. Requests with a record are queued even when their ids match.
    if (!message->request) {
      for (auto* waiting : pending_) {
        if (waiting->commandId == commandId) {
          delete message;
          return;
        }
      }
    }
    pending_.push_back(message);
  }
  std::lock_guard lock(wakeMutex_);
  wakeFlag_ = true;
  wake_.notify_all();
}

size_t ZVHttpClient::PendingCount() {
  std::lock_guard lock(queueMutex_);
  return pending_.size();
}

void ZVHttpClient::UpdateMessage(float) {
  zvHttpMessage* message = nullptr;
  ZVHttpClientDelegate* delegate = nullptr;
  {
    std::lock_guard lock(queueMutex_);
    if (finished_.empty()) return;
    message = finished_.front();
    finished_.pop_front();
    delegate = delegate_;
  }
  // Called after the lock is released, so a slow delegate does not hold up the worker. With no
  // delegate the result is still removed and freed.
  if (delegate) {
    delegate->zvHttpMessageGetInfo(message->commandId, message->request, message->body,
                                   message->transferResult, message->httpStatus);
  }
  delete message;
}

size_t ZVHttpClient::ZVHttpDataWriter(char* data, size_t size, size_t count, std::string* text) {
  if (!text) return 0;
  size_t bytes = size * count;
  // Checked before appending, so the text never exceeds the limit of 8388608 bytes: with 8388000
  // collected, a block of 1000 is refused, while one of 608 just fits. Returning fewer bytes than
  // were offered makes libcurl fail the transfer.
  if (text->size() + bytes > kMaxReplyBytes) {
    engine::diagnostic("http: reply larger than " + std::to_string(kMaxReplyBytes) +
                       " bytes, transfer aborted");
    return 0;
  }
  text->append(data, bytes);
  return bytes;
}

// Translates the JSON record into options on the handle. False means there is nothing to perform:
// no record, text that is not a JSON object, or no "url" string.
bool ZVHttpClient::DealReqMes(void* handle, zvHttpMessage* message) {
  CURL* curl = static_cast<CURL*>(handle);
  if (!message->request || message->request->Empty()) return false;
  Json::Value record;
  if (!net_json::parse(reinterpret_cast<char const*>(message->request->Get()),
                       message->request->Length(), record) ||
      !record.isObject()) {
    return false;
  }
  std::string url;
  if (!net_json::readString(record, "url", url)) {
    engine::diagnostic("http: request " + std::to_string(message->commandId) + " has no address");
    return false;
  }
  int waitSeconds = kDefaultWaitSeconds;
  // readInt() leaves its output alone when the key is absent or not an integer, so the default
  // stays in force.
  net_json::readInt(record, "waitTime", waitSeconds);

  std::string header;
  curl_slist* headers = nullptr;
  // Numbering starts at 1 and stops at the first gap: with header1, header2 and header4, only the
  // first two are sent.
  for (int i = 1; net_json::readString(record, ("header" + std::to_string(i)).c_str(), header);
       ++i) {
    headers = curl_slist_append(headers, header.c_str());
  }
  // libcurl keeps a pointer to this list rather than a copy, so it is stored in a member and freed
  // by freeRequestParts() once the transfer is over.
  headers_ = headers;
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Addresses come from the server: nothing but web transfers, redirects included, and the
  // peer's certificate and name are always checked.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // A phone has no system bundle libcurl knows of: the app ships one.
  if (const std::string& bundle = sharedNetServerSettings().caBundle; !bundle.empty())
    curl_easy_setopt(curl, CURLOPT_CAINFO, bundle.c_str());
  // Refuses a reply whose announced size is too large; ZVHttpDataWriter() catches those that
  // announce none.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));

  int httpType = 0;
  net_json::readInt(record, "httpType", httpType);
  std::string param;
  bool hasParam = net_json::readString(record, "Param", param);
  if (httpType == 1) {
    // Redirects are followed only for this request type, five at most.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    if (hasParam) {
      // CURLOPT_POSTFIELDS does not copy its data, so the body has to sit in a member that
      // outlives this method. The explicit size lets it contain zero bytes.
      postBody_ = param;
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody_.c_str());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody_.size()));
    }
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
  } else if (httpType == 2) {
    curl_mime* form = curl_mime_init(curl);
    form_ = form;
    std::string fieldName;
    std::string filePath;
    if (net_json::readString(record, "UpFileName", fieldName) &&
        net_json::readString(record, "UpFilePath", filePath)) {
      curl_mimepart* part = curl_mime_addpart(form);
      curl_mime_name(part, fieldName.c_str());
      if (curl_mime_filedata(part, filePath.c_str()) != CURLE_OK) {
        engine::diagnostic("http: upload file " + filePath + " cannot be read");
      }
    }
    std::string name;
    std::string value;
    // Text fields come in numbered pairs; the first number lacking a name or a value ends the
    // list.
    for (int i = 1;
         net_json::readString(record, ("UpParamName" + std::to_string(i)).c_str(), name) &&
         net_json::readString(record, ("UpParamValue" + std::to_string(i)).c_str(), value);
         ++i) {
      curl_mimepart* part = curl_mime_addpart(form);
      curl_mime_name(part, name.c_str());
      curl_mime_data(part, value.c_str(), CURL_ZERO_TERMINATED);
    }
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
  } else if (hasParam) {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }
  // Limits the whole try, connecting included, and applies afresh to each attempt.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(waitSeconds));
  return true;
}

void ZVHttpClient::freeRequestParts() {
  curl_slist_free_all(static_cast<curl_slist*>(headers_));
  headers_ = nullptr;
  curl_mime_free(static_cast<curl_mime*>(form_));
  form_ = nullptr;
}

// One try of one request. A failed try costs an attempt; only the last outcome is reported.
void ZVHttpClient::runOnce(zvHttpMessage* message) {
  // Counted before the try: a transfer that keeps failing goes from 3 to 2, 1 and 0, and the
  // failure is reported on the third.
  --message->attemptsLeft;
  CURL* curl = curl_easy_init();
  zvHttpMessage* result = nullptr;
  if (curl) {
    if (DealReqMes(curl, message)) {
      std::string reply;
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ZVHttpDataWriter);
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
      // Keeps libcurl from using signals for its time-outs, which do not suit a program with
      // several threads.
      curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
      curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
      // The progress callback is off by default; without this line abortWhenStopping would never
      // be called.
      curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
      curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
      CURLcode code = curl_easy_perform(curl);
      long status = 0;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      // CURLE_OK means the transfer worked, whatever the server answered: a 404 or 500 is not
      // retried and reaches the delegate through httpStatus.
      if (code == CURLE_OK) message->attemptsLeft = 0;
      if (code == CURLE_OK || message->attemptsLeft <= 0) {
        result = new zvHttpMessage;
        result->commandId = message->commandId;
        // The result needs its own copy because the original message is deleted below.
        result->request = copyOf(message->request);
        if (code == CURLE_OK && !reply.empty()) {
          result->body = new ZVMutableData;
          result->body->AppenString(reply);
        }
        result->transferResult = static_cast<int>(code);
        result->httpStatus = static_cast<int>(status);
      }
    }
    curl_easy_cleanup(curl);
  }
  // Runs after the handle is gone, so nothing still points at the header list or the form; both
  // free functions accept null.
  freeRequestParts();
  std::lock_guard lock(queueMutex_);
  if (result && !stopping_.load()) {
    finished_.push_back(result);
  } else {
    delete result;
  }
  if (message->attemptsLeft > 0 && !stopping_.load()) {
    // Goes back to the front, so the retry runs before requests queued later.
    pending_.push_front(message);
  } else {
    delete message;
  }
}

void ZVHttpClient::DealMessageList() {
  while (!stopping_.load()) {
    zvHttpMessage* message = nullptr;
    {
      std::lock_guard lock(queueMutex_);
      if (!pending_.empty()) {
        message = pending_.front();
        pending_.pop_front();
      }
    }
    if (message) {
      runOnce(message);
      // Looks at the queue again at once; the worker sleeps only when it finds nothing pending.
      continue;
    }
    std::unique_lock lock(wakeMutex_);
    // AddOneMessage raises the flag under this lock after queueing, so a request queued
    // since the check above is not slept through.
    wake_.wait(lock, [this] { return wakeFlag_ || stopping_.load(); });
    wakeFlag_ = false;
  }
}
