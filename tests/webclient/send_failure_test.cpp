// What a failed send leaves to do: whether the service may have taken the job.
// A watched file with nobody at the desk is sent again by itself only when
// the service certainly did not take it.

#include <chrono>
#include <string>

#include "tests/webclient/webclient_fixture.h"
#include "webclient/send_failure.h"

namespace {

// One row of the table: the name becomes the gtest case name, so it must be a unique identifier;
// end is a request's final state and expected the class it must give.
struct ClassifyCase {
  const char* name;
  RequestEnd end;
  SendFailure expected;
};

// Token and Document fill the same RequestEnd. Token passes false as the first field and always
// true for the body having gone out. Document passes true and takes bodyOut as given. Both leave
// the last field empty.
RequestEnd Token(bool connected, bool answered, int status, bool whole) {
  return RequestEnd{false, connected, true, answered, status, whole, CString()};
}
RequestEnd Document(bool connected, bool bodyOut, bool answered, int status, bool whole) {
  return RequestEnd{true, connected, bodyOut, answered, status, whole, CString()};
}

// A token end is kNotTaken when the transport failed, the answer was cut, or the status is 502,
// 503 or 504. Any other whole answer is kRefused, even a 200 without a token. For a document, an
// unconnected end or a body cut on the way is kNotTaken. Once the body is out, silence or a cut
// 200 become kDataReached. The gateway statuses stay kNotTaken even when their answer is cut, as
// with TokenGatewayTimeout.
const ClassifyCase kClassifyCases[] = {
    {"TokenNotConnected", Token(false, false, 0, false), SendFailure::kNotTaken},
    {"TokenUnanswered", Token(true, false, 0, false), SendFailure::kNotTaken},
    {"TokenAnswerCut", Token(true, true, 200, false), SendFailure::kNotTaken},
    {"TokenBadGateway", Token(true, true, 502, true), SendFailure::kNotTaken},
    {"TokenUnavailable", Token(true, true, 503, true), SendFailure::kNotTaken},
    {"TokenGatewayTimeout", Token(true, true, 504, false), SendFailure::kNotTaken},
    {"TokenUnauthorized", Token(true, true, 401, true), SendFailure::kRefused},
    {"TokenServerError", Token(true, true, 500, true), SendFailure::kRefused},
    {"TokenWholeWithoutToken", Token(true, true, 200, true), SendFailure::kRefused},
    {"DocumentNotConnected", Document(false, false, false, 0, false), SendFailure::kNotTaken},
    {"DocumentBodyCutOnTheWay", Document(true, false, false, 0, false), SendFailure::kNotTaken},
    {"DocumentUnavailable", Document(true, true, true, 503, true), SendFailure::kNotTaken},
    {"DocumentBadGateway", Document(true, true, true, 502, false), SendFailure::kNotTaken},
    {"DocumentGatewayTimeout", Document(true, true, true, 504, true), SendFailure::kNotTaken},
    {"DocumentSilentAfterBody", Document(true, true, false, 0, false), SendFailure::kDataReached},
    {"DocumentAnswerCut", Document(true, true, true, 200, false), SendFailure::kDataReached},
    {"DocumentUnauthorized", Document(true, true, true, 401, true), SendFailure::kRefused},
    {"DocumentBadRequest", Document(true, true, true, 400, true), SendFailure::kRefused},
    {"DocumentServerError", Document(true, true, true, 500, true), SendFailure::kRefused},
    {"DocumentNotADocument", Document(true, true, true, 200, true), SendFailure::kRefused},
};

class ClassifySend : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifySend, SaysWhetherTheServiceMayHaveTakenTheJob) {
  EXPECT_EQ(ClassifySendFailure(GetParam().end), GetParam().expected);
}

