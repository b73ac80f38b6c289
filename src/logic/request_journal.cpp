/*
 * Keeps requests that change the account until a reply names them, in a vector, oldest first, with
 * a file rewritten in full on each change. add() puts the identity into the JSON body itself, so a
 * repeat carries the same one. At a login adopt() has to run before unconfirmed(), or requests
 * made under account 0 are left out of the list. Pointers handed out hold until the journal next
 * changes.
 */
#include "logic/request_journal.h"

#include <json/value.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/atomic_file.h"
#include "engine/diagnostics.h"
#include "logic/identity.h"
#include "net/json_read.h"

namespace {

// A registration stays at account 0: adopt() and unconfirmed() both pass over it.
constexpr int kRegistration = 1003;

// The body as it travels, without the line feed that ends it, so it fits on one line of the
// file (compact JSON has no raw line feed).
std::string oneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

// load() skips a line whose command is not listed here, so a request has to be listed to outlast a
// restart. add() does not check this.
bool RequestJournal::changesTheAccount(int command) {
  switch (command) {
    case 1003:
    case 2004:
    case 2006:
    case 2008:
    case 2009:
    case 2014:
    case 2018:
      return true;
    default:
      return false;
  }
}

RequestJournal::RequestJournal(std::string path, IdentitySource identities)
    : path_(std::move(path)), identities_(std::move(identities)) {
  if (!identities_) identities_ = NewRandomIdentity;
}

void RequestJournal::load() {
  entries_.clear();
  std::ifstream in(path_);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream fields(line);
    std::string word;
    PendingRequest entry;
    Json::Value body;
    std::string named;
    if (fields >> word >> entry.id >> entry.command >> entry.account && word == "request" &&
        IsIdentity(entry.id) && changesTheAccount(entry.command)) {
      // The body is the rest of the line, spaces included. It is read only after a good head, so
      // an empty body below also stands for a bad head.
      std::getline(fields >> std::ws, entry.body);
    }
    // The identity stands both in the line and in the body, and the two must agree: replies are
    // matched by the first, while the second is what the server receives.
    if (entry.body.empty() || !net_json::parse(entry.body, body) ||
        !net_json::readString(body, "request_id", named) || named != entry.id) {
      engine::diagnostic(path_ + ":" + std::to_string(number) + ": not a request line; skipped");
      continue;
    }
    entries_.push_back(entry);
  }
}

const PendingRequest* RequestJournal::add(int command, long long account, const std::string& body) {
  Json::Value parsed;
  // The object check comes before the assignment below, which JsonCpp allows only on an object or
  // a null value.
  if (!net_json::parse(body, parsed) || !parsed.isObject()) return nullptr;
  std::string id = identities_();
  if (!IsIdentity(id)) id = NewRandomIdentity();
  // This replaces a "request_id" the caller may have put in.
  parsed["request_id"] = id;
  entries_.push_back({id, command, account, oneLine(net_json::writeCompact(parsed))});
  save();
  return &entries_.back();
}

const PendingRequest* RequestJournal::find(const std::string& id) const {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const PendingRequest& e) { return e.id == id; });
  return found == entries_.end() ? nullptr : &*found;
}

const PendingRequest* RequestJournal::oldest(int command) const {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const PendingRequest& e) { return e.command == command; });
  return found == entries_.end() ? nullptr : &*found;
}

bool RequestJournal::confirm(const std::string& id) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const PendingRequest& e) { return e.id == id; });
  if (found == entries_.end()) return false;
  entries_.erase(found);
  save();
  return true;
}

void RequestJournal::dropAll(int command) {
  const size_t before = entries_.size();
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const PendingRequest& e) { return e.command == command; }),
                 entries_.end());
  // With nothing removed the file already matches, so it is not written.
  if (entries_.size() != before) save();
}

void RequestJournal::adopt(long long account) {
  bool changed = false;
  for (PendingRequest& e : entries_) {
    if (e.account != 0 || e.command == kRegistration) continue;
    Json::Value body;
    if (!net_json::parse(e.body, body)) continue;
    // The account is changed in the body as well as in the entry, so a request made under 0 and
    // adopted by account 7 says 7 in both. The identity stays as it was.
    body["account"] = Json::Int64(account);
    e.body = oneLine(net_json::writeCompact(body));
    e.account = account;
    changed = true;
  }
  if (changed) save();
}

std::vector<PendingRequest> RequestJournal::unconfirmed(long long account) const {
  std::vector<PendingRequest> waiting;
  for (const PendingRequest& e : entries_) {
    // Copies are returned, so the caller's list stays valid while replies remove entries from the
    // journal.
    if (e.account == account && e.command != kRegistration) waiting.push_back(e);
  }
  return waiting;
}

void RequestJournal::save() const {
  std::string text;
  for (const PendingRequest& e : entries_) {
    text += "request " + e.id + " " + std::to_string(e.command) + " " + std::to_string(e.account) +
            " " + e.body + "\n";
  }
  // A failed write loses nothing in memory; the next change writes the full list again.
  if (!engine::replaceFileAtomically(path_, text.data(), text.size())) {
    engine::diagnostic(path_ + ": the unconfirmed account changes could not be written");
  }
}
