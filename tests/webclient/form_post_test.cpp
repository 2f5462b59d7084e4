#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/webclient/unanswered_port.h"
#include "tests/webclient/webclient_fixture.h"

namespace {

constexpr const char* kPath = "/csvTabro/webapi/document/v1_0/csvTabroDoc/";

struct Outcome {
  std::optional<std::string> body;
  uint32_t length = 12345;  // untouched values stay as they were
  int status = -1;
  int errorCode = -5;
};

class FormPost : public WebClientTest {
 protected:
  Outcome Post(const CString& url, int kind, std::string body = "a=1&b=%2D") {
    Outcome o;
    o.body = op.PostForm(url, body.data(), body.size(), o.length, o.status, kind, o.errorCode);
    return o;
  }
  Outcome Post(int kind = REQKIND_DOCUMENT) { return Post(CString(server.BaseUrl() + kPath), kind); }
  // The request failed at a time limit, with the connection message of its kind.
  void ExpectTimedOut(const Outcome& o, const CString& message) {
    EXPECT_EQ(o.body, std::nullopt);
    EXPECT_EQ(Messages(), std::vector<CString>{message});
    EXPECT_EQ(op.m_LastError, 28u /* CURLE_OPERATION_TIMEDOUT */);
  }
};

TEST_F(FormPost, SendsExactlyTheseRequestBytes) {
  server.Script(kPath, JsonReply(200, "{}"));
  Post(CString(server.BaseUrl() + kPath + "?dropped=1"), REQKIND_TOKEN);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].head,
            "POST /csvTabro/webapi/document/v1_0/csvTabroDoc/ HTTP/1.1\r\n"
            "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"
            "User-Agent: Mozilla/5.0 (compatible; TobroConnect/1.0)\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: 9\r\n");
  EXPECT_EQ(requests[0].body, "a=1&b=%2D");
}

struct AnswerCase {
  const char* name;
  standin::Reply reply;
  std::optional<std::string> body;
  uint32_t length;
  int status;
  int errorCode;
};

class FormPostAnswers : public FormPost, public ::testing::WithParamInterface<AnswerCase> {};

standin::Reply With(standin::Reply r, standin::Reply::Length length, unsigned long long announced = 0) {
  r.length = length;
  r.announced = announced;
  return r;
}
standin::Reply WithHeader(standin::Reply r, const char* name, const char* value) {
  r.headers.emplace_back(name, value);
  return r;
}

TEST_P(FormPostAnswers, GivesBodyStatusLengthAndErrorCode) {
  const AnswerCase& c = GetParam();
  server.Script(kPath, c.reply);
  const Outcome o = Post();
  EXPECT_EQ(o.body, c.body);
  EXPECT_EQ(o.length, c.length);
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.errorCode, c.errorCode);
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormPostAnswers,
    ::testing::Values(
        AnswerCase{"Ok", JsonReply(200, "{\"a\":1}"), "{\"a\":1}", 7, 200, -5},
        AnswerCase{"Non200ReturnsBodyAndErrorNumber",
                   WithHeader(JsonReply(500, "{\"e\":1}"), "csvTabro-Error-Code", "42abc"), "{\"e\":1}", 7,
                   500, 42},
        AnswerCase{"ErrorNumberWithoutDigitsIsZero",
                   WithHeader(JsonReply(400, "x"), "csvTabro-Error-Code", "none"), "x", 1, 400, 0},
        AnswerCase{"Non200WithoutErrorHeaderLeavesCode", JsonReply(401, "{}"), "{}", 2, 401, -5},
        AnswerCase{"ErrorHeaderOf200IsNotRead",
                   WithHeader(JsonReply(200, "ok"), "csvTabro-Error-Code", "9"), "ok", 2, 200, -5},
        AnswerCase{"NoContentLengthGivesNothing",
                   With(JsonReply(200, "{\"a\":1}"), standin::Reply::Length::kAbsent), std::nullopt, 12345,
                   200, -5},
        AnswerCase{"ZeroContentLengthGivesNothing", JsonReply(200, ""), std::nullopt, 0, 200, -5},
        AnswerCase{"BodyShorterThanItsLengthIsAFailure",
                   With(JsonReply(200, "abc"), standin::Reply::Length::kAnnounce, 10), std::nullopt, 10, 200,
                   -5},
        AnswerCase{"LengthTooLargeToHoldIsAFailure",
                   With(JsonReply(200, "abc"), standin::Reply::Length::kAnnounce, 99999999999ULL),
                   std::nullopt, 12345, 200, -5}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
  const char* name;
  const char* header;  // null: no header
  const char16_t* downloadName;
};

