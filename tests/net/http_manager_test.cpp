// The HTTP layer against a loopback server: how each kind of answer ends a request, one request per
// API path, the gatekeeper, results on the main thread, and the helper's form requests.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "harness/LoopbackServer.h"
#include "harness/TempDir.h"
#include "harness/TestWorld.h"
#include "net/HttpHelper.h"
#include "net/HttpMainThread.h"
#include "net/HttpManager.h"

namespace {

// Carries the answer text from the convertor to the success callback, so a test can compare it
// with what the server sent.
class TextRev : public HttpRevPackage {
 public:
  std::string text;
};

class TestConvertor : public IHttpDataConvertor {
 public:
  // The header map is ignored. A package whose ToJson gives nothing becomes an empty body, because
  // value_or does not throw as value would.
  std::string ConvertSendNetDataToBytes(const HttpSendPackage& p, const std::map<std::string, std::string>&) override {
    return p.ToJson().value_or("");
  }
  std::shared_ptr<HttpRevPackage> FillRevNetData(std::shared_ptr<HttpRevPackage> rev,
                                                 const std::string& answer) override {
    // The cast gives null for a null reply or one that is not a TextRev, and that null is
    // returned. Otherwise the same object is filled in place, not a copy.
    auto filled = std::dynamic_pointer_cast<TextRev>(rev);
    if (filled) filled->text = answer;
    return filled;
  }
};

class Package : public HttpSendPackage {
 public:
  // The api name has no leading slash: "ok" arrives at the server as "/ok", since the host URL
  // ends with one. The reply must be a TextRev, the one type TestConvertor can fill.
  explicit Package(std::string api) {
    MessageAPI = std::move(api);
    RelevantRevPackage = std::make_shared<TextRev>();
  }
  std::optional<std::string> ToJson() const override { return R"({"ask":1})"; }
  // The token is an unusual word on purpose: the first test searches the log for it, and ordinary
  // log text must not match by chance.
  std::optional<std::string> ToHeaderJson() const override { return R"({"X-Token":"HeaderSecretValue42"})"; }
};

struct Gate : IHttpResponser {
  // Static because SetResponser<Gate>() is given only the type, so a test has no instance to set.
  // The value outlives a test, hence SetUp puts CONTINUE back.
  static inline HttpResponseResult answer = HttpResponseResult::CONTINUE;
  HttpResponseResult OnNotifyBeforePost(const HttpSendPackage&) override { return answer; }
};

// What one request ended with, and on which thread.
struct Outcome {
  // Set may run on a worker while the main thread polls done(), so both take this lock.
  std::mutex m;
  std::string kind;  // "success", "failed", "network"
  std::string text;
  std::thread::id thread;
  // A non-empty kind is the finished mark, so Set must never get an empty one. Once this returns
  // true, a test reads the fields without the lock, which holds as long as a request ends only
  // once.
  bool done() {
    std::lock_guard g(m);
    return !kind.empty();
  }
  void Set(std::string k, std::string t) {
    std::lock_guard g(m);
    kind = std::move(k);
    text = std::move(t);
    thread = std::this_thread::get_id();
  }
};

// A port on this machine where nothing listens.
int ClosedPort() {
  // The port is left at zero in the bind, so the system picks a free one. getsockname then tells
  // which, and closing the socket leaves that port with no listener.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // In and out: getsockname needs the buffer size here before the call.
  socklen_t n = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(s);
  return ntohs(a.sin_port);
}

struct HttpLayer : ::testing::Test {
  harness::TestWorld world;
  harness::LoopbackServer server;
  // Taken while the fixture is built, on the thread that also runs the test body and steps the
  // world.
  const std::thread::id mainThread = std::this_thread::get_id();

