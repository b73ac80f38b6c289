#pragma once
// The message-content layer: routes the game's requests to the message layer and decodes
// every reply into plain records for the logic manager and the main menu. Main thread.
//
// Every JSON read is type-checked. A reply whose keys are missing or of the wrong type is
// handled as an error reply with code kNetMalformedReply (one diagnostic line names the
// command and the key); where an error reply is silent, so is a malformed one.
#include <json/value.h>

class NetManager;
class NetLogicManagerReceiver;
class UserInfo;
class ZVMutableData;

// The result code receivers get for a reply that could not be read.
inline constexpr int kNetMalformedReply = -1;
// Result codes of the server the game answers by themselves: a score report whose round the
// server's replay did not confirm, and a request without the keys the server now needs.
inline constexpr int kRoundRefused = 12;
inline constexpr int kOutdatedClient = 13;

class NetDataManager {
 public:
  NetDataManager() = default;
  virtual ~NetDataManager() = default;
  NetDataManager(NetDataManager const&) = delete;
  NetDataManager& operator=(NetDataManager const&) = delete;

  // Neither is owned. The logic manager also tells which screen runs.
  virtual bool init(NetManager* net, NetLogicManagerReceiver* logic);

  // A request from a screen: 1001 connects and waits for the connection, 9000 to 9002 go
  // over HTTP, the rest by screen (see SendMainMenuMessage). The body stays the caller's.
  void NoticeNetDataMgrSendMessage(int messageId, ZVMutableData* body);
  // Main menu: 1003 connects and waits; 1010, 1011, 2004 to 2014 and 2016 to 2019 are sent.
  void SendMainMenuMessage(int messageId, ZVMutableData* body);
  // In a round nothing is sent from here.
  void SendGameMessage(int messageId, ZVMutableData* body) {}

  // One received message (body null when empty). False keeps it queued for a later tick.
  virtual bool ReceiveMessage(int messageId, ZVMutableData* body);
  // True while messages must be held back: the screen they are for does not exist yet.
  virtual bool IsNotDealOrReDealInfo();
  // One finished HTTP request: its request record, the reply body (or null), libcurl's
  // result and the HTTP status.
  virtual void ReceiveHttpMessage(int messageId, ZVMutableData* request, ZVMutableData* body,
                                  int transferResult, int httpStatus);

  // Replies handled in every screen: login and the connection events. True when handled.
  bool ReceivePublicMessage(int messageId, void* json);
  // Hands the server's count of hearts in the replies that carry it to the logic manager.
  void ReceiveServerHearts(int messageId, Json::Value const& reply);
  bool ReceiveMainMenuMessage(int messageId, void* json);
  bool ReceiveGameMessage(int messageId, void* json) { return true; }

  // Fills `info` from `json`, a string holding the JSON of the account's numbers. False (with
  // `info` partly filled) when the text is not JSON or a key is missing or mistyped.
  static bool GetUserBaseInfo(UserInfo* info, Json::Value* json);

 private:
  NetManager* net_ = nullptr;
  NetLogicManagerReceiver* logic_ = nullptr;
};
