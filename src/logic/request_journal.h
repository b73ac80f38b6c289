#pragma once
// The changes of the player's account the server has not yet confirmed: registration, buying
// items, the score report, the exchanges and the hearts report. Each gets an identity
// ("request_id") when the player acts; the request, identity included, is written to a file in
// the player's writable folder before it leaves and stays there until a reply names it. After
// a reconnect (or the game killed and started again) the same request is sent again, byte for
// byte, and the server, which keeps the identities it applied, answers it with its first answer.
//
// File: one line per request, "request <identity> <command> <account> <JSON body>", oldest
// first, replaced atomically. Main thread only.

#include <functional>
#include <string>
#include <vector>

struct PendingRequest {
  std::string id;  // letters, digits and '-', at most 64 characters
  int command = 0;
  long long account = 0;  // 0 for a registration: no account exists yet
  std::string body;       // compact JSON holding "request_id", without a line feed
};

class RequestJournal {
 public:
  // Makes a new identity; the default draws 128 bits from the system's entropy source.
  using IdentitySource = std::function<std::string()>;

  // The commands whose requests carry an identity.
  static bool changesTheAccount(int command);

  // `path` is the file; nothing is read until load().
  explicit RequestJournal(std::string path, IdentitySource identities = {});

  // Reads the waiting requests from the file. A missing file is an empty journal; a damaged
  // line prints one line and is skipped.
  void load();

  // Gives `body` (a JSON object) a new identity and keeps it; the file is written before this
  // returns. Null when the body is not a JSON object: it is then sent as it is.
  const PendingRequest* add(int command, long long account, const std::string& body);
  // The waiting request `id`, or null.
  const PendingRequest* find(const std::string& id) const;
  // The oldest waiting request of `command`, or null.
  const PendingRequest* oldest(int command) const;
  // A reply named `id`: the request is forgotten and the file written. False when none waits.
  bool confirm(const std::string& id);
  // Forgets every waiting request of `command` (a registration the server says never came).
  void dropAll(int command);
  // Requests of account 0 other than registrations (made before the first login) take
  // `account`; the file is written when any changed.
  void adopt(long long account);

  // The waiting requests of `account`, oldest first: what a login sends again.
  std::vector<PendingRequest> unconfirmed(long long account) const;
  const std::vector<PendingRequest>& entries() const { return entries_; }
  const std::string& path() const { return path_; }

 private:
  void save() const;

  std::string path_;
  IdentitySource identities_;
  std::vector<PendingRequest> entries_;
};