  // The host, convertor and gatekeeper are static and outlive a test, so they are set afresh here.
  // A test may therefore change them without putting them back.
  void SetUp() override {
    HttpManager::Reset();
    HttpManager::HTTP_HOST_IP = server.Url();
    HttpManager::DataConvertor = std::make_shared<TestConvertor>();
    Gate::answer = HttpResponseResult::CONTINUE;
    HttpManager::SetResponser<Gate>();
    world.Step();
  }
  void TearDown() override {
    // Release comes first: a handler still parked in Hold would keep its request open and WaitIdle
    // waiting for it. The shared settings are touched only after the workers are idle.
    server.Release();
    HttpHelper::WaitIdle();
    // The first test shortens the timeout to 300 ms; without this line later tests would inherit
    // it.
    HttpHelper::SetTimeoutMs(10000);
    HttpManager::ClearResponser();
    HttpManager::Reset();
  }

  // The callbacks hold out by reference, so it must outlive the request. The kind stored tells
  // which of the three callbacks ran.
  void Send(const std::string& api, Outcome& out) {
    HttpManager::POST(
        std::make_shared<Package>(api),
        [&out](std::shared_ptr<HttpRevPackage> rev) {
          auto t = std::dynamic_pointer_cast<TextRev>(rev);
          out.Set("success", t ? t->text : "");
        },
        [&out](const std::string& answer) { out.Set("failed", answer); },
        [&out](const std::string& error) { out.Set("network", error); });
  }
};

}  // namespace

TEST_F(HttpLayer, EachKindOfAnswerEndsTheRequestOnceAndFreesItsPath) {
  server.Post("/ok", harness::LoopbackServer::Answer(R"({"code":0,"v":1})"));
  server.Post("/code-text", harness::LoopbackServer::Answer(R"({"code":"0"})"));
  server.Post("/refused-by-server", harness::LoopbackServer::Answer(R"({"code":7,"info":"no"})"));
  server.Post("/no-code", harness::LoopbackServer::Answer(R"({"info":"?"})"));
  server.Post("/structured-code", harness::LoopbackServer::Answer(R"({"code":[0]})"));
  server.Post("/status", harness::LoopbackServer::Answer(R"({"code":0})", 503));
  server.Post("/not-json", harness::LoopbackServer::Answer("<html>\x01\x02 oops"));
  // Ten bytes over the limit. The text is not valid JSON either, yet the case expects the message
  // about size, so the size rule has to win over the parse error.
  server.Post("/huge", harness::LoopbackServer::Answer(std::string(HttpHelper::kMaxAnswerBytes + 10, '[')));
  // The handler parks until TearDown calls Release, so the client's 300 ms run out first and this
  // answer is never used.
  server.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
    server.Hold();
    res.set_content(R"({"code":0})", "application/json");
  });
  struct Case {
    std::string api;
    std::string kind;
    std::string text;  // a part of what the callback gets
  };
  // Code 0 succeeds as a number or as text. Another code, even an array, is "failed" and hands
  // over the body. An answer without a code, or one that is not a JSON object, is "network".
  // Status 503 is a network error although its body says code 0.
  const std::vector<Case> cases = {
      {"ok", "success", R"("v":1)"},
      {"code-text", "success", R"("code":"0")"},
      {"refused-by-server", "failed", R"({"code":7,"info":"no"})"},
      {"no-code", "network", "no \"code\""},
      {"structured-code", "failed", R"({"code":[0]})"},
      {"status", "network", "HTTP status 503"},
      {"not-json", "network", "not a JSON object"},
      {"huge", "network", "larger than"},
      {"slow", "network", "timed out"},
  };
  HttpHelper::SetTimeoutMs(300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.api);
    // A fresh capture for each case, so the search below blames the right request.
    engine::LogCapture log;
    Outcome out;
    Send(c.api, out);
    ASSERT_TRUE(harness::PumpUntil(world, [&] { return out.done(); }));
    EXPECT_EQ(out.kind, c.kind);
    EXPECT_NE(out.text.find(c.text), std::string::npos) << out.text;
    // Results of the server reach the main thread; a network error is told on the worker.
    EXPECT_EQ(out.thread == mainThread, c.kind != "network");
    // Checked before WaitIdle: the path must already be free when the callback has been seen, not
    // merely some time later.
    EXPECT_FALSE(HttpManager::HasSession(c.api));
    // A worker may still log after its callback, so the lines are read only once it is idle.
    HttpHelper::WaitIdle();
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("HeaderSecretValue42"), std::string::npos);
  }
  // The header did travel.
  EXPECT_EQ(server.Last("/ok").headers.find("X-Token")->second, "HeaderSecretValue42");
  EXPECT_EQ(server.Last("/ok").body, R"({"ask":1})");
}

