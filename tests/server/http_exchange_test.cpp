/*
 * Exercises the HTTP side of the game server at three levels: splitting a multipart form into its
 * parts, telling from the bytes received so far whether a request is complete, and answering a
 * parsed request from storage. The route tests hand requests straight to respondHttp without
 * opening a socket and compare the raw reply text. They share a fixture holding two accounts and
 * three sessions, and run against each storage backend.
 */
#include "http_exchange.h"

#include <gtest/gtest.h>

#include <ctime>

#include "icon_image.h"
#include "multipart_form.h"
#include "session_token.h"
#include "storage_backends.h"

namespace server {
namespace {

// The game's upload form; `session` empty leaves the session field out, as an old client does.
std::string uploadBody(const std::string& account, const std::string& photo,
                       const std::string& session = "") {
  // The boundary XyZ is written into the body here and named again in the content type that post()
  // sends; the two must stay equal, or the parser finds no parts.
  std::string body =
      "--XyZ\r\nContent-Disposition: form-data; name=\"data\"; filename=\"headTmp.jpg\"\r\n"
      "Content-Type: application/octet-stream\r\n\r\n" +
      photo +
      "\r\n--XyZ\r\nContent-Disposition: form-data; name=\"isDefault\"\r\n\r\n0\r\n"
      "--XyZ\r\nContent-Disposition: form-data; name=\"account\"\r\n\r\n" +
      account + "\r\n";
  if (!session.empty())
    body += "--XyZ\r\nContent-Disposition: form-data; name=\"session\"\r\n\r\n" + session + "\r\n";
  return body + "--XyZ--\r\n";
}

TEST(MultipartForm, ReadsFileAndTextParts) {
  // The explicit length 9 keeps both NULs, which a plain literal would end at. The bytes \r\n--X
  // match the first five of the real delimiter \r\n--XyZ, so a parser that settled for a partial
  // match would cut the photo to three bytes.
  const std::string photo("\xff\xd8\x00\r\n--X\x00", 9);  // binary, with a near-boundary inside
  const auto form = parseMultipartForm("multipart/form-data; boundary=XyZ", uploadBody("7", photo));
  ASSERT_TRUE(form);
  EXPECT_EQ(form->at("data").content, photo);
  EXPECT_EQ(form->at("data").fileName, "headTmp.jpg");
  EXPECT_EQ(form->at("account").content, "7");
  EXPECT_EQ(form->at("isDefault").content, "0");
  EXPECT_FALSE(parseMultipartForm("text/plain", "x"));
  EXPECT_FALSE(parseMultipartForm("multipart/form-data; boundary=XyZ", "--XyZ\r\nbroken"));
}

TEST(HttpParse, WaitsForTheBodyAndAsksForContinueOnce) {
  const std::string head =
      "POST /puf HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n";
  // Twenty characters are exactly the request line with its line end, so the head is still open.
  EXPECT_EQ(parseHttpRequest(head.substr(0, 20), false).state, HttpParse::kNeedMore);
  EXPECT_EQ(parseHttpRequest(head, false).state, HttpParse::kNeedContinue);
  // With the flag true, two of the five body bytes only mean waiting; were kNeedContinue returned
  // again, the client would be told to continue twice.
  EXPECT_EQ(parseHttpRequest(head + "ab", true).state, HttpParse::kNeedMore);
  const HttpParseOutcome done = parseHttpRequest(head + "abcde", true);
  ASSERT_EQ(done.state, HttpParse::kComplete);
  EXPECT_EQ(done.request.body, "abcde");
  EXPECT_EQ(done.request.path, "/puf");
}

TEST(HttpParse, RefusesWhatItWillNotRead) {
  // The announced length alone is enough for refusal, before a single body byte has arrived.
  EXPECT_EQ(parseHttpRequest("GET / HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n", false).state,
            HttpParse::kBroken);
  EXPECT_EQ(parseHttpRequest("GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", false).state,
            HttpParse::kBroken);
  EXPECT_EQ(parseHttpRequest("nonsense\r\n\r\n", false).state, HttpParse::kBroken);
  // No line end ever comes here, so kNeedMore would let a caller buffer without limit.
  EXPECT_EQ(parseHttpRequest(std::string(20000, 'a'), false).state, HttpParse::kBroken);
  // The whole head counts, also when its end is already there.
  const HttpParseOutcome padded =
      parseHttpRequest("GET / HTTP/1.1\r\nX: " + std::string(17 * 1024, 'p') + "\r\n\r\n", false);
  EXPECT_EQ(padded.state, HttpParse::kBroken);
  EXPECT_EQ(padded.status, 431);
}

class HttpRoutes : public ::testing::TestWithParam<testing::Backend> {
 protected:
  HttpRoutes() : storage_(testing::openStorage(GetParam())) {
    Account a;
    a.udid = "d";
    a.nickname = "Photo";
    storage_->createAccount(a);
    // createAccount fills in the id of the account it is given, so it can be read only afterwards.
    id_ = a.id;
    Account other;
    other.udid = "e";
    other.nickname = "Other";
    storage_->createAccount(other);
    otherId_ = other.id;
    const std::int64_t now = std::time(nullptr);
    // Storage gets only the digest of a token, while the upload form carries the token itself.
    storage_->addSession(sessionTokenDigest("token-of-photo"), id_, now + 3600);
    storage_->addSession(sessionTokenDigest("token-of-other"), otherId_, now + 3600);
    // It belongs to the right account and ended a second ago, so expiry alone can refuse it.
    storage_->addSession(sessionTokenDigest("token-expired"), id_, now - 1);
  }
  std::string post(const std::string& body) {
    return respondHttp({"POST", "/puf", "multipart/form-data; boundary=XyZ", body}, *storage_);
  }
  std::string get(const std::string& path) { return respondHttp({"GET", path, "", ""}, *storage_); }