class FormPostDownloadName : public FormPost, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FormPostDownloadName, IsABareNameOrTheDefault) {
  const NameCase& c = GetParam();
  op.m_Request.m_DefaultName = u"既定";
  standin::Reply r = JsonReply(200, "%PDF");
  if (c.header) r.headers.emplace_back("AttchFileName", c.header);
  server.Script(kPath, r);
  Post(REQKIND_DOCUMENT);
  EXPECT_EQ(op.m_DownloadName, c.downloadName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormPostDownloadName,
    ::testing::Values(
        NameCase{"PercentEncodedUtf8", "%E5%A0%B1%E5%91%8A", u"報告"},
        NameCase{"PlainAscii", "report", u"report"},
        NameCase{"Missing", nullptr, u"既定"},
        NameCase{"PathKeepsLastComponent", "..%2F..%2Fetc%2Fpasswd", u"passwd"},
        NameCase{"BackslashPathKeepsLastComponent", "C%3A%5Cdir%5Cfile", u"file"},
        NameCase{"DotDot", "%2E%2E", u"既定"},
        NameCase{"Colon", "a%3Ab", u"既定"},
        NameCase{"ControlCharacter", "a%0Ab", u"既定"},
        NameCase{"C1ControlCharacter", "a%C2%85b", u"既定"},
        NameCase{"DeleteCharacter", "a%7Fb", u"既定"},
        NameCase{"Wildcard", "a%2Ab", u"既定"},
        NameCase{"EndsInSlash", "dir%2F", u"既定"},
        NameCase{"Empty", "", u"既定"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormPost, DownloadNameOf127CharactersIsTakenAnd128IsNot) {
  op.m_Request.m_DefaultName = u"既定";
  const std::string name127(127, 'n');
  server.Script(kPath, WithHeader(JsonReply(200, "x"), "AttchFileName", name127.c_str()));
  Post(REQKIND_DOCUMENT);
  EXPECT_EQ(op.m_DownloadName, CString(name127));
  const std::string name128(128, 'n');
  server.Script(kPath, WithHeader(JsonReply(200, "x"), "AttchFileName", name128.c_str()));
  Post(REQKIND_DOCUMENT);
  EXPECT_EQ(op.m_DownloadName, u"既定");
}

TEST_F(FormPost, OtherKindsLeaveTheDownloadName) {
  op.m_DownloadName = u"before";
  server.Script(kPath, WithHeader(JsonReply(200, "x"), "AttchFileName", "after"));
  Post(REQKIND_TOKEN);
  EXPECT_EQ(op.m_DownloadName, u"before");
}

struct FailureCase {
  const char* name;
  std::string url;  // "{base}" stands for the stand-in's base URL, "{closed}" for a closed port's
  int kind;
  CString message;  // empty: the box of an address where nothing listens
  uint32_t lastError;
};

class FormPostFailures : public FormPost, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FormPostFailures, ShowTheNumberedMessageAndLeaveTheOutValues) {
  const FailureCase& c = GetParam();
  std::string url = c.url;
  std::string address;
  if (url.rfind("{closed}", 0) == 0) {
    int closedPort;
    {
      standin::Server gone;
      closedPort = gone.Port();
    }
    address = "http://127.0.0.1:" + std::to_string(closedPort);
    url = address + url.substr(8);
  }
  if (url.rfind("{drop}", 0) == 0) {
    standin::Reply r;
    r.drop = true;
    server.Script(kPath, r);
    url = server.BaseUrl() + url.substr(6);
  }
  const Outcome o = Post(CString(url), c.kind);
  EXPECT_EQ(o.body, std::nullopt);
  EXPECT_EQ(o.status, -1);
  EXPECT_EQ(o.length, 12345u);
  EXPECT_EQ(o.errorCode, -5);
  EXPECT_EQ(Messages(), std::vector<CString>{!c.message.IsEmpty() ? c.message : Refused(c.kind, address)});
  EXPECT_EQ(op.m_LastError, c.lastError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormPostFailures,
    ::testing::Values(
        FailureCase{"NotAUrl", "no url here", REQKIND_COMMAND, u"サービスに接続できません。(3-1)", 0},
        FailureCase{"HostLongerThan255", "http://" + std::string(256, 'h') + "/p", REQKIND_DOCUMENT,
                    u"サービスに接続できません。(2-1)", 0},
        FailureCase{"PathLongerThan255", "http://127.0.0.1/" + std::string(255, 'p'), REQKIND_DOCUMENT,
                    u"サービスに接続できません。(2-1)", 0},
        FailureCase{"RefusedConnection", std::string("{closed}") + kPath, REQKIND_TOKEN, CString(),
                    7 /* CURLE_COULDNT_CONNECT */},
        FailureCase{"HostMissing", std::string("http://") + kPath, REQKIND_DOCUMENT,
                    u"サービスに接続できません。(2-1)", 0},
        FailureCase{"FtpScheme", std::string("ftp://127.0.0.1:9") + kPath, REQKIND_DOCUMENT,
                    u"サービスに接続できません。(2-1)", 0},
        // The body went out: the service may have it, and is not said to be out of reach.
        FailureCase{"DroppedConnection", std::string("{drop}") + kPath, REQKIND_DOCUMENT,
                    FormPost::ClosedWithoutAnswer(REQKIND_DOCUMENT), 52 /* CURLE_GOT_NOTHING */}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormPost, FailuresAreSilentBeforeMessagesAreOn) {
  op.m_ShowMessages = 0;
  const Outcome o = Post(u"no url here", REQKIND_TOKEN);
  EXPECT_EQ(o.body, std::nullopt);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FormPost, SlowAnswerEndsAtTheReceiveTimeOut) {
  op.m_Server.m_Timeout = 1;
  standin::Reply slow = JsonReply(200, "{}");
  slow.delayMs = 4000;  // cut short when the server stops
  server.Script(kPath, slow);
  const Outcome o = Post(REQKIND_DOCUMENT);
  server.Stop();
  EXPECT_EQ(o.body, std::nullopt);
  EXPECT_EQ(Messages(), std::vector<CString>{NoAnswer(REQKIND_DOCUMENT, 1)});
  EXPECT_EQ(op.m_LastError, 28u /* CURLE_OPERATION_TIMEDOUT */);
}

// Regression: through a gateway that takes the body into its buffers and
// forwards it at the uplink's pace, the silence counted from the last byte it
// acknowledged cut a large upload that the service then received whole and
// answered. The silence counts only after the time the body took to go out;
// a service that never answers still ends the request, and says it did not
// answer, not that it cannot be reached.
TEST_F(FormPost, AnAnswerWhileAGatewayForwardsTheBodyIsWaitedFor) {
  op.m_Server.m_Timeout = 1;
  server.PaceReads({64u << 10, 50});  // about 1.3 MB a second: the body takes 3 s or more
  struct Row {
    const char* name;
    double forwardShare;  // silent this share of the upload's time, after the body
    int delayMs;          // and then this long
    bool answered;
  };
  const Row rows[] = {
      {"gateway still forwarding", 0.6, 0, true},
      {"service never answers", 0, 60000, false},  // cut short when the server stops
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ui.Clear();
    standin::Reply answer = JsonReply(200, "{}");
    answer.forwardShare = r.forwardShare;
    answer.delayMs = r.delayMs;
    server.Script(kPath, answer);
    const auto start = std::chrono::steady_clock::now();
    const Outcome o = Post(CString(server.BaseUrl() + kPath), REQKIND_DOCUMENT, std::string(4u << 20, 'x'));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(op.m_LastRequest.bodyOut);
    if (r.answered) {
      EXPECT_EQ(o.body, std::optional<std::string>("{}"));
      EXPECT_TRUE(Messages().empty());
    } else {
      EXPECT_EQ(o.body, std::nullopt);
      EXPECT_EQ(Messages(), std::vector<CString>{NoAnswer(REQKIND_DOCUMENT, 1)});
      CString line = NoAnswer(REQKIND_DOCUMENT, 1);
      line.Replace(u"\n\n", u" ");
      EXPECT_EQ(op.m_LastRequest.what, CString(server.BaseUrl() + ": ") + line);
      // With the job's data, the service may have it: not sent again by itself.
      RequestEnd end = op.m_LastRequest;
      end.carriesData = true;
      EXPECT_EQ(ClassifySendFailure(end), SendFailure::kDataReached);
      EXPECT_LT(waited, std::chrono::seconds(50)) << "the request waited for an answer that never came";
    }
  }
  server.Stop();
}

// Regression: an answer dripping a byte at a time restarted the receive time-out
// with every byte and held the program for as long as the server liked. It ends
// for its slowness, and says so.
TEST_F(FormPost, DrippingAnswerEndsAtTheTimeOut) {
  op.m_Server.m_Timeout = 1;
  standin::Reply drip = JsonReply(200, "{\"token\":\"" + std::string(40, 't') + "\"}");
  drip.dripMs = 300;  // the whole body would take about 16 seconds
  server.Script(kPath, drip);
  const auto start = std::chrono::steady_clock::now();
  const Outcome o = Post(REQKIND_TOKEN);
  const auto waited = std::chrono::steady_clock::now() - start;
  server.Stop();
  EXPECT_EQ(o.body, std::nullopt);
  EXPECT_EQ(Messages(), std::vector<CString>{TooSlow(REQKIND_TOKEN, 1)});
  EXPECT_EQ(op.m_LastError, 28u /* CURLE_OPERATION_TIMEDOUT */);
  EXPECT_LT(waited, std::chrono::seconds(20));
}

// Regression: a time-out of 0 (or no Timeout line) set no limit at all, so a
// service that went silent held the program for as long as it liked. 0 now
// stands for finite limits, shortened here to a second.
struct SilentCase {
  const char* name;
  int delayMs;  // silent before the head
  int stallMs;  // silent after the head and half the body
};

class FormPostSilent : public FormPost, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(FormPostSilent, ATimeOutOfZeroStillEndsTheRequest) {
  op.m_Server.m_Timeout = 0;
  op.m_DefaultTimeLimits = {1, 1};
  standin::Reply silent = JsonReply(200, "{\"token\":\"" + std::string(40, 't') + "\"}");
  silent.delayMs = GetParam().delayMs;
  silent.stallMs = GetParam().stallMs;
  server.Script(kPath, silent);
  const Outcome o = Post(REQKIND_TOKEN);
  server.Stop();
  ExpectTimedOut(o, NoAnswer(REQKIND_TOKEN, 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, FormPostSilent,
                         ::testing::Values(SilentCase{"SilentBeforeTheHead", 10000, 0},
                                           SilentCase{"SilentMidAnswer", 0, 10000}),
                         [](const auto& info) { return std::string(info.param.name); });

// An answer that comes steadily, above the floor rate, for about a hundred seconds.
standin::Reply Trickle(const std::string& head) {
  standin::Reply r = JsonReply(200, head + std::string(256u << 10, 't') + "\"}");
  r.dripMs = 200;
  r.dripBytes = 512;
  return r;
}

// Regression: a service trickling the start-up token answer steadily, above
// the floor rate, held the new window for as long as it liked. The start-up
// pair ends within its shared time however steadily the bytes come.
TEST_F(FormPost, AtStartASteadyTrickleEndsWithinTheStartUpTime) {
  op.m_Server.m_Timeout = 0;
  op.m_DefaultTimeLimits = {20, 20};
  op.m_StartupTimeLimits = {20, 20, 2};
  const auto start = std::chrono::steady_clock::now();
  server.Script(standin::kTokenPath, Trickle("{\"token\":\""));
  op.m_ShowMessages = 0;
  op.QueryPrintCountAtStart();
  const auto waited = std::chrono::steady_clock::now() - start;
  server.Stop();
  EXPECT_EQ(host.printCountKnown, 0);
  EXPECT_TRUE(Messages().empty());
  EXPECT_LT(waited, std::chrono::seconds(40));
}

// Regression: a limit on the whole request cut a large transfer that moved
// steadily on a slow link, one way or the other, after six time-outs; the
// user read that the service could not be reached, and a service could still
// make a document nobody got. A transfer that keeps moving above the floor rate
// takes as long as it needs. The limits run ten times faster here, so that
// "Timeout=10" lasts 1.5 seconds and the transfers over 9.
struct MovingCase {
  const char* name;
  bool upload;  // else the answer comes slowly
};

class FormPostMoving : public FormPost, public ::testing::WithParamInterface<MovingCase> {};

TEST_P(FormPostMoving, ASlowButMovingTransferFinishes) {
  constexpr size_t kSize = 17u << 20;
  constexpr standin::ReadPace kSlowLink{48u << 10, 40};  // about 1.2 MB a second
  op.m_Server.m_Timeout = 10;
  op.m_LimitSecond = std::chrono::milliseconds(150);
  std::string form = "a=";
  standin::Reply answer = JsonReply(200, "{}");
  if (GetParam().upload) {
    form += std::string(kSize, 'u');
    server.PaceReads(kSlowLink);
  } else {
    answer.body = std::string(kSize, 'd');
    answer.dripBytes = kSlowLink.bytes;
    answer.dripMs = kSlowLink.everyMs;
  }
  server.Script(kPath, answer);
  const auto start = std::chrono::steady_clock::now();
  const Outcome o = Post(CString(server.BaseUrl() + kPath), REQKIND_DOCUMENT, form);
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(o.body.has_value()) << op.m_LastError;
  EXPECT_EQ(*o.body, answer.body);
  EXPECT_TRUE(Messages().empty());
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body.size(), form.size());
  // The pace of the link, not the machine, sets this: longer than six time-outs.
  EXPECT_GT(waited, 6 * 10 * op.m_LimitSecond);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormPostMoving,
                         ::testing::Values(MovingCase{"Upload", true}, MovingCase{"Download", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A transfer moving below the floor rate for the time-out still ends, in
// either direction, with a box and a log line that say it was too slow.
TEST_P(FormPostMoving, ATrickleBelowTheFloorEnds) {
  op.m_Server.m_Timeout = 10;
  op.m_LimitSecond = std::chrono::milliseconds(200);
  std::string form = "a=";
  standin::Reply answer = JsonReply(200, "{}");
  if (GetParam().upload) {
    // Past what the socket buffers take at once, then 800 bytes a second.
    form += std::string(17u << 20, 'u');
    server.PaceReads({200, 250});
  } else {
    answer.body = std::string(4096, 'd');
    answer.dripBytes = 64;
    answer.dripMs = 200;
  }
  server.Script(kPath, answer);
  const auto start = std::chrono::steady_clock::now();
  const Outcome o = Post(CString(server.BaseUrl() + kPath), REQKIND_DOCUMENT, form);
  const auto waited = std::chrono::steady_clock::now() - start;
  server.Stop();
  EXPECT_EQ(o.body, std::nullopt);
  EXPECT_EQ(Messages(), std::vector<CString>{TooSlow(REQKIND_DOCUMENT, 10)});
  EXPECT_EQ(op.m_LastError, 28u /* CURLE_OPERATION_TIMEDOUT */);
  CString line = TooSlow(REQKIND_DOCUMENT, 10);
  line.Replace(u"\n\n", u" ");
  EXPECT_EQ(op.m_LastRequest.what, CString(server.BaseUrl() + ": ") + line);
  EXPECT_LT(waited, std::chrono::seconds(30));
}

// An answer that goes on past the length it announced, or announces none,
// ends at once: its body is no answer, whatever comes after.
struct EndlessCase {
  const char* name;
  standin::Reply reply;
};

class FormPostEndless : public FormPost, public ::testing::WithParamInterface<EndlessCase> {};

TEST_P(FormPostEndless, AnAnswerBeyondItsLengthEndsAtOnce) {
  op.m_Server.m_Timeout = 10;
  server.Script(kPath, GetParam().reply);
  const auto start = std::chrono::steady_clock::now();
  const Outcome o = Post(REQKIND_DOCUMENT);
  const auto waited = std::chrono::steady_clock::now() - start;
  server.Stop();
  EXPECT_EQ(o.body, std::nullopt);
  EXPECT_EQ(o.status, 200);
  EXPECT_TRUE(Messages().empty());
  // The answer would take a minute, well above the floor rate all along.
  EXPECT_LT(waited, std::chrono::seconds(20));
}

// A minute of answer, 4 KiB every 100 ms.
standin::Reply Endless(standin::Reply r, const std::string& piece) {
  for (int i = 0; i < 600; ++i) r.body += piece;
  r.dripBytes = piece.size();
  r.dripMs = 100;
  return r;
}

standin::Reply ChunkedBeyondItsLength() {
  standin::Reply r = With(JsonReply(200, ""), standin::Reply::Length::kAnnounce, 10);
  r.headers.emplace_back("Transfer-Encoding", "chunked");
  return Endless(r, "1000\r\n" + std::string(4096, 'c') + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormPostEndless,
    ::testing::Values(EndlessCase{"ChunkedBeyondItsLength", ChunkedBeyondItsLength()},
                      EndlessCase{"NoLength", Endless(With(JsonReply(200, ""), standin::Reply::Length::kAbsent),
                                                      std::string(4096, 'n'))}),
    [](const auto& info) { return std::string(info.param.name); });

// The user quits while a request waits: the transfer ends at once, without a
// message, and gives nothing.
struct QuitCase {
  const char* name;
  standin::Reply reply;
};

class FormPostQuit : public FormPost, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(FormPostQuit, QuitDuringTheRequestEndsItWithoutAWord) {
  op.m_DefaultTimeLimits = {100, 100, 600};
  server.Script(kPath, GetParam().reply);
  ui.SetQuitAsked(true);
  const auto start = std::chrono::steady_clock::now();
  const Outcome o = Post(REQKIND_DOCUMENT);
  const auto waited = std::chrono::steady_clock::now() - start;
  server.Stop();
  EXPECT_EQ(o.body, std::nullopt);
  EXPECT_EQ(o.status, -1);
  EXPECT_TRUE(Messages().empty());
  EXPECT_LT(waited, std::chrono::seconds(40));
}

standin::Reply Silent() {
  standin::Reply r = JsonReply(200, "{}");
  r.delayMs = 100000;  // cut short when the server stops
  return r;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormPostQuit,
                         ::testing::Values(QuitCase{"SilentService", Silent()},
                                           QuitCase{"TricklingAnswer", Trickle("{\"x\":\"")}),
                         [](const auto& info) { return std::string(info.param.name); });

// The floor rate spares a large answer that arrives at local speed.
TEST_F(FormPost, LargeAnswerWithATimeOutIsReadWhole) {
  op.m_Server.m_Timeout = 3;
  const std::string big(32u << 20, 'x');
  server.Script(kPath, JsonReply(200, big));
  const Outcome o = Post(REQKIND_DOCUMENT);
  ASSERT_TRUE(o.body.has_value()) << op.m_LastError;
  EXPECT_EQ(o.body->size(), big.size());
  EXPECT_TRUE(Messages().empty());
}

// A connect that hangs ends at the time-out the user set, not at libcurl's own
// 300 seconds.
TEST_F(FormPost, HangingConnectEndsAtTheTimeOut) {
  UnansweredPort port;
  ASSERT_NE(port.Port(), 0);
  op.m_Server.m_Timeout = 1;
  const auto start = std::chrono::steady_clock::now();
  const Outcome o = Post(CString("http://127.0.0.1:" + std::to_string(port.Port()) + kPath), REQKIND_TOKEN);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(o.body, std::nullopt);
  EXPECT_EQ(Messages(), std::vector<CString>{Unreachable(REQKIND_TOKEN, "http://127.0.0.1:" + std::to_string(port.Port()))});
  EXPECT_EQ(op.m_LastError, 28u /* CURLE_OPERATION_TIMEDOUT */);
  EXPECT_LT(waited, std::chrono::seconds(30));
}

// Regression: at start the token and print-count requests waited for a host
// that does not answer as long as any request (60 s by default), with the new
// window frozen. They end at the start-up limits; later requests keep theirs.
TEST_F(FormPost, StartUpRequestsEndAtTheirOwnShortLimits) {
  UnansweredPort port;
  ASSERT_NE(port.Port(), 0);
  struct Row {
    const char* name;
    bool unansweredConnect;  // else the service is silent after the connect
    int timeout;             // Timeout of the system settings
  };
  const Row rows[] = {
      {"connect unanswered, default limits", true, 0},
      {"connect unanswered, a time-out set", true, 6},
      {"silent service, default limits", false, 0},
  };
  for (const Row& r : rows) {
    standin::Reply silent = JsonReply(200, "{\"token\":\"T\"}");
    silent.delayMs = 8000;
    if (!r.unansweredConnect) server.Script(standin::kTokenPath, silent);
    op.m_Server.m_ServerBaseUrl =
        r.unansweredConnect ? CString("http://127.0.0.1:" + std::to_string(port.Port())) : CString(server.BaseUrl());
    op.m_Server.m_Timeout = r.timeout;
    // Limits far apart, so that neither bound below lies near the normal case.
    op.m_DefaultTimeLimits = {6, 6};
    op.m_StartupTimeLimits = {1, 1};
    op.m_ShowMessages = 0;  // as at start: failures are not shown yet
    auto start = std::chrono::steady_clock::now();
    op.QueryPrintCountAtStart();
    const auto atStart = std::chrono::steady_clock::now() - start;
    EXPECT_LT(atStart, std::chrono::milliseconds(4000)) << r.name;
    EXPECT_EQ(host.printCountKnown, 0) << r.name;
    EXPECT_TRUE(Messages().empty()) << r.name;

    if (!r.unansweredConnect) server.Script(standin::kTokenPath, silent);
    op.m_ShowMessages = 1;
    start = std::chrono::steady_clock::now();
    op.QueryPrintCount();
    const auto later = std::chrono::steady_clock::now() - start;
    EXPECT_GE(later, std::chrono::milliseconds(4000)) << r.name;
    // No service answered: one box, no authentication error.
    const CString box = r.unansweredConnect ? Unreachable(REQKIND_TOKEN, "http://127.0.0.1:" + std::to_string(port.Port()))
                                            : NoAnswer(REQKIND_TOKEN, 6);
    EXPECT_EQ(Messages(), std::vector<CString>{box}) << r.name;
    ui.Clear();
  }
  server.Stop();
}

// Regression: an exception out of the wait at start left the start-up limits
// on every later request.
class ThrowingWait : public RecordingUiHooks {
 public:
  void WaitFor(const std::function<void()>&) override { throw std::runtime_error("no thread"); }
};

TEST_F(FormPost, LaterRequestsKeepTheirLimitsAfterAnExceptionAtStart) {
  op.m_DefaultTimeLimits = {20, 20, 600};
  op.m_StartupTimeLimits = {1, 1, 1};
  {
    ThrowingWait throwing;
    EXPECT_THROW(op.QueryPrintCountAtStart(), std::runtime_error);
  }
  standin::Reply late = JsonReply(200, "{\"prcnt\":\"3/100\"}");
  late.delayMs = 2500;  // beyond the start-up limits, within the others
  server.Script(standin::kPrintCountPath, late);
  op.QueryPrintCount();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(host.printCountKnown, 1);
}

TEST_F(FormPost, DelayShorterThanTheTimeOutIsWaitedFor) {
  op.m_Server.m_Timeout = 2;
  standin::Reply slow = JsonReply(200, "{}");
  slow.delayMs = 300;
  server.Script(kPath, slow);
  EXPECT_EQ(Post().body, std::optional<std::string>("{}"));
}

// Proxy types: 1 goes direct, every other type follows the environment's proxy.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(FormPost, ProxyTypeOneGoesDirectAndOthersFollowTheEnvironment) {
  standin::Server proxy;
  proxy.Script(std::string(kPath), JsonReply(200, "via proxy"));
  ScopedEnv p1("http_proxy", proxy.BaseUrl().c_str());
  ScopedEnv p2("no_proxy", nullptr);
  ScopedEnv p3("NO_PROXY", nullptr);
  struct Row {
    int16_t type;
    bool viaProxy;
  };
  for (const Row row : {Row{1, false}, Row{0, true}, Row{-1, true}, Row{2, true}, Row{3, true}}) {
    op.m_Server.m_ProxyType = row.type;
    server.Script(kPath, JsonReply(200, "direct"));
    proxy.Script(kPath, JsonReply(200, "via proxy"));
    const Outcome o = Post();
    EXPECT_EQ(o.body, std::optional<std::string>(row.viaProxy ? "via proxy" : "direct")) << row.type;
  }
  // The proxy saw the absolute target of the real server.
  ASSERT_FALSE(proxy.Requests().empty());
  EXPECT_EQ(proxy.Requests()[0].target, server.BaseUrl() + kPath);
}

// Only "http" and "https" are sent: an HTTPS target through an environment
// proxy shows as a CONNECT to the host; another scheme (FTP, telnet) is no
// address of the service and sends nothing, not even to the proxy.
TEST_F(FormPost, OnlyHttpAndHttpsAreSent) {
  standin::Server proxy;
  ScopedEnv p1("https_proxy", proxy.BaseUrl().c_str());
  ScopedEnv p2("HTTPS_PROXY", nullptr);
  ScopedEnv p3("no_proxy", nullptr);
  ScopedEnv p4("NO_PROXY", nullptr);
  op.m_Server.m_ProxyType = -1;
  struct Row {
    std::string url;
    const char* connect;  // request line the proxy sees; null: nothing is sent
  };
  const Row rows[] = {
      {"https://127.0.0.1:9/p", "CONNECT 127.0.0.1:9 HTTP/1.1"},
      {"HTTPS://127.0.0.1:9/p", "CONNECT 127.0.0.1:9 HTTP/1.1"},
      {"ftp://127.0.0.1:9/p", nullptr},
      {"telnet://127.0.0.1:9/p", nullptr},
      {"gopher://127.0.0.1/p", nullptr},
  };
  for (const Row& row : rows) {
    ui.Clear();
    const size_t before = proxy.Requests().size();
    const Outcome o = Post(CString(row.url), REQKIND_DOCUMENT);
    EXPECT_EQ(o.body, std::nullopt) << row.url;
    EXPECT_EQ(Messages(), std::vector<CString>{row.connect ? u"サービスに接続できません。(2-5)" : u"サービスに接続できません。(2-1)"})
        << row.url;
    const auto requests = proxy.Requests();
    ASSERT_EQ(requests.size(), before + (row.connect ? 1 : 0)) << row.url;
    if (row.connect) {
      EXPECT_EQ(requests.back().head.substr(0, requests.back().head.find("\r\n")), row.connect);
    }
  }
}

}  // namespace
