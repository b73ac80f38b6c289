#pragma once
// HTTP requests on one worker thread with libcurl. A request is a JSON request record (where
// to go, GET/POST/upload, headers, time-out) that comes back with its result, one result per
// tick on the main thread.
//
// Request record keys: "url" (string, http or https only, redirects too), "httpType" (0 GET,
// 1 POST of "Param", 2 multipart upload of "UpFileName"/"UpFilePath" plus the
// "UpParamName%d"/"UpParamValue%d" text fields), "waitTime" (seconds, 20 when absent),
// "header1", "header2", ... Other keys travel along untouched for the receiver.
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

class ZVMutableData;

class ZVHttpClientDelegate {
 public:
  virtual ~ZVHttpClientDelegate() = default;
  // Main thread. The buffers stay the client's (valid during the call); body is null when
  // nothing was received. transferResult is libcurl's code, 0 on success.
  virtual void zvHttpMessageGetInfo(int commandId, ZVMutableData* request, ZVMutableData* body,
                                    int transferResult, int httpStatus) = 0;
};

class ZVHttpClient {
 public:
  static constexpr int kAttempts = 3;
  static constexpr int kDefaultWaitSeconds = 20;
  // Bodies larger than this abort the transfer (a photo or an icon is far smaller).
  static constexpr size_t kMaxReplyBytes = 8u << 20;

  struct zvHttpMessage {
    ~zvHttpMessage();
    int commandId = 0;
    ZVMutableData* request = nullptr;  // owned
    int attemptsLeft = kAttempts;
    ZVMutableData* body = nullptr;  // owned
    int transferResult = 0;
    int httpStatus = 200;
  };

  // Starts the worker; without one the client queues requests that never run.
  ZVHttpClient();
  // Stops and joins the worker (aborting a transfer under way), then frees every message.
  virtual ~ZVHttpClient();
  ZVHttpClient(ZVHttpClient const&) = delete;
  ZVHttpClient& operator=(ZVHttpClient const&) = delete;

  // The delegate is not owned.
  virtual bool init(ZVHttpClientDelegate* delegate);
  // Queues a request record (copied). A request without a record is dropped when one of the
  // same command id is already pending.
  void AddOneMessage(int commandId, void const* record, int length);
  // Main thread, every tick: hands at most one finished request to the delegate.
  void UpdateMessage(float dt);
  // Requests not yet taken by the worker.
  size_t PendingCount();

  // Worker thread body.
  void DealMessageList();
  // libcurl write callback; `text` collects the reply. Returns 0 (aborting) for a null text
  // or a reply past kMaxReplyBytes.
  static size_t ZVHttpDataWriter(char* data, size_t size, size_t count, std::string* text);

 private:
  bool DealReqMes(void* curl, zvHttpMessage* message);
  void runOnce(zvHttpMessage* message);
  void freeRequestParts();

  ZVHttpClientDelegate* delegate_ = nullptr;
  std::deque<zvHttpMessage*> pending_;
  std::deque<zvHttpMessage*> finished_;
  // Per-request libcurl objects, worker thread only.
  void* headers_ = nullptr;
  void* form_ = nullptr;
  std::string postBody_;
  std::recursive_mutex queueMutex_;
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  bool wakeFlag_ = false;  // under wakeMutex_
  std::atomic<bool> stopping_{false};
  pthread_t worker_{};
  bool workerRunning_ = false;
};
