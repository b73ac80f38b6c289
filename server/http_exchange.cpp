/*
 * Parses HTTP requests out of a growing buffer and answers them from storage: photo uploads,
 * stored photos and app icons. parseHttpRequest is given the bytes received so far and starts from
 * the beginning on each call, finding the end of the head, having parseHttpHead check it, then
 * waiting for the declared body. A completed request goes to respondHttp, which picks the answer
 * by path and method. No state is kept here between calls, so the caller has to remember whether
 * the interim continue reply was sent.
 */
#include "http_exchange.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>

#include "diagnostics.h"
#include "game_catalog.h"
#include "icon_image.h"
#include "multipart_form.h"
#include "session_token.h"

namespace server {
namespace {

constexpr std::size_t kMaxPhotoBytes = 2 * 1024 * 1024;

// The cast matters: std::tolower is undefined for a negative char, which a byte above 127 can be.
std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// The decimal number between `prefix` and `suffix` in a path, nothing else accepted.
std::optional<std::int64_t> numberIn(const std::string& path, const std::string& prefix,
                                     const std::string& suffix) {
  // Demands at least one character between prefix and suffix, which also keeps the two from
  // overlapping. "/head/42.jpg" has 12 characters against 6 + 4 and leaves "42"; "/head/.jpg" has
  // exactly 10 and is turned away.
  if (path.size() <= prefix.size() + suffix.size() || path.rfind(prefix, 0) != 0 ||
      path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return std::nullopt;
  }
  const char* first = path.data() + prefix.size();
  const char* last = path.data() + path.size() - suffix.size();
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // Overflow shows up as an error, and trailing characters as an end before `last`. The sign is
  // checked separately because from_chars accepts a minus for signed types.
  if (error != std::errc() || end != last || value < 0) return std::nullopt;
  return value;
}

std::string statusText(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Payload Too Large";
    case 431:
      return "Request Header Fields Too Large";
    case 503:
      return "Service Unavailable";
    default:
      return "Error";
  }
}

// The checks run in a fixed order: form, fields, session, photo size, account. Nothing is written
// until they have all passed, and the session check comes before the account lookup, so a caller
// without a matching session gets 403 whether or not the account exists.
std::string handleUpload(const HttpRequest& request, Storage& storage) {
  const auto form = parseMultipartForm(request.contentType, request.body);
  if (!form) {
    diagnostic("server: photo upload: the body is not a multipart form");
    return httpResponse(400, "text/plain", "not a form");
  }
  const auto account = form->find("account");
  const auto photo = form->find("data");
  const auto session = form->find("session");
  std::int64_t id = 0;
  // The end() tests must stay ahead of from_chars, which dereferences `account`.
  if (account == form->end() || photo == form->end() ||
      std::from_chars(account->second.content.data(),
                      account->second.content.data() + account->second.content.size(), id)
              .ec != std::errc()) {
    diagnostic("server: photo upload: the form lacks the account or the photo");
    return httpResponse(400, "text/plain", "missing field");
  }
  // The photo is taken only for the account whose login handed out the session token.
  const std::optional<std::int64_t> owner =
      session == form->end()
          ? std::nullopt
          : storage.sessionAccount(sessionTokenDigest(session->second.content), std::time(nullptr));
  // `owner` is empty both when the form has no session field and when storage knows no account for
  // the token's digest; either way the upload stops here.
  if (!owner || *owner != id) {
    diagnostic(
        "server: photo upload for " + std::to_string(id) + ": " +
        (session == form->end() ? "no session token" : "the session token is not that account's") +
        "; refused");
    return httpResponse(403, "text/plain", "not this account's session");
  }
  if (photo->second.content.empty() || photo->second.content.size() > kMaxPhotoBytes) {
    diagnostic("server: photo upload for " + std::to_string(id) + ": " +
               std::to_string(photo->second.content.size()) + " bytes is not a photo size we keep");
    return httpResponse(400, "text/plain", "bad photo size");
  }
  if (!storage.accountById(id)) return httpResponse(404, "text/plain", "unknown account");
  // The photo and the version that announces it are kept together or not at all; the account
  // is read again under its lock, so a change another process makes meanwhile is not undone.
  if (!storage.transaction([&] {
        // Returning false reports failure to the transaction. That covers an account that
        // disappeared after the lookup above as well as a failed write; if savePhoto fails,
        // saveAccount is not attempted. All these cases end in the 503 below.
        std::optional<Account> a = storage.lockAccount(id);
        if (!a) return false;
        ++a->headVersion;
        return storage.savePhoto(id, photo->second.content) && storage.saveAccount(*a);
      })) {
    diagnostic("server: photo upload for " + std::to_string(id) + ": storage failed, nothing kept");
    return httpResponse(503, "text/plain", "storage failed");
  }
  return httpResponse(200, "text/plain", "ok");
}

}  // namespace

// Gives the offset of the blank line's four-byte terminator, or npos. A caller resuming with
// `from` must step back three bytes from the end of what it already searched, since the terminator
// may be split between two reads.
std::size_t httpHeadEnd(std::string_view bytes, std::size_t from) {
  return bytes.find("\r\n\r\n", from);
}