TEST_F(HttpLayer, ARefusedConnectionIsANetworkError) {
  // Ends with a slash because the API name is appended directly.
  HttpManager::HTTP_HOST_IP = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
  Outcome out;
  Send("anything", out);
  ASSERT_TRUE(harness::PumpUntil(world, [&] { return out.done(); }));
  EXPECT_EQ(out.kind, "network");
  EXPECT_FALSE(HttpManager::HasSession("anything"));
}

TEST_F(HttpLayer, ASecondRequestOnABusyPathIsRefusedAndTheFirstStillAnswers) {
  server.Post("/busy", [this](const httplib::Request&, httplib::Response& res) {
    server.Hold();
    res.set_content(R"({"code":0})", "application/json");
  });
  Outcome first;
  Send("busy", first);
  // Waits until the first request sits in the handler, so the second one surely meets a busy path.
  ASSERT_TRUE(server.WaitHeld(1));
  EXPECT_FALSE(HttpManager::Post(std::make_shared<Package>("busy"), nullptr, nullptr, nullptr));
  server.Release();
  ASSERT_TRUE(harness::PumpUntil(world, [&] { return first.done(); }));
  EXPECT_EQ(first.kind, "success");
  // Still one request at the server: the second was refused before anything was sent.
  EXPECT_EQ(server.Requests("/busy"), 1);
  // Free again: a callback-free request goes through.
  EXPECT_TRUE(HttpManager::Post(std::make_shared<Package>("busy"), nullptr, nullptr, nullptr));
  // Read without waiting, so Post must have reached the server by the time it returns.
  EXPECT_EQ(server.Requests("/busy"), 2);
}

TEST_F(HttpLayer, TheGatekeeperDecidesWhatIsSentAndWhetherResultsAreDelivered) {
  server.Post("/gated", harness::LoopbackServer::Answer(R"({"code":0})"));
  // BREAK has to stop the request before the network and must not leave its path marked busy, or
  // later requests on it would be refused.
  Gate::answer = HttpResponseResult::BREAK;
  EXPECT_FALSE(HttpManager::Post(std::make_shared<Package>("gated"), nullptr, nullptr, nullptr));
  EXPECT_EQ(server.Requests("/gated"), 0);
  EXPECT_FALSE(HttpManager::HasSession("gated"));

  // Without a gatekeeper the request is sent, but neither success nor failure is delivered.
  HttpManager::ClearResponser();
  world.Step();
  Outcome out;
  Send("gated", out);
  HttpHelper::WaitIdle();
  // An idle worker is not enough to prove silence, since results wait in a queue for the main
  // thread. These frames would deliver one if it were there.
  world.Step(3);
  EXPECT_EQ(server.Requests("/gated"), 1);
  EXPECT_FALSE(out.done());
  EXPECT_FALSE(HttpManager::HasSession("gated"));
}