// The generator returns each row's name, so failures report as Cases/ClassifySend.TokenAnswerCut
// and so on.
INSTANTIATE_TEST_SUITE_P(Cases, ClassifySend, ::testing::ValuesIn(kClassifyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The line break and the blanks after it in the body become one space. The number goes after the
// fixed prefix, and the body follows it.
TEST(ServiceErrorText, KeepsTheServicesWordsOnOneLineAfterItsNumber) {
  EXPECT_EQ(ServiceErrorText("{\"error\":\n  \"契約が切れています\"}", 1203),
            CString(u"エラーコード 1203 {\"error\": \"契約が切れています\"}"));
  EXPECT_EQ(ServiceErrorText("", 0), CString());
  // With a zero number no prefix is added. A 500-character body keeps its first 200 characters and
  // gains one trailing ellipsis.
  EXPECT_EQ(ServiceErrorText(std::string(500, 'x'), 0), CString(std::string(200, 'x')) + u"…");
}

// The stand-in's outages as a watched file with nobody at the desk meets them.
struct OutageCase {
  const char* name;
  standin::Outage outage;
  int scriptedTokenStatus;  // 0: none scripted
  int scriptedDocumentStatus;
  // result is what SendDocumentJob returns. It is separate from failure: DocumentAnswered503
  // returns DOCJOB_REFUSED and is still kNotTaken.
  int result;
  // failure is the value expected in op.m_SendFailure after the failed send.
  SendFailure failure;
  std::u16string box;       // the first text its boxes would have shown
  std::u16string happened;  // in what happened, after the address
  size_t requestsSeen;      // the requests the service itself received
};

// WebClientTest supplies op, host, server and ui. The mixin adds the OutageCase parameter.
class WatchedSendMeetsAnOutage : public WebClientTest, public ::testing::WithParamInterface<OutageCase> {};

TEST_P(WatchedSendMeetsAnOutage, NoBoxWaitsAndTheFailureSaysWhatTheServiceGot) {
  const OutageCase& c = GetParam();
  host.inputKind = INPUT_WATCH_FOLDER;
  op.m_LimitSecond = std::chrono::milliseconds(20);  // the silence of 120 s lasts 2.4 s
  SetData({{u"a"}, {u"1"}});
  op.m_Request.m_DefaultName = u"report";
  // An ASSERT, so a test server that cannot take the outage stops the case before any send.
  ASSERT_TRUE(server.SetOutage(c.outage));
  // The token path is scripted only for a nonzero status. With 0 the server gives its own answer.
  if (c.scriptedTokenStatus) server.Script(standin::kTokenPath, JsonReply(c.scriptedTokenStatus, "{\"error\":\"no\"}"));
  if (c.scriptedDocumentStatus)
    server.Script(standin::kDocumentPath, JsonReply(c.scriptedDocumentStatus, "{\"error\":\"契約外\"}"));
  EXPECT_EQ(op.SendDocumentJob(), c.result);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(op.m_SendFailure, c.failure);
  // Only the start of the unshown text is compared, because the box texts carry more after their
  // first words. The streamed text prints the actual value on failure.
  EXPECT_TRUE(op.m_UnshownMessage.View().starts_with(c.box)) << op.m_UnshownMessage.ToUtf8();
  EXPECT_TRUE(op.m_FailureWhat.View().starts_with(CString(server.BaseUrl() + ": ").View())) << op.m_FailureWhat.ToUtf8();
  EXPECT_NE(op.m_FailureWhat.Find(CString(c.happened)), -1) << op.m_FailureWhat.ToUtf8();
  // The outage cases PortClosed and FrontAnswers503 record no request. A 503 token answer records
  // one request, and no document request follows. The document cases record two: the token
  // request, then the document request.
  EXPECT_EQ(server.Requests().size(), c.requestsSeen);
  // Back again at the same address: the same job goes.
  ASSERT_TRUE(server.SetOutage(standin::Outage::kNone));
  // After the outage is cleared, the same op sends again. The fields set by the failure must be
  // reset, so a later success leaves kNone and no unshown text.
  EXPECT_EQ(op.SendDocumentJob(), DOCJOB_DONE);
  EXPECT_EQ(op.m_SendFailure, SendFailure::kNone);
  EXPECT_TRUE(op.m_UnshownMessage.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WatchedSendMeetsAnOutage,
    ::testing::Values(
        OutageCase{"PortClosed", standin::Outage::kPortClosed, 0, 0, DOCJOB_NO_DOCUMENT, SendFailure::kNotTaken,
                   u"サービスに接続できません。(1-5)", u"接続を拒否されました", 0},
        OutageCase{"FrontAnswers503", standin::Outage::kUnavailable, 0, 0, DOCJOB_NO_DOCUMENT,
                   SendFailure::kNotTaken, u"認証エラー", u"HTTP 503", 0},
        // The data is not sent to a service that was not there to give a token.
        OutageCase{"TokenAnswered503", standin::Outage::kNone, 503, 0, DOCJOB_NO_DOCUMENT, SendFailure::kNotTaken,
                   u"認証エラー", u"HTTP 503 {\"error\":\"no\"}", 1},
        OutageCase{"DocumentAnswered503", standin::Outage::kNone, 0, 503, DOCJOB_REFUSED, SendFailure::kNotTaken,
                   u"ドキュメントの取得に失敗しました", u"HTTP 503", 2},
        OutageCase{"SilentAfterTheBody", standin::Outage::kSilent, 0, 0, DOCJOB_NO_DOCUMENT,
                   SendFailure::kDataReached, u"サービスから時間内に応答がありませんでした。(2-5)",
                   u"データはすべて送りましたが、120秒待っても応答がありませんでした。", 2},
        OutageCase{"DocumentRefused", standin::Outage::kNone, 0, 401, DOCJOB_REFUSED, SendFailure::kRefused,
                   u"ドキュメントの取得に失敗しました", u"HTTP 401 {\"error\":\"契約外\"}", 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