// Expects the head without its closing blank line, which is why the size check adds 4. A non-empty
// `problem` marks a refusal, and the other fields may then be only partly filled in.
HttpHead parseHttpHead(std::string_view head) {
  HttpHead out;
  auto refuse = [&out](std::string reason, int status = 400) {
    out.problem = std::move(reason);
    out.status = status;
    return out;
  };
  // The whole head is measured, not only what waits past one read: one read may hold it all.
  if (head.size() + 4 > kMaxHttpHeaderBytes) return refuse("headers too long", 431);
  const std::size_t lineEnd = std::min(head.find("\r\n"), head.size());
  const std::string requestLine(head.substr(0, lineEnd));
  const std::size_t s1 = requestLine.find(' ');
  // Passes npos along when the first space is missing, so s1 + 1 is not computed from npos.
  const std::size_t s2 = s1 == std::string::npos ? s1 : requestLine.find(' ', s1 + 1);
  if (s1 == std::string::npos || s2 == std::string::npos) return refuse("bad request line");
  HttpRequest& r = out.request;
  r.method = requestLine.substr(0, s1);
  r.path = requestLine.substr(s1 + 1, s2 - s1 - 1);
  // Routing compares whole paths, so the query is cut off: "GET /puf?x=1 HTTP/1.1" yields "/puf".
  if (const std::size_t q = r.path.find('?'); q != std::string::npos) r.path.resize(q);

  int lines = 0;
  // When the head is a request line alone, lineEnd equals its size, `at` lands past the end and
  // the loop is skipped.
  std::size_t at = lineEnd + 2;
  while (at < head.size()) {
    // Counted before the colon test, so lines that are otherwise ignored still use up the
    // allowance.
    if (++lines > kMaxHttpHeaderLines)
      return refuse("more than " + std::to_string(kMaxHttpHeaderLines) + " header lines", 431);
    const std::size_t end = std::min(head.find("\r\n", at), head.size());
    const std::string line(head.substr(at, end - at));
    at = end + 2;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = lower(trim(line.substr(0, colon)));
    const std::string value = trim(line.substr(colon + 1));
    if (name == "content-length") {
      const auto [p, ec] =
          std::from_chars(value.data(), value.data() + value.size(), out.contentLength);
      // Requires the number to fill the whole value: an empty one, "12x" or one too large for the
      // field is refused.
      if (ec != std::errc() || p != value.data() + value.size())
        return refuse("bad content length");
    } else if (name == "content-type") {
      r.contentType = value;
    } else if (name == "expect" && lower(value) == "100-continue") {
      out.expectContinue = true;
    } else if (name == "transfer-encoding") {
      // The body is measured by Content-Length alone, so any transfer coding is refused, whatever
      // its value.
      return refuse("chunked bodies are not accepted");
    }
  }
  if (out.contentLength > kMaxHttpBody) {
    return refuse("body of " + std::to_string(out.contentLength) + " bytes is above the cap", 413);
  }
  return out;
}

HttpParseOutcome parseHttpRequest(const std::string& bytes, bool continueSent) {
  HttpParseOutcome out;
  const std::size_t headerEnd = httpHeadEnd(bytes);
  if (headerEnd == std::string::npos) {
    // Without this a peer that never finishes its head could keep the buffer growing; it is
    // refused as soon as the unfinished head passes the cap.
    if (bytes.size() > kMaxHttpHeaderBytes) {
      out.state = HttpParse::kBroken;
      out.reason = "headers too long";
      out.status = 431;
    }
    return out;
  }
  HttpHead head = parseHttpHead(std::string_view(bytes).substr(0, headerEnd));
  if (!head.problem.empty()) {
    out.state = HttpParse::kBroken;
    out.reason = head.problem;
    out.status = head.status;
    return out;
  }
  const std::size_t bodyStart = headerEnd + 4;
  // parseHttpHead has already capped contentLength, so a huge declared length does not reach this
  // sum.
  if (bytes.size() < bodyStart + head.contentLength) {
    // Reported only until the caller passes continueSent as true; after that, a partial body is
    // simply waited for.
    if (head.expectContinue && !continueSent) out.state = HttpParse::kNeedContinue;
    return out;
  }
  out.request = std::move(head.request);
  // Takes exactly the declared length; bytes after it are left out of the request.
  out.request.body = bytes.substr(bodyStart, head.contentLength);
  out.state = HttpParse::kComplete;
  return out;
}

// Content-Length counts the body's bytes, so binary images pass through unchanged. Each response
// announces that the connection closes, so one connection carries one exchange.
std::string httpResponse(int status, const std::string& contentType, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " " + statusText(status) +
         "\r\nContent-Type: " + contentType + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// The upload path is settled first because it alone takes POST; for every other path a method
// besides GET gets 405, even where nothing exists.
std::string respondHttp(const HttpRequest& request, Storage& storage) {
  if (request.path == "/puf") {
    if (request.method != "POST") return httpResponse(405, "text/plain", "POST only");
    return handleUpload(request, storage);
  }
  if (request.method != "GET") return httpResponse(405, "text/plain", "GET only");
  if (const auto account = numberIn(request.path, "/head/", ".jpg")) {
    const std::optional<std::string> photo = storage.photo(*account);
    return photo ? httpResponse(200, "image/jpeg", *photo)
                 : httpResponse(404, "text/plain", "no photo");
  }
  // Only the apps of the list have icons, each drawn once.
  if (const auto app = numberIn(request.path, "/icon/", ".png"); app && findApp(*app)) {
    // The 64-bit number is narrowed to int only after findApp has recognised it, so an oversized
    // one ends in the 404 below instead of wrapping to another app.
    return httpResponse(200, "image/png", appIconPng(int(*app)));
  }
  return httpResponse(404, "text/plain", "not found");
}

}  // namespace server
