// The HTTP client against a tiny loopback server: tries, results and the request record.
#include "net/http_client.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/mutable_data.h"
#include "logic/scratch_dir.h"
#include "net/loopback_peer.h"
#include "net/tiny_http_server.h"

namespace {

using net_test::TinyHttpServer;

// Copies of what one delegate call was given, kept so that a test can check them after the call
// has returned.
struct Result {
  int command;
  std::string request;
  std::string body;
  // Tells a null body from an empty one, since both leave `body` as an empty string.
  bool hasBody;
  int transferResult;
  int status;
};

class RecordingHttpDelegate : public ZVHttpClientDelegate {
 public:
  void zvHttpMessageGetInfo(int command, ZVMutableData* request, ZVMutableData* body,
                            int transferResult, int status) override {
    // Null gives an empty string; otherwise the length comes from the object, so zero bytes inside
    // a reply are kept.
    auto text = [](ZVMutableData* d) {
      return d ? std::string(reinterpret_cast<char const*>(d->Get()), d->Length()) : std::string();
    };
    results.push_back(
        {command, text(request), text(body), body != nullptr, transferResult, status});
  }
  std::vector<Result> results;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { client.init(&delegate); }
  void add(int command, std::string const& record) {
    client.AddOneMessage(command, record.data(), static_cast<int>(record.size()));
  }
  ::testing::AssertionResult waitForResults(size_t count) {
    return net_test::waitUntil([this] { client.UpdateMessage(0.025f); },
                               [&] { return delegate.results.size() >= count; },
                               "result " + std::to_string(count));
  }
  // Shows that nothing further arrives for a while.
  void settle() {
    // Tests call this before they count, so a surplus result or a further try has up to about 40
    // ticks to show up.
    net_test::keepTicking([this] { client.UpdateMessage(0.025f); }, 0.2);
  }
  // The address goes into the JSON text unescaped, so it must hold no quote or backslash.
  std::string getRecord(std::string const& url) {
    return R"({"httpType":0,"url":")" + url + R"(","uid":9})";
  }

  // Members are destroyed in reverse order: the client goes first and joins its worker while the
  // server and the delegate still exist. Declaring the client earlier would break that.
  TinyHttpServer server;
  RecordingHttpDelegate delegate;
  ZVHttpClient client;
};

TEST_F(HttpClientTest, GetDeliversBodyAndRecordOncePerTick) {
  server.answer(200, "photo bytes");
  add(9002, getRecord(server.url("/a.jpg")));
  add(9002, getRecord(server.url("/b.jpg")));
  // The tick is empty because UpdateMessage is what hands out results: without it both replies
  // pile up, and only then does the one-per-tick check below mean something.
  ASSERT_TRUE(net_test::waitUntil([] {}, [&] { return server.requests().size() == 2; },
                                  "the second request"));
  ASSERT_TRUE(net_test::waitUntil([] {}, [&] { return client.PendingCount() == 0; },
                                  "the end of the pending requests"));
  ASSERT_TRUE(waitForResults(1));
  EXPECT_EQ(delegate.results.size(), 1u);  // one result per tick
  ASSERT_TRUE(waitForResults(2));
  EXPECT_EQ(delegate.results[0].request, getRecord(server.url("/a.jpg")));
  EXPECT_EQ(delegate.results[0].body, "photo bytes");
  EXPECT_EQ(delegate.results[0].transferResult, 0);
  EXPECT_EQ(delegate.results[0].status, 200);
  EXPECT_EQ(server.requests()[0].rfind("GET /a.jpg ", 0), 0u);
}

TEST_F(HttpClientTest, NotFoundIsReportedAfterOneTry) {
  server.answer(404, "");
  add(9002, getRecord(server.url("/missing.jpg")));
  ASSERT_TRUE(waitForResults(1));
  settle();
  ASSERT_EQ(delegate.results.size(), 1u);
  // The transfer itself worked, so its result is 0 and only the status tells of the failure; the
  // empty reply arrives as a null body.
  EXPECT_EQ(delegate.results[0].transferResult, 0);
  EXPECT_EQ(delegate.results[0].status, 404);
  EXPECT_FALSE(delegate.results[0].hasBody);
  EXPECT_EQ(server.connections(), 1);
}

TEST_F(HttpClientTest, UnreachableIsReportedOnceAfterThreeTries) {
  server.setMode(TinyHttpServer::Mode::kCloseAtOnce);
  add(9000, R"({"httpType":0,"url":")" + server.url("/icon.png") + R"(","appID":3})");
  ASSERT_TRUE(waitForResults(1));
  settle();
  ASSERT_EQ(delegate.results.size(), 1u);
  EXPECT_NE(delegate.results[0].transferResult, 0);
  EXPECT_FALSE(delegate.results[0].hasBody);
  EXPECT_EQ(delegate.results[0].command, 9000);
  // Three connections for a single result: the tries in between are not reported.
  EXPECT_EQ(server.connections(), 3);
}

TEST_F(HttpClientTest, OnlyOneBodilessRequestPerCommandWaits) {
  server.closeGate();
  add(9002, getRecord(server.url("/slow.jpg")));  // keeps the worker busy
  // Once the server has seen it, this request is out of the pending count, which is why the counts
  // below start at 1 and not at 2.
  ASSERT_TRUE(net_test::waitUntil([] {}, [&] { return server.requests().size() == 1; },
                                  "the first request"));
  client.AddOneMessage(9001, nullptr, 0);
  // The second 9001 is dropped because one without a record already waits; 9000 is another command
  // and is still let in, which gives 2.
  client.AddOneMessage(9001, nullptr, 0);
  EXPECT_EQ(client.PendingCount(), 1u);
  client.AddOneMessage(9000, nullptr, 0);
  EXPECT_EQ(client.PendingCount(), 2u);
  server.open();
  ASSERT_TRUE(waitForResults(1));
  // Requests without a record are dropped after their tries, without a result.
  ASSERT_TRUE(net_test::waitUntil([] {}, [&] { return client.PendingCount() == 0; },
                                  "the end of the pending requests"));
  settle();
  EXPECT_EQ(delegate.results.size(), 1u);
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetchedEvenThroughRedirects) {
  add(9002, getRecord("file:///etc/hostname"));
  // The server itself is reached here; the refusal has to come when the redirect names a file
  // address.
  server.answer(302, "", "Location: file:///etc/hostname\r\n");
  add(9002, R"({"httpType":1,"url":")" + server.url("/jump") + R"(","Param":"x=1"})");
  ASSERT_TRUE(waitForResults(2));
  for (Result const& result : delegate.results) {
    EXPECT_NE(result.transferResult, 0) << result.request;
    EXPECT_FALSE(result.hasBody);
  }
}

TEST_F(HttpClientTest, PostSendsParamAndHeaders) {
  server.answer(200, "ok");
  add(9002, R"({"httpType":1,"url":")" + server.url("/post") +
                R"(","Param":"a=1&b=2","header1":"X-One: 1","header2":"X-Two: 2"})");
  ASSERT_TRUE(waitForResults(1));
  std::string request = server.requests().at(0);
  EXPECT_EQ(request.rfind("POST /post ", 0), 0u);
  EXPECT_NE(request.find("X-One: 1\r\n"), std::string::npos);
  EXPECT_NE(request.find("X-Two: 2\r\n"), std::string::npos);
  EXPECT_EQ(request.substr(request.size() - 7), "a=1&b=2");
}