  std::unique_ptr<Storage> storage_;
  std::int64_t id_ = 0;
  std::int64_t otherId_ = 0;
};

TEST_P(HttpRoutes, UploadedPhotoIsServedAndBumpsTheVersion) {
  // Every byte value, NUL too: the photo is kept as bytes, not as text.
  std::string photo;
  for (int i = 0; i < 1000; ++i) photo += char(i % 256);
  // rfind with position 0 tries only the start of the reply: it returns 0 if the reply begins with
  // that status line and npos otherwise.
  EXPECT_EQ(get("/head/" + std::to_string(id_) + ".jpg").rfind("HTTP/1.1 404", 0), 0u);
  EXPECT_EQ(post(uploadBody(std::to_string(id_), photo, "token-of-photo")).rfind("HTTP/1.1 200", 0),
            0u);
  const std::string reply = get("/head/" + std::to_string(id_) + ".jpg");
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u);
  // The body is the tail of the reply, so its last 1,000 bytes must be the photo, whatever headers
  // come before.
  EXPECT_EQ(reply.substr(reply.size() - photo.size()), photo);
  EXPECT_EQ(storage_->accountById(id_)->headVersion, 1);
}

// A photo is taken only with the session token a login handed out for that same account.
TEST_P(HttpRoutes, AnUploadWithoutTheOwnersSessionIsRefused) {
  const std::string me = std::to_string(id_);
  // In turn: no session field at all, a live token of another account, an expired one of this
  // account, and one never stored.
  for (const char* session : {"", "token-of-other", "token-expired", "no-such-token"}) {
    EXPECT_EQ(post(uploadBody(me, "photo", session)).rfind("HTTP/1.1 403", 0), 0u) << session;
  }
  EXPECT_EQ(post(uploadBody(std::to_string(otherId_), "photo", "token-of-photo"))
                .rfind("HTTP/1.1 403", 0),
            0u)
      << "another account's photo with my token";
  // The status is not enough: a refused upload must also leave no photo behind and the version
  // unchanged.
  EXPECT_FALSE(storage_->photo(id_));
  EXPECT_FALSE(storage_->photo(otherId_));
  EXPECT_EQ(storage_->accountById(id_)->headVersion, 0);
}

TEST_P(HttpRoutes, BadUploadsAndPathsAreRefused) {
  // The token is a live one in both uploads, so the 400 comes from the account text or the empty
  // photo, not from the session.
  EXPECT_EQ(post(uploadBody("abc", "x", "token-of-photo")).rfind("HTTP/1.1 400", 0), 0u);
  EXPECT_EQ(post(uploadBody(std::to_string(id_), "", "token-of-photo")).rfind("HTTP/1.1 400", 0),
            0u);
  EXPECT_EQ(get("/head/../etc/passwd.jpg").rfind("HTTP/1.1 404", 0), 0u);
  EXPECT_EQ(get("/head/-1.jpg").rfind("HTTP/1.1 404", 0), 0u);
  EXPECT_EQ(respondHttp({"GET", "/puf", "", ""}, *storage_).rfind("HTTP/1.1 405", 0), 0u);
}

TEST_P(HttpRoutes, IconsAreRealPngsOfAUsefulSize) {
  const std::string reply = get("/icon/3.png");
  ASSERT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u);
  const std::string body = reply.substr(reply.find("\r\n\r\n") + 4);
  EXPECT_EQ(body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_GE(body.size(), 400u) << "the game treats shorter images as none";
  EXPECT_NE(body, get("/icon/4.png").substr(reply.find("\r\n\r\n") + 4));
}

TEST_P(HttpRoutes, IconsAreDrawnOnceAndOnlyForTheListedApps) {
  // Equal addresses, not just equal bytes, show that the second call returns the same stored
  // image.
  EXPECT_EQ(&appIconPng(3), &appIconPng(3)) << "drawn again";
  EXPECT_EQ(get("/icon/13.png").rfind("HTTP/1.1 404", 0), 0u);
  EXPECT_EQ(get("/icon/999999.png").rfind("HTTP/1.1 404", 0), 0u);
}

LUMERATH_ON_EVERY_BACKEND(HttpRoutes);

}  // namespace
}  // namespace server