TEST_F(HttpLayer, WithoutAConvertorNothingIsSentAndThePathStaysBusyUntilKilled) {
  HttpManager::DataConvertor.reset();
  engine::LogCapture log;
  // True here means that the path was taken, not that anything was sent.
  EXPECT_TRUE(HttpManager::Post(std::make_shared<Package>("stuck"), nullptr, nullptr, nullptr));
  EXPECT_TRUE(log.Contains("请在HttpManager中配置一个数据转化器"));
  EXPECT_TRUE(HttpManager::HasSession("stuck"));
  // No answer will ever come to free the path, so this one is refused until KillSession removes
  // the session.
  EXPECT_FALSE(HttpManager::Post(std::make_shared<Package>("stuck"), nullptr, nullptr, nullptr));
  HttpManager::KillSession("stuck");
  EXPECT_FALSE(HttpManager::HasSession("stuck"));
  // A null package is logged and dropped; it must not crash.
  HttpManager::POST(nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(log.Contains("消息包不能为空"));
}

TEST_F(HttpLayer, AKilledRequestsLateAnswerCallsNothing) {
  server.Post("/late", [this](const httplib::Request&, httplib::Response& res) {
    server.Hold();
    res.set_content(R"({"code":0})", "application/json");
  });
  Outcome out;
  Send("late", out);
  ASSERT_TRUE(server.WaitHeld(1));
  // The kill must come before Release, or the answer could be delivered first. WaitHeld above
  // makes sure there is a request in progress to kill.
  HttpManager::KillAllSession();
  server.Release();
  HttpHelper::WaitIdle();
  world.Step(3);
  EXPECT_FALSE(out.done());
}

TEST(HttpMainThreadQueue, ResultsArriveOnePerFrameInOrderAndAnEmptyFailureCallsNothing) {
  engine::LogCapture log;
  // No HttpMainThread exists yet in this test, so the task is dropped with a log line and the null
  // session is not used.
  HttpMainThread::PostTask(nullptr, nullptr, "x", false);
  EXPECT_TRUE(log.Contains("PostTask failed because instance_ is null"));

  harness::TestWorld world;
  world->CreateGameObject("queue").AddComponent<HttpMainThread>();
  std::vector<std::string> seen;
  auto session = std::make_shared<HttpSession>();
  // The callbacks run inside world.Step on this thread, so seen needs no lock.
  session->OnResponseSuccessed = [&](std::shared_ptr<HttpRevPackage>) { seen.push_back("ok"); };
  session->OnResponseFailed = [&](const std::string& text) { seen.push_back(text); };
  std::thread worker([&] {
    HttpMainThread::PostTask(session, std::make_shared<HttpRevPackage>(), "", true);
    HttpMainThread::PostTask(session, nullptr, "", false);  // nothing to tell
    HttpMainThread::PostTask(session, nullptr, "second", false);
    HttpMainThread::PostTask(session, nullptr, "third", false);
  });
  // Joined before the first frame, so all four tasks are queued and the counts per frame do not
  // depend on thread timing.
  worker.join();
  std::vector<size_t> perFrame;
  for (int i = 0; i < 5; ++i) {
    world.Step();
    perFrame.push_back(seen.size());
  }
  // Frame 1 delivers "ok". Frame 2 is spent on the empty failure and adds nothing. Frames 3 and 4
  // deliver "second" and "third", and frame 5 finds the queue empty.
  EXPECT_EQ(perFrame, (std::vector<size_t>{1, 1, 2, 3, 3}));
  EXPECT_EQ(seen, (std::vector<std::string>{"ok", "second", "third"}));
}

TEST_F(HttpLayer, TheHelperSendsFormTextAndReadsOnlyStatus200) {
  server.Post("/form", harness::LoopbackServer::Answer("posted"));
  server.Get("/query", harness::LoopbackServer::Answer("got"));
  server.Post("/missing", harness::LoopbackServer::Answer("hidden", 404));
  EXPECT_EQ(HttpHelper::FormText({}), "");
  EXPECT_EQ(HttpHelper::FormText({{"b", "2 2"}, {"a", "1&"}}), "a=1&&b=2 2");  // map order, unescaped
  EXPECT_EQ(HttpHelper::Post(server.Url() + "form", {{"a", "1"}, {"b", "2"}}), "posted");
  EXPECT_EQ(server.Last("/form").body, "a=1&b=2");
  EXPECT_EQ(server.Last("/form").headers.find("Content-Type")->second, HttpHelper::kFormContentType);
  EXPECT_EQ(HttpHelper::Get(server.Url() + "query", {}), "got");
  // The question mark is added even when there are no parameters.
  EXPECT_EQ(server.Last("/query").target, "/query?");
  // A status other than 200 gives empty text, not the body "hidden" and not an exception. Only the
  // failed connection below throws.
  EXPECT_EQ(HttpHelper::Post(server.Url() + "missing", {}), "");
  EXPECT_THROW(HttpHelper::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", {}), HttpError);

  // The async forms answer on a worker.
  std::promise<std::string> answered;
  // Failure carries no text. The workers use both promises by reference, so they must outlive the
  // requests.
  std::promise<void> failed;
  HttpHelper::GetAsync(
      server.Url() + "query", {{"k", "v"}}, [&](const std::string& a) { answered.set_value(a); }, nullptr);
  HttpHelper::PostAsync(
      "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", {}, nullptr, [&] { failed.set_value(); });
  auto a = answered.get_future();
  auto f = failed.get_future();
  // The wait is bounded so that a lost callback fails the test instead of hanging it. The ASSERT
  // matters because get() would block forever on an unanswered promise.
  ASSERT_EQ(a.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(a.get(), "got");
  EXPECT_EQ(server.Last("/query").target, "/query?k=v");
  ASSERT_EQ(f.wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

TEST(HttpPackages, TextConversionsTakeOnlyWholeValues) {
  EXPECT_EQ(StringConvertPackege::To_int("-12"), -12);
  // Above 2147483647, so a 32-bit result could not hold it.
  EXPECT_EQ(StringConvertPackege::To_long("9000000000"), 9000000000LL);
  EXPECT_DOUBLE_EQ(StringConvertPackege::To_double("2.5"), 2.5);
  EXPECT_EQ(StringConvertPackege::To_byte("255"), 255);
  EXPECT_TRUE(StringConvertPackege::To_bool("True"));
  EXPECT_FALSE(StringConvertPackege::To_bool("false"));
  // Empty text, trailing letters, a leading space and a fraction. std::stoi would accept the last
  // three, reading 12, 1 and 1, so the conversion must check the whole text.
  for (const char* bad : {"", "12x", " 1", "1.5"}) {
    EXPECT_THROW(StringConvertPackege::To_int(bad), std::invalid_argument) << bad;
  }
  // One past the largest byte: refused, not wrapped round to 0.
  EXPECT_THROW(StringConvertPackege::To_byte("256"), std::invalid_argument);
  EXPECT_THROW(StringConvertPackege::To_bool("yes"), std::invalid_argument);
}

TEST(HttpTls, AServerWhoseCertificateIsNotTrustedIsRefused) {
  harness::TempDir dir("bb-tls");
  const std::string key = (dir.path / "key.pem").string(), cert = (dir.path / "cert.pem").string();
  // The certificate names the loopback address and is valid today, so the missing trust is what
  // remains to refuse it. The key is left without a password so that the server can load it.
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                           "subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert + "' 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  server.Post("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("answer", "text/plain"); });
  // Bound before the thread starts, so the port is known and only the listening runs on the other
  // thread.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  try {
    HttpHelper::Post("https://127.0.0.1:" + std::to_string(port) + "/x", {});
    // Records the failure without leaving the test, so the server is still stopped and its thread
    // joined.
    ADD_FAILURE() << "a self-signed certificate was accepted";
  } catch (const HttpError& e) {
    // The message must speak of the certificate; otherwise a plain connection failure would pass
    // as a refusal.
    EXPECT_NE(std::string(e.what()).find("certificate"), std::string::npos) << e.what();
  }
  // Stop comes before join, because listen_after_bind returns only after the server is stopped.
  server.stop();
  thread.join();
}