TEST_F(HttpClientTest, UploadSendsTheFileAndTheNumberedFields) {
  ScratchDir scratch;
  std::string path = scratch.path() + "photo.jpg";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // upload is queued.
  std::ofstream(path, std::ios::binary) << "JPEGDATA";
  server.answer(200, "");
  add(9001,
      R"({"httpType":2,"url":")" + server.url("/puf") +
          R"(","waitTime":20,"UpFileName":"data","UpFilePath":")" + path +
          R"(","UpParamName1":"isDefault","UpParamValue1":"0","UpParamName2":"account","UpParamValue2":"77","account":77})");
  ASSERT_TRUE(waitForResults(1));
  EXPECT_EQ(delegate.results[0].status, 200);
  std::string request = server.requests().at(0);
  EXPECT_NE(request.find("name=\"data\""), std::string::npos);
  EXPECT_NE(request.find("JPEGDATA"), std::string::npos);
  // In a multipart body an empty line parts the headers of a field from its value, hence the
  // double line break before the 0.
  EXPECT_NE(request.find("name=\"isDefault\"\r\n\r\n0\r\n"), std::string::npos);
  EXPECT_NE(request.find("name=\"account\"\r\n\r\n77\r\n"), std::string::npos);
}

TEST(HttpWriterTest, RepliesPastTheLimitAbortTheTransfer) {
  std::string text;
  std::vector<char> chunk(1 << 20, 'x');
  size_t total = 0;
  // The writer takes a chunk by returning its full size and refuses it with any other value, which
  // ends the loop. Chunks are 1 MiB, so the sum can equal the limit only while that is a whole
  // number of MiB.
  while (ZVHttpClient::ZVHttpDataWriter(chunk.data(), 1, chunk.size(), &text) == chunk.size())
    total += chunk.size();
  EXPECT_EQ(total, ZVHttpClient::kMaxReplyBytes);
  char byte = 'x';
  EXPECT_EQ(ZVHttpClient::ZVHttpDataWriter(&byte, 1, 1, nullptr), 0u);
}

TEST(HttpShutdownTest, DestructionAbortsATransferUnderWay) {
  TinyHttpServer server;
  server.closeGate();
  RecordingHttpDelegate delegate;
  {
    ZVHttpClient client;
    client.init(&delegate);
    std::string record = R"({"httpType":0,"url":")" + server.url("/never") + R"("})";
    client.AddOneMessage(9002, record.data(), static_cast<int>(record.size()));
    // Without this wait the client could be destroyed with the request still queued, and no
    // transfer would be aborted.
    ASSERT_TRUE(net_test::waitUntil([] {}, [&] { return server.requests().size() == 1; },
                                    "the first request"));
  }  // joins the worker; a hang here would be the fault
  // No tick has run, so this shows that the destructor hands out nothing by itself.
  EXPECT_TRUE(delegate.results.empty());
}

}  // namespace
