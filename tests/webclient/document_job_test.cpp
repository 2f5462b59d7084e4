/*
 * Runs the document job end to end against a local HTTP server whose answers each test scripts,
 * and checks everything the job leaves behind. Each test sets grid data, request fields and save
 * settings on the fixture, scripts the token, command and document answers, calls SendDocumentJob,
 * then checks the result code, the request bodies the server recorded, the files in the output
 * folders, and the boxes and opened documents the UI object recorded. Parameterised suites cover
 * character codes, result codes, watched-input notices, the uploaded grid and the form body. The
 * form body is compared byte for byte with ChainBuiltBody, which is built on ChainBuiltCsv. Save
 * failures are forced with RLIMIT_FSIZE, a file fault hook, a held descriptor, symlinks and a
 * forked writer killed mid-save; the last suites call the grid serialisers directly.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <ctime>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "webclient/web_codecs.h"
#include "tests/webclient/chain_built_csv.h"
#include "tests/webclient/webclient_fixture.h"

namespace {

using standin::kCommandPath;
using standin::kDocumentPath;
using standin::kTokenPath;

namespace fs = std::filesystem;

// Fixture whose defaults are a two-row grid and a PDF request for the default name report, saved
// under numbered names with no timestamp and opened after saving, so each test changes only what
// it checks.
class DocumentJob : public WebClientTest {
 public:
  void SetUp() override {
    WebClientTest::SetUp();
    SetData({{u"a", u"b"}, {u"1", u"2"}});
    // The request is reset to a fresh DOCREQUEST first, so no field set by the base setup or an
    // earlier test survives into these defaults.
    op.m_Request = DOCREQUEST{};
    op.m_Request.m_DocType = OutputFormat::kPdf;
    op.m_Request.m_DefaultName = u"report";
    op.m_SaveNameMode = SAVENAME_NUMBERED;
    op.m_TimestampMode = TIMESTAMP_NONE;
    op.m_OpenAfterSave = 1;
  }
  // Numbered saves with no output folder land in out below the test directory, which is where the
  // SaveNames rows expect them.
  fs::path Out(const char* name) const { return dir.path() / "out" / name; }
  // The box of a document that could not be saved in folder, for reason.
  static CString NotSaved(const std::string& folder, const char16_t* reason) {
    return u"ドキュメントを保存できませんでした\n\nフォルダ「" + CString(folder) + u"」に保存できません（" + reason +
           u"）。保存先のフォルダは「ユーザー設定」→「出力ドキュメント」で選べます。";
  }
  // A 200 JSON reply carrying the AttchFileName header that names the saved file; a null name
  // leaves the header out, so the default name is used, as the SaveNames row
  // NoHeaderUsesDefaultName shows.
  standin::Reply Document(std::string body, const char* name = "report") {
    standin::Reply r = JsonReply(200, std::move(body));
    if (name) r.headers.emplace_back("AttchFileName", name);
    return r;
  }
};

TEST_F(DocumentJob, PdfJobSendsTheseBodiesAndOpensTheSavedDocument) {
  // The cell 1,2 is quoted because of its comma. x"y is sent unquoted, because a quote that does
  // not begin the cell needs no quoting, the rule ChainBuiltCsv also keeps.
  SetData({{u"a", u"b"}, {u"1,2", u"x\"y"}});
  // The suffix goes in parentheses after the default name, giving report(#A).csv, which is sent
  // percent-encoded as csvname.
  op.m_Request.m_NameSuffix = u"#A";
  server.Script(kDocumentPath, Document("%PDF-1.4 body"));
  EXPECT_EQ(op.SendDocumentJob(), 0);
  const auto requests = server.Requests();
  // A PDF job makes two requests, the token and then the document; CsvJobCharCode shows that a CSV
  // job adds a command request between them.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].target, kTokenPath);
  EXPECT_EQ(requests[1].target, kDocumentPath);
  // The comma, CR, LF, quote, parentheses and hash are percent-encoded, and so is the dot of the
  // name (%2E). The token from the token answer comes first, and doctype 1 marks the PDF.
  EXPECT_EQ(requests[1].body,
            "accesstoken=standin-token&csvdata=a%2Cb%0D%0A%221%2C2%22%2Cx%22y%0D%0A&doctype=1"
            "&csvname=report%28%23A%29%2Ecsv&csvencode=UTF-8");
  EXPECT_EQ(testsupport::TempDir::Read(Out("report.pdf")), "%PDF-1.4 body");
  // The saved document is opened exactly once, under its full path in the out folder.
  EXPECT_EQ(ui.OpenedDocuments(), std::vector<CString>{CString(Out("report.pdf").string())});
  EXPECT_TRUE(Messages().empty());
  // Showing and hiding the wait cursor come in pairs, so its depth is back to zero after a
  // successful job.
  EXPECT_EQ(ui.WaitCursorDepth(), 0);
}

// An explicit name is sent as given and its suffix is ignored. Otherwise a non-empty suffix goes
// in parentheses and keeps its raw # and ; characters, a non-ASCII character arrives as its UTF-8
// bytes, and an empty suffix adds no parentheses.
TEST_F(DocumentJob, UploadNameRules) {
  struct Row {
    const char16_t* explicitName;
    const char16_t* suffix;
    const char* sent;
  };
  const Row rows[] = {{u"", u"", "report.csv"},
                      {u"", u"$", "report($).csv"},
                      {u"", u"#PDF;品", "report(#PDF;\xE5\x93\x81).csv"},
                      {u"given.csv", u"#X", "given.csv"}};
  // Each job in the loop has its own document answer scripted, and each row reads the csvname of
  // the last request the server saw.
  for (const Row& r : rows) {
    op.m_Request.m_ExplicitName = r.explicitName;
    op.m_Request.m_NameSuffix = r.suffix;
    server.Script(kDocumentPath, Document("%PDF-x"));
    op.SendDocumentJob();
    EXPECT_EQ(server.Requests().back().Field("csvname"), r.sent);
  }
}

// Opening needs both the initialised flag and the open-after-save flag. Each pair turns one of
// them off, the save still returns 0, and across both jobs nothing is opened.
TEST_F(DocumentJob, SavedDocumentIsNotOpenedBeforeInitialisationOrWhenNotAsked) {
  for (const auto& [initialized, open] : {std::pair{0, 1}, std::pair{1, 0}}) {
    op.m_Initialized = initialized;
    op.m_OpenAfterSave = open;
    server.Script(kDocumentPath, Document("%PDF-x"));
    EXPECT_EQ(op.SendDocumentJob(), 0);
  }
  EXPECT_TRUE(ui.OpenedDocuments().empty());
}

// One row of the character-code table: the kind of input, the grids' source code type, the code
// the request asked for, and the prm1 value the command must carry.
struct CharCodeCase {
  const char* name;
  InputKind inputKind;
  int sourceCodeType;
  const char16_t* requested;
  const char* sent;
};

class CsvJobCharCode : public DocumentJob, public ::testing::WithParamInterface<CharCodeCase> {};

TEST_P(CsvJobCharCode, CommandRequestCarriesTheCharacterCode) {
  const CharCodeCase& c = GetParam();
  host.inputKind = c.inputKind;
  grids().m_SourceCodeType = c.sourceCodeType;
  op.m_Request.m_DocType = OutputFormat::kCsv;
  op.m_Request.m_CharCode = c.requested;
  server.Script(kDocumentPath, Document("a,b\r\n"));
  EXPECT_EQ(op.SendDocumentJob(), 0);
  const auto requests = server.Requests();
  // A CSV job makes three requests: the token, the command carrying the character code, and the
  // document.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].target, kCommandPath);
  // The command puts its token under authorization rather than accesstoken and fills only prm1;
  // the other parameter fields are sent empty.
  EXPECT_EQ(requests[1].body, std::string("authorization=standin-token&command=[#CharCode]&prm1=") + c.sent +
                                  "&prm2=&prm1=&prm4=&prm5=");
  // A CSV document is asked for with doctype 4, against 1 for PDF and 2 for a workbook.
  EXPECT_EQ(requests[2].Field("doctype"), "4");
}

// For file-based inputs, source type 1 gives SJIS and 0 gives UTF8. Clipboard input gives UTF8
// even with type 1, no input kind sends an empty code, and a requested code overrides the derived
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvJobCharCode,
    ::testing::Values(CharCodeCase{"DroppedShiftJis", INPUT_DROPPED, 1, u"", "SJIS"},
                      CharCodeCase{"DroppedUtf8", INPUT_DROPPED, 0, u"", "UTF8"},
                      CharCodeCase{"FileDialogShiftJis", INPUT_FILE_DIALOG, 1, u"", "SJIS"},
                      CharCodeCase{"WatchFolderShiftJis", INPUT_WATCH_FOLDER, 1, u"", "SJIS"},
                      CharCodeCase{"ReuseNewFileShiftJis", INPUT_REUSE_NEWFILE, 1, u"", "SJIS"},
                      CharCodeCase{"ClipboardIsAlwaysUtf8", INPUT_CLIPBOARD, 1, u"", "UTF8"},
                      CharCodeCase{"NoInputKindIsEmpty", INPUT_NONE, 1, u"", ""},
                      CharCodeCase{"RequestedCodeWins", INPUT_DROPPED, 1, u"UTF8", "UTF8"}),
    [](const auto& info) { return std::string(info.param.name); });

// A dropped command connection is reported, but the CSV job still fetches, saves and announces the
// document, and the CSV is not opened afterwards.
TEST_F(DocumentJob, CsvJobSavesAndAnnouncesEvenWhenTheCommandRequestFails) {
  op.m_Request.m_DocType = OutputFormat::kCsv;
  standin::Reply dropped;
  dropped.drop = true;
  server.Script(kCommandPath, dropped);
  server.Script(kDocumentPath, Document("a,b\r\n1,2\r\n"));
  EXPECT_EQ(op.SendDocumentJob(), 0);
  EXPECT_EQ(testsupport::TempDir::Read(Out("report.csv")), "a,b\r\n1,2\r\n");
  // The boxes come in order: first the closed-without-answer report for the command request, then
  // the CSV notice with an information icon.
  EXPECT_EQ(Messages(), (std::vector<CString>{ClosedWithoutAnswer(REQKIND_COMMAND), u"CSVファイルを出力しました。"}));
  EXPECT_EQ(ui.Boxes().back().type & MB_ICONMASK, unsigned(MB_ICONINFORMATION));
  // Every box of this job shares one caption, the error report included.
  for (const auto& box : ui.Boxes()) EXPECT_EQ(box.caption, u"タブロコネクト");
  EXPECT_TRUE(ui.OpenedDocuments().empty());
}

constexpr const char16_t* kTryLater = u"サービスが一時的に使えない状態です。しばらくしてからもう一度お試しください。";
constexpr const char16_t* kCheckAccount = u"設定ファイル「{dir}/TabroDeployment.ini」のUserIdとPasswordを確認してください。";
// The text expected for an HTTP 500 answer: the failure heading, a blank line, the status line,
// then the try-later advice.
const CString kUnavailable500 = u"ドキュメントの取得に失敗しました\n\nサービスの応答：HTTP 500\n" + CString(kTryLater);

// A result row. arrange changes the fixture and scripts the server before the job; the row then
// gives the return code, the boxes in order with {dir} for the test directory, and how many
// requests reached the server.
struct ResultCase {
  const char* name;
  std::function<void(DocumentJob&, standin::Server&)> arrange;
  int result;
  std::vector<CString> messages;
  size_t requests;
};

class DocumentJobResultCodes : public DocumentJob, public ::testing::WithParamInterface<ResultCase> {};

// Builds a JSON reply with the given status and body and sets how Content-Length is sent: exact,
// absent, or announced as a number the body need not match.
standin::Reply Reply(int status, std::string body, standin::Reply::Length length = standin::Reply::Length::kExact,
                     unsigned long long announced = 0) {
  standin::Reply r = JsonReply(status, std::move(body));
  r.length = length;
  r.announced = announced;
  return r;
}

// Every failing row must also leave no report.pdf, open nothing and bring the wait cursor back to
// depth zero.
TEST_P(DocumentJobResultCodes, GiveTheResultAndMessages) {
  const ResultCase& c = GetParam();
  c.arrange(*this, server);
  EXPECT_EQ(op.SendDocumentJob(), c.result);
  std::vector<CString> expected = c.messages;
  // {dir} is replaced here because the test directory is known only at run time.
  for (CString& text : expected) text.Replace(u"{dir}", CString(dir.path().string()));
  EXPECT_EQ(Messages(), expected);
  EXPECT_EQ(server.Requests().size(), c.requests);
  EXPECT_FALSE(fs::exists(Out("report.pdf")));
  EXPECT_TRUE(ui.OpenedDocuments().empty());
  EXPECT_EQ(ui.WaitCursorDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentJobResultCodes,
    ::testing::Values(
        ResultCase{"UploadNameOf200CharactersIsRefused",
                   [](DocumentJob& t, standin::Server&) {
                     // 196 characters plus .csv make a 200-character upload name, one over the
                     // limit, so the job returns 2 before any request is sent.
                     t.op.m_Request.m_DefaultName = CString(std::string(196, 'n'));
                   },
                   2, {u"ファイル名が長すぎます。"}, 0},
        ResultCase{"UploadNameOf199CharactersIsSent",
                   [](DocumentJob& t, standin::Server& s) {
                     // 195 characters plus .csv make 199, which is accepted. The name reaches the
                     // service, and its 500 answer gives 14 after two requests.
                     t.op.m_Request.m_DefaultName = CString(std::string(195, 'n'));
                     s.Script(kDocumentPath, Reply(500, "{}"));
                   },
                   14, {kUnavailable500}, 2},
        ResultCase{"EmptyGridIsNoData",
                   [](DocumentJob& t, standin::Server&) { t.SetData({{u""}, {u""}}); },
                   17, {u"CSVの取得に失敗しました"}, 1},
        ResultCase{"NoContentLength",
                   [](DocumentJob&, standin::Server& s) {
                     // A 200 answer with no Content-Length is not taken as a document: result 16
                     // and the creation failure box, after both requests.
                     s.Script(kDocumentPath, Reply(200, "%PDF", standin::Reply::Length::kAbsent));
                   },
                   16, {u"ドキュメントの作成に失敗しました"}, 2},
        ResultCase{"BodyShorterThanItsLength",
                   [](DocumentJob&, standin::Server& s) {
                     // The reply announces 100 bytes but sends four, so the body is short; this
                     // also counts as a failed creation.
                     s.Script(kDocumentPath, Reply(200, "%PDF", standin::Reply::Length::kAnnounce, 100));
                   },
                   16, {u"ドキュメントの作成に失敗しました"}, 2},
        ResultCase{"DroppedConnection",
                   [](DocumentJob&, standin::Server& s) {
                     // A reply that drops the connection adds the closed-without-answer box for
                     // the document request before the creation failure.
                     standin::Reply r;
                     r.drop = true;
                     s.Script(kDocumentPath, r);
                   },
                   16, {WebClientTest::ClosedWithoutAnswer(REQKIND_DOCUMENT), u"ドキュメントの作成に失敗しました"}, 2},
        // An error answer keeps its sentence and says what the service said.
        ResultCase{"Non200WithJson",
                   [](DocumentJob&, standin::Server& s) {
                     // A 400 answer with a JSON error returns 14; its box gives the error number
                     // from the header and quotes the service's error text.
                     standin::Reply r = Reply(400, "{\"error\":\"unknown doctype\"}");
                     // The error number is read from this response header, not from the JSON body.
                     r.headers.emplace_back("csvTabro-Error-Code", "102");
                     s.Script(kDocumentPath, r);
                   },
                   14, {u"ドキュメントの取得に失敗しました\n\nサービスの応答：HTTP 400（エラー番号 102）\n「unknown doctype」"}, 2},
        ResultCase{"Non200WithoutJson",
                   [](DocumentJob&, standin::Server& s) { s.Script(kDocumentPath, Reply(502, "<html>")); },
                   15, {u"ドキュメントの取得に失敗しました\n\nサービスの応答：HTTP 502\n" + CString(kTryLater)}, 2},
        ResultCase{"UnavailableWithoutALength",
                   [](DocumentJob&, standin::Server& s) {
                     // A 503 with no length returns 16 like any answer without a length, yet its
                     // box still gives the status and the try-later advice.
                     s.Script(kDocumentPath, Reply(503, "<html>", standin::Reply::Length::kAbsent));
                   },
                   16, {u"ドキュメントの作成に失敗しました\n\nサービスの応答：HTTP 503\n" + CString(kTryLater)}, 2},
        ResultCase{"NoTokenGoesOnAndTheServiceRefuses",
                   [](DocumentJob&, standin::Server& s) { s.Script(kTokenPath, Reply(401, "{}")); },
                   14,
                   {u"認証エラー\n\nサービスの応答：HTTP 401\n" + CString(kCheckAccount),
                    u"ドキュメントの取得に失敗しました\n\nサービスの応答：HTTP 401（エラー番号 101）\n「bad token」\n" +
                        CString(kCheckAccount)},
                   2},
        ResultCase{"SaveFolderCannotBeMade",
                   [](DocumentJob& t, standin::Server&) {
                     // A plain file sits where the save folder's parent should be, so the folder
                     // cannot be made and the save fails with 12.
                     t.dir.Write("a-file", "x");
                     t.host.saveDirectory = CString((t.dir.path() / "a-file" / "out").string());
                   },
                   12, {u"ドキュメントを保存できませんでした\n\nフォルダ「{dir}/a-file/out」に保存できません（フォルダがありません）。"
                        u"保存先のフォルダは「ユーザー設定」→「出力ドキュメント」で選べます。"}, 2},
        ResultCase{"FailuresAreSilentBeforeMessagesAreOn",
                   [](DocumentJob& t, standin::Server& s) {
                     // With messages off the failure still returns its code, but no box is shown.
                     t.op.m_ShowMessages = 0;
                     s.Script(kDocumentPath, Reply(502, "<html>"));
                   },
                   15, {}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Regression: a first start without a service address answered the sheet's usage
// query and one run with six boxes, two of them "認証エラー" though no request was
// made. Where none can be made, one box says what to do each time; an empty token
// from a service that answers keeps its "認証エラー".
TEST_F(DocumentJob, WithoutAnAddressOneBoxSaysWhatToDoAndAnEmptyTokenIsAnAuthError) {
  // The box expected when the address is empty and the settings file is missing; it gives the
  // file's full path in the test directory.
  const CString noAddress =
      u"サービスに接続できません。(1-1)\n\nサービスのアドレスが設定されていません（設定ファイル「" +
      CString((dir.path() / "TabroDeployment.ini").string()) +
      u"」がありません）。アドレスはこのファイルのServerBaseUrlで設定します。";
  struct Case {
    const char* name;
    bool address;
    std::vector<CString> queryBoxes;
    int result;
    std::vector<CString> jobBoxes;
  };
  // Without an address, nothing is sent and the same single box is shown for the query and for the
  // job. With an address, the empty token is an auth error for both; the job still sends its
  // document, which the service refuses with 401.
  const Case cases[] = {
      {"no address", false, {noAddress}, DOCJOB_NO_DOCUMENT, {noAddress}},
      {"empty token", true, {u"認証エラー"}, DOCJOB_REFUSED,
       {u"認証エラー", u"ドキュメントの取得に失敗しました\n\nサービスの応答：HTTP 401\n設定ファイル「" +
                           CString((dir.path() / "TabroDeployment.ini").string()) +
                           u"」のUserIdとPasswordを確認してください。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes and recorded requests are cleared first, so each case counts only its own.
    ui.Clear();
    server.TakeRequests();
    // The missing-file flag and the empty address are set together to model a first start.
    op.m_NoDeploymentFile = !c.address;
    op.m_Server.m_ServerBaseUrl = c.address ? CString(server.BaseUrl()) : CString();
    // Two token answers, one for the usage query and one for the job, then a 401 for the document
    // request.
    if (c.address) {
      server.Script(kTokenPath, Reply(200, "{\"token\":\"\"}"));
      server.Script(kTokenPath, Reply(200, "{\"token\":\"\"}"));
      server.Script(kDocumentPath, Reply(401, "{}"));
    }
    op.QueryPrintCount();
    EXPECT_EQ(Messages(), c.queryBoxes);
    ui.Clear();
    EXPECT_EQ(op.SendDocumentJob(), c.result);
    EXPECT_EQ(Messages(), c.jobBoxes);
    // With an address there are three requests, two for the token and one for the document;
    // without one there are none.
    EXPECT_EQ(server.TakeRequests().size(), c.address ? 3u : 0u);
  }
}

// A job whose data went out whole and whose answer never came may have left a
// document with the service; one the service never took, or refused, has not.
TEST_F(DocumentJob, DataSentWithoutAnAnswerIsToldApart) {
  // A timeout of 1 makes an unanswered request fail long before the silent reply's 30-second delay
  // ends.
  op.m_Server.m_Timeout = 1;
  standin::Reply silent = Reply(200, "{\"token\":\"standin-token\"}");
  silent.delayMs = 30000;  // cut short when the server stops
  struct Row {
    const char* name;
    const char* silentPath;  // the request that gets no answer; null: none
    std::optional<standin::Reply> document;
    SendFailure failure;
  };
  // An unanswered token request means no data left the program. An unanswered or short document
  // answer means the whole body went out. A 503 refusal without a length means the service did not
  // take the data.
  const Row rows[] = {
      {"token unanswered", kTokenPath, std::nullopt, SendFailure::kNotTaken},
      {"document unanswered", kDocumentPath, std::nullopt, SendFailure::kDataReached},
      {"document cut short", nullptr, Reply(200, "%PDF", standin::Reply::Length::kAnnounce, 100),
       SendFailure::kDataReached},
      {"document refused for lack of service", nullptr, Reply(503, "<html>", standin::Reply::Length::kAbsent),
       SendFailure::kNotTaken},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    standin::Server service;  // its own: a silent answer holds the server's one thread
    op.m_Server.m_ServerBaseUrl = CString(service.BaseUrl());
    if (r.silentPath) service.Script(r.silentPath, silent);
    if (r.document) service.Script(kDocumentPath, *r.document);
    // Every row fails, so only m_SendFailure tells the cases apart.
    EXPECT_NE(op.SendDocumentJob(), DOCJOB_DONE);
    EXPECT_EQ(op.m_SendFailure, r.failure);
    // The data reached the service with the document request's whole body.
    if (r.failure == SendFailure::kDataReached) {
      EXPECT_TRUE(op.m_LastRequest.bodyOut);
    }
  }
}

TEST_F(DocumentJob, CsvJobThatCannotSaveDoesNotAnnounce) {
  op.m_Request.m_DocType = OutputFormat::kCsv;
  dir.Write("a-file", "x");   // a folder cannot be made below a file
  host.saveDirectory = CString((dir.path() / "a-file" / "out").string());
  server.Script(kDocumentPath, Document("a\r\n"));
  // 12 is the save failure. The CSV notice is not shown, so the save failure box is the only
  // message.
  EXPECT_EQ(op.SendDocumentJob(), 12);
  EXPECT_EQ(Messages(), std::vector<CString>{NotSaved((dir.path() / "a-file" / "out").string(), u"フォルダがありません")});
}

// Regression: when no program could open the saved document, only stderr said so.
TEST_F(DocumentJob, ADocumentNoProgramOpensIsNamedInAMessage) {
  op.m_Initialized = 1;
  op.m_OpenAfterSave = 1;
  // Opening fails after the save, so the job still returns 0 and m_DocumentSaved is set, and a box
  // gives the saved path.
  ui.SetOpenDocumentResult(false);
  server.Script(kDocumentPath, Document("%PDF-1.4 x"));
  EXPECT_EQ(op.SendDocumentJob(), 0);
  EXPECT_TRUE(op.m_DocumentSaved);
  EXPECT_EQ(Messages(), std::vector<CString>{CString::Build(
                            u"ドキュメントを保存しましたが、開くプログラムが見つかりませんでした。\n%s",
                            CString(Out("report.pdf").string()))});
}

// Regression: each watched document that no program could open, and each CSV a
// watched job wrote, raised a modal box, and the next watched file waited until
// someone answered it. A watched file stays watched after its new-file question.
struct WatchedNoticeCase {
  const char* name;
  InputKind inputKind;
  OutputFormat type;
  const char* extension;
  const char16_t* notice;   // before the saved path, when it names it
  bool namesPath;
};

class WatchedNotice : public DocumentJob, public ::testing::WithParamInterface<WatchedNoticeCase> {};

// Two watched jobs in a row raise exactly one modeless box, so neither job waits for an answer.
// The box belongs to the first file.
TEST_P(WatchedNotice, IsShownOnceWithoutWaiting) {
  const WatchedNoticeCase& c = GetParam();
  op.m_Initialized = 1;
  op.m_OpenAfterSave = 1;
  op.m_Request.m_DocType = c.type;
  host.inputKind = c.inputKind;
  ui.SetOpenDocumentResult(false);
  for (const char* name : {"first", "second"}) {
    // Each job is named by its own header, so the two saves do not collide and the single box can
    // be traced to the first file.
    server.Script(kDocumentPath, Document(c.type == OutputFormat::kCsv ? "a,b\r\n" : "%PDF-1.4 x", name));
    op.m_Request.m_DefaultName = CString::FromUtf8(name);
    EXPECT_EQ(op.SendDocumentJob(), 0) << name;
    EXPECT_TRUE(op.m_DocumentSaved) << name;
  }
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_TRUE(ui.Boxes()[0].modeless);
  const CString first = CString(Out((std::string("first") + c.extension).c_str()).string());
  // The viewer notice has the first file's path put into its %s; the CSV notice has no path.
  EXPECT_EQ(ui.Boxes()[0].text, c.namesPath ? CString::Build(c.notice, first) : CString(c.notice));
}

// The viewer notice format, whose %s takes the saved document's path.
constexpr char16_t kNoViewer[] = u"ドキュメントを保存しましたが、開くプログラムが見つかりませんでした。\n%s";

// Both watched-folder input and the new-file question on reused input get the single modeless
// notice, for a PDF with no viewer and for a written CSV.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WatchedNotice,
    ::testing::Values(WatchedNoticeCase{"PdfNoViewer", INPUT_WATCH_FOLDER, OutputFormat::kPdf, ".pdf", kNoViewer, true},
                      WatchedNoticeCase{"PdfNoViewerAfterItsQuestion", INPUT_REUSE_NEWFILE, OutputFormat::kPdf, ".pdf",
                                        kNoViewer, true},
                      WatchedNoticeCase{"CsvWritten", INPUT_WATCH_FOLDER, OutputFormat::kCsv, ".csv",
                                        u"CSVファイルを出力しました。", false},
                      WatchedNoticeCase{"CsvWrittenAfterItsQuestion", INPUT_REUSE_NEWFILE, OutputFormat::kCsv, ".csv",
                                        u"CSVファイルを出力しました。", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Regression: the first save of a run without a Desktop folder failed.
TEST_F(DocumentJob, AMissingOutputFolderIsCreated) {
  // Two folder levels, new and Desktop, are missing and must both be created by the first save.
  host.saveDirectory = CString((dir.path() / "new" / "Desktop").string());
  server.Script(kDocumentPath, Document("%PDF-1.4 first"));
  EXPECT_EQ(op.SendDocumentJob(), 0);
  EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "new" / "Desktop" / "report.pdf"), "%PDF-1.4 first");
}

// The job sent while this process may write no more than 100 bytes to a file,
// standing for a full disk.
int SendWithFilesCappedAt100Bytes(CTabroOperation& op) {
  // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
  // test process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Only the soft limit drops to 100 bytes and the hard limit stays, so the old limit can be set
  // again afterwards.
  rlimit small = old;
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  // The limit and the signal handler are restored right after the job, before the test reads or
  // writes any file.
  const int result = op.SendDocumentJob();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  return result;
}

// Regression: a failed write used to leave a partial document behind.
TEST_F(DocumentJob, PartialDocumentIsRemovedWhenTheWriteFails) {
  // A document of 5 + 4096 = 4101 bytes against a 100-byte cap makes the write fail partway
  // through.
  server.Script(kDocumentPath, Document("%PDF-" + std::string(4096, 'P')));
  const int result = SendWithFilesCappedAt100Bytes(op);
  // The save failure returns 12 and its box gives the file size limit as the reason.
  EXPECT_EQ(result, 12);
  EXPECT_FALSE(fs::exists(Out("report.pdf")));
  // Out("") ends in a separator, so its parent_path is the out folder itself, the folder the box
  // must name.
  EXPECT_EQ(Messages(), std::vector<CString>{NotSaved(Out("").parent_path().string(), u"ファイルの大きさの上限を超えました")});
  EXPECT_TRUE(ui.OpenedDocuments().empty());
}

// Another program holds the document open for writing: only then does the
// overwrite ask to try again.
TEST_F(DocumentJob, FileInUseIsRetriedOnceThenGivenUp) {
  op.m_SaveNameMode = SAVENAME_OVERWRITE;
  op.m_ShowMessages = 0;  // the in-use question and the final message are shown regardless
  const fs::path held = dir.Write("out/report.pdf", "%PDF-1.4 open elsewhere");
  // This descriptor keeps the document open for writing while both rows run; only a file held like
  // this makes the overwrite ask to retry.
  const int writer = ::open(held.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  struct Row {
    int answer;
    int result;
    std::vector<CString> messages;
  };
  // Retry finds the file still held, so the second attempt gives up with 11 and a final box.
  // Cancel returns 0 and shows only the question. In both rows the old content stays and nothing
  // counts as saved.
  const Row rows[] = {
      {IDRETRY, 11,
       {u"このファイルは他のアプリケーションまたはユーザーによって使用中です。",
        u"ドキュメントを保存できませんでした。保存を中止しました。"}},
      {IDCANCEL, 0, {u"このファイルは他のアプリケーションまたはユーザーによって使用中です。"}},
  };
  for (const Row& r : rows) {
    ui.Clear();
    ui.QueueAnswer(r.answer);
    server.Script(kDocumentPath, Document("%PDF-x"));
    EXPECT_EQ(op.SendDocumentJob(), r.result);
    EXPECT_EQ(Messages(), r.messages);
    // In both rows the first box is the retry-or-cancel question.
    EXPECT_EQ(ui.Boxes().at(0).type & MB_TYPEMASK, unsigned(MB_RETRYCANCEL));
    EXPECT_FALSE(op.m_DocumentSaved);
    EXPECT_EQ(testsupport::TempDir::Read(held), "%PDF-1.4 open elsewhere");
  }
  ::close(writer);
  // With the writer closed, the same overwrite succeeds with no box and replaces the content.
  ui.Clear();
  server.Script(kDocumentPath, Document("%PDF-x"));
  EXPECT_EQ(op.SendDocumentJob(), 0);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(testsupport::TempDir::Read(held), "%PDF-x");
}

// Regression: a full disk in overwrite mode said the file was in use. A write
// that fails for any other reason than a file in use is a failed save.
TEST_F(DocumentJob, AnOverwriteThatFailsForAnotherReasonIsAFailedSave) {
  op.m_SaveNameMode = SAVENAME_OVERWRITE;
  enum class Fault { kFullDisk, kReadOnlyFile, kFolderInPlace };
  struct Row {
    const char* name;
    Fault fault;
    const char16_t* reason;  // the box's reason
  };
  // Each fault gets its own reason in the save failure box; the folder named like the document is
  // told apart from a full disk or a missing permission.
  const Row rows[] = {{"full disk", Fault::kFullDisk, u"ディスクの空き容量が足りません"},
                      {"read-only file", Fault::kReadOnlyFile, u"書き込む権限がありません"},
                      {"a folder in its place", Fault::kFolderInPlace, u"ドキュメントと同じ名前のフォルダがあります"}};
  for (const Row& r : rows) {
    // Each row starts from a clean name, because the folder row leaves a directory there and the
    // read-only row a read-only file.
    fs::remove_all(Out("report.pdf"));
    if (r.fault == Fault::kFolderInPlace) {
      fs::create_directories(Out("report.pdf"));
    } else {
      dir.Write("out/report.pdf", "%PDF-1.4 the good one");
    }
    if (r.fault == Fault::kReadOnlyFile) fs::permissions(Out("report.pdf"), fs::perms::owner_read);
    if (r.fault == Fault::kFullDisk) {
      // The hook answers ENOSPC for writes and 0 for every other file operation.
      SetFileFaultHook([](FileOp fop, const fs::path&) { return fop == FileOp::kWrite ? ENOSPC : 0; });
    }
    ui.Clear();
    server.Script(kDocumentPath, Document("%PDF-new"));
    EXPECT_EQ(op.SendDocumentJob(), 12) << r.name;
    // The hook is cleared right after the job so that it does not outlast its row.
    SetFileFaultHook({});
    EXPECT_EQ(Messages(), std::vector<CString>{NotSaved(Out("").parent_path().string(), r.reason)}) << r.name;
    EXPECT_FALSE(op.m_DocumentSaved) << r.name;
    if (r.fault != Fault::kFolderInPlace) {
      // The old document survives each fault; the folder row has no old file to compare.
      EXPECT_EQ(testsupport::TempDir::Read(Out("report.pdf")), "%PDF-1.4 the good one") << r.name;
    }
    // Owner permissions are given back before the next row removes the name.
    fs::permissions(Out("report.pdf"), fs::perms::owner_all);
  }
}

// The files of the output folder but the given one.
std::vector<std::string> OtherFiles(const fs::path& folder, const std::string& keep) {
  // Lists only the top level of the folder, where a leftover temporary file of the save would
  // appear.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename() != keep) names.push_back(entry.path().filename().string());
  return names;
}

// Regression: an overwrite truncated the old document in place, so a full disk
// (or a kill mid-write) left junk where a good document was.
TEST_F(DocumentJob, AFailedOverwriteKeepsTheOldDocumentWhole) {
  op.m_SaveNameMode = SAVENAME_OVERWRITE;
  dir.Write("out/report.pdf", "%PDF-1.4 the good one");
  server.Script(kDocumentPath, Document("%PDF-" + std::string(4096, 'N')));
  // The cap makes writing the 4101-byte new document fail, while the 21-byte old one is only read.
  const int result = SendWithFilesCappedAt100Bytes(op);
  EXPECT_NE(result, 0);
  EXPECT_FALSE(op.m_DocumentSaved);
  EXPECT_EQ(testsupport::TempDir::Read(Out("report.pdf")), "%PDF-1.4 the good one");
  // Besides keeping the old content, the failed overwrite leaves no temporary file next to it.
  EXPECT_TRUE(OtherFiles(Out("report.pdf").parent_path(), "report.pdf").empty());
}

// The caller hears of a whole document right before it is put in place, with
// the identity the saved file then has, under each way of naming it.
TEST_F(DocumentJob, TheDocumentIsAnnouncedRightBeforeItIsPutInPlace) {
  // OVERWRITE replaces report.pdf, while NUMBERED leaves it alone and saves report(2).pdf.
  for (const int mode : {SAVENAME_OVERWRITE, SAVENAME_NUMBERED}) {
    op.m_SaveNameMode = mode;
    op.m_OpenAfterSave = 0;
    dir.Write("out/report.pdf", "%PDF-1.4 an older one");
    server.Script(kDocumentPath, Document("%PDF-1.4 body"));
    std::vector<std::pair<CString, FileIdentity>> heard;
    // The hook runs once per job, before the move, with the final path and the identity the file
    // will have in place.
    op.m_BeforeDocumentInPlace = [&](const CString& document, const FileIdentity& whole) {
      // Not yet in place: the old document, or no file under a new number.
      const bool old = mode == SAVENAME_OVERWRITE;
      EXPECT_EQ(fs::exists(ToFsPath(document)), old) << mode;
      if (old) {
        EXPECT_EQ(testsupport::TempDir::Read(ToFsPath(document)), "%PDF-1.4 an older one") << mode;
      }
      heard.emplace_back(document, whole);
    };
    EXPECT_EQ(op.SendDocumentJob(), 0) << mode;
    // The hook is cleared because it captures this iteration's mode by reference.
    op.m_BeforeDocumentInPlace = nullptr;
    const fs::path saved = mode == SAVENAME_OVERWRITE ? Out("report.pdf") : Out("report(2).pdf");
    ASSERT_EQ(heard.size(), 1u) << mode;
    EXPECT_EQ(heard[0].first, CString(saved.string())) << mode;
    // The identity heard before the move equals the one the saved file has afterwards, so the file
    // moved into place is the one announced.
    EXPECT_EQ(heard[0].second, RegularFileIdentity(CString(saved.string()))) << mode;
    // Removing the out folder lets the next mode start again from only the older document.
    fs::remove_all(Out("report.pdf").parent_path());
  }
}

// A save killed midway (SIGKILL of the process writing) leaves the old document as
// it was; the temporary file it leaves is cleared at the next start.
TEST_F(DocumentJob, AKillDuringTheSaveLeavesTheOldDocumentAndNoStrayFileAfterCleanUp) {
  op.m_SaveNameMode = SAVENAME_OVERWRITE;
  op.m_OpenAfterSave = 0;
  const std::string oldDoc = "%PDF-1.4 the good one";
  // 96 << 20 bytes, 96 MiB, keeps the child writing long enough for the poll below to catch its
  // temporary file.
  const std::string newDoc = "%PDF-" + std::string(96 << 20, 'N');
  const fs::path folder = dir.path() / "out";
  bool killedMidSave = false;
  // Up to five attempts are made, because the child may finish before the poll sees a temporary
  // file.
  for (int attempt = 0; attempt < 5 && !killedMidSave; ++attempt) {
    dir.Write("out/report.pdf", oldDoc);
    server.Script(kDocumentPath, Document(newDoc));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child runs the job and leaves with _exit, so no test teardown or atexit handler runs in
    // the forked copy.
    if (child == 0) {
      op.SendDocumentJob();
      ::_exit(0);
    }
    int status = 0;
    for (;;) {
      // Any file but report.pdf in the folder means the save is under way, so the child is killed
      // at once and reaped.
      if (!OtherFiles(folder, "report.pdf").empty()) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        killedMidSave = WIFSIGNALED(status);
        break;
      }
      // The child finished before a temporary file was seen, so this attempt proves nothing and
      // the loop tries again.
      if (::waitpid(child, &status, WNOHANG) == child) break;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const std::string now = testsupport::TempDir::Read(Out("report.pdf"));
    // Whatever happened, report.pdf is whole: either the old document or the new one, never a mix.
    EXPECT_TRUE(now == oldDoc || now == newDoc) << now.size();
    if (killedMidSave) {
      EXPECT_EQ(now, oldDoc);
    }
    // The cleanup with 0 as its second argument must remove the killed writer's leftover file.
    RemoveStaleWriterFiles(CString(folder.string()), 0);
    EXPECT_TRUE(OtherFiles(folder, "report.pdf").empty());
  }
  EXPECT_TRUE(killedMidSave);
}

// Regression: a 200 answer holding a proxy's or a maintenance page was saved as
// the document and replaced the previous good one.
TEST_F(DocumentJob, AnAnswerThatIsNotTheAskedDocumentIsAFailedJob) {
  struct Row {
    const char* name;
    int docType;
    const char16_t* charCode;
    std::string body;
    const char* file;
  };
  // By the row names, the format values 0, 1 and 3 are PDF, workbook and CSV, and 2 is a type for
  // which no answer is taken as a document.
  const Row rows[] = {
      {"html as pdf", 0, u"", "<!DOCTYPE html><html><body>maintenance</body></html>", "report.pdf"},
      {"html as workbook", 1, u"", "<html>proxy</html>", "report.xlsx"},
      {"html as csv", 3, u"UTF8", "\r\n  <html><body>503</body></html>", "report.csv"},
      {"shift_jis bytes as utf-8 csv", 3, u"UTF8", "\x94\x84\x8F\xE3,1\r\n", "report.csv"},
      // No answer is the document of a type the program does not know.
      {"any answer to an unknown type", 2, u"", "%PDF-1.4\n", "report.pdf"},
  };
  op.m_SaveNameMode = SAVENAME_OVERWRITE;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ui.Clear();
    op.m_Request.m_DocType = static_cast<OutputFormat>(r.docType);
    op.m_Request.m_CharCode = r.charCode;
    dir.Write(std::string("out/") + r.file, "the good one");
    server.Script(kDocumentPath, Document(r.body));
    // Every row is refused as not a document, and the file of that name keeps "the good one".
    EXPECT_EQ(op.SendDocumentJob(), DOCJOB_NOT_A_DOCUMENT);
    EXPECT_FALSE(op.m_DocumentSaved);
    EXPECT_EQ(Messages(), std::vector<CString>{u"ドキュメントの作成に失敗しました"});
    EXPECT_EQ(testsupport::TempDir::Read(Out(r.file)), "the good one");
  }
}

TEST_F(DocumentJob, CsvOverwriteIsAskedFirst) {
  op.m_Request.m_DocType = OutputFormat::kCsv;
  op.m_SaveNameMode = SAVENAME_OVERWRITE;
  dir.Write("out/report.csv", "old");
  const CString question =
      CString::Build(u"’%s’\nが既に存在します。\n上書きしますか？", CString(Out("report.csv").string()));

  // Declining the overwrite returns 0, but m_DocumentSaved stays false and the old content
  // remains.
  ui.QueueAnswer(IDNO);
  server.Script(kDocumentPath, Document("new"));
  EXPECT_EQ(op.SendDocumentJob(), 0);
  EXPECT_FALSE(op.m_DocumentSaved);   // declined: the input must stay
  EXPECT_EQ(Messages(), std::vector<CString>{question});
  // The question offers yes and no with a warning icon.
  EXPECT_EQ(ui.Boxes().at(0).type, unsigned(MB_YESNO | MB_ICONWARNING));
  EXPECT_EQ(testsupport::TempDir::Read(Out("report.csv")), "old");

  ui.Clear();
  // Accepting overwrites the file, and the CSV notice follows the question.
  ui.QueueAnswer(IDYES);
  server.Script(kDocumentPath, Document("new"));
  EXPECT_EQ(op.SendDocumentJob(), 0);
  EXPECT_EQ(Messages(), (std::vector<CString>{question, u"CSVファイルを出力しました。"}));
  EXPECT_EQ(testsupport::TempDir::Read(Out("report.csv")), "new");
  EXPECT_TRUE(op.m_DocumentSaved);
}

// The local date as eight digits, YYYYMMDD, the form the date stamp takes in names. The buffer of
// 16 holds the digits and the ending zero.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y%m%d", &t);
  return buf;
}

TEST_F(DocumentJob, SaveNames) {
  struct Row {
    const char* name;
    int mode;
    int stamp;
    bool outputFolder;
    std::vector<std::string> existing;  // relative to the program folder
    const char* header;                 // AttchFileName; null: none
    const char16_t* baseName;
    std::string expected;               // a regular expression, relative to the program folder
  };
  const std::string today = Today();
  // Mode 0 numbers the names: report.pdf, then report(2).pdf, then report(3).pdf. Stamps apply
  // only with an output folder: 1 adds six digits, 11 adds fourteen, 10 the date, and the unknown
  // 5 adds nothing. Mode 1 overwrites the dated file. Mode 2 numbers in TestModeOutTemp with no
  // stamp, and mode 7 numbers.
  const Row rows[] = {
      {"NumberedFirst", 0, 0, false, {}, "report", u"", "out/report\\.pdf"},
      {"NumberedSecond", 0, 0, false, {"out/report.pdf"}, "report", u"", "out/report\\(2\\)\\.pdf"},
      {"NumberedThird", 0, 0, false, {"out/report.pdf", "out/report(2).pdf"}, "report", u"",
       "out/report\\(3\\)\\.pdf"},
      {"NoStampWithoutOutputFolder", 0, 11, false, {}, "report", u"", "out/report\\.pdf"},
      {"OutputFolderWithDate", 1, 10, true, {"dest/report" + today + ".pdf"}, "report", u"",
       "dest/report" + today + "\\.pdf"},
      {"OutputFolderWithTimeNumbered", 0, 1, true, {}, "report", u"", "dest/report[0-9]{6}\\.pdf"},
      {"OutputFolderWithDateTime", 0, 11, true, {}, "report", u"", "dest/report[0-9]{14}\\.pdf"},
      {"UnknownStampModeIsNone", 0, 5, true, {}, "report", u"", "dest/report\\.pdf"},
      {"TestRunNeverOverwritesNorStamps", 2, 11, true, {"TestModeOutTemp/report.pdf"}, "report", u"",
       "TestModeOutTemp/report\\(2\\)\\.pdf"},
      {"NoHeaderUsesDefaultName", 0, 0, false, {}, nullptr, u"", "out/report\\.pdf"},
      {"HeaderNameIsUsed", 0, 0, false, {}, "%E5%A0%B1%E5%91%8A", u"", "out/報告\\.pdf"},
      {"BaseNameWins", 0, 0, false, {}, "other", u"mine", "out/mine\\.pdf"},
      {"ServerPathStaysInsideTheFolder", 0, 0, false, {}, "..%2F..%2Fevil", u"", "out/evil\\.pdf"},
      {"UnknownModeNeverOverwrites", 7, 0, false, {"out/report.pdf"}, "report", u"", "out/report\\(2\\)\\.pdf"},
  };
  // The header name is percent-decoded, a server path is cut to its last part (..%2F..%2Fevil
  // gives evil), and a base name wins over the header.
  fs::create_directories(dir.path() / "dest");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row begins with empty out, dest and TestModeOutTemp folders.
    for (const char* sub : {"out", "dest", "TestModeOutTemp"}) {
      fs::remove_all(dir.path() / sub);
      fs::create_directories(dir.path() / sub);
    }
    for (const std::string& e : r.existing) dir.Write(e, "old");
    op.m_SaveNameMode = r.mode;
    op.m_TimestampMode = r.stamp;
    op.m_OutputFolder = r.outputFolder ? CString((dir.path() / "dest").string()) : CString();
    op.m_Request.m_BaseName = r.baseName;
    server.Script(kDocumentPath, Document("%PDF-new", r.header));
    EXPECT_EQ(op.SendDocumentJob(), 0);
    std::vector<std::string> written;
    // The new file is found by its content anywhere below the test directory, so a file saved in
    // the wrong folder is also caught, and exactly one must exist.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
      if (entry.is_regular_file() && testsupport::TempDir::Read(entry.path()) == "%PDF-new")
        written.push_back(fs::relative(entry.path(), dir.path()).string());
    }
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(std::regex_match(written[0], std::regex(r.expected))) << written[0];
    // Existing files other than the one written keep their old content.
    for (const std::string& e : r.existing) {
      if (e != written[0]) {
        EXPECT_EQ(testsupport::TempDir::Read(dir.path() / e), "old") << e;
      }
    }
  }
}

// Regression: a name that did not exist as a file but as a dangling link was
// written through the link, outside the folder, in the modes that never overwrite.
TEST_F(DocumentJob, NeverOverwritingModesSkipANameHeldByALink) {
  struct Row {
    int mode;
    const char* folder;
  };
  for (const Row& r : {Row{SAVENAME_NUMBERED, "out"}, Row{SAVENAME_TESTRUN, "TestModeOutTemp"}}) {
    SCOPED_TRACE(r.folder);
    const fs::path outside = dir.path() / "outside.pdf";
    // A dangling link takes the name report.pdf and points outside the folder.
    fs::create_symlink(outside, dir.path() / r.folder / "report.pdf");
    op.m_SaveNameMode = r.mode;
    server.Script(kDocumentPath, Document("%PDF-new"));
    EXPECT_EQ(op.SendDocumentJob(), 0);
    // The link's target is not created; the document goes to the next number, and no box is shown.
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(testsupport::TempDir::Read(dir.path() / r.folder / "report(2).pdf"), "%PDF-new");
    EXPECT_TRUE(Messages().empty());
  }
}

// Mode 2 saves in TestModeOutTemp and adds the path to the host's list of test-run files.
TEST_F(DocumentJob, TestRunDocumentIsHandedToTheHostForRemovalAtExit) {
  const fs::path temp = dir.path() / "TestModeOutTemp";
  op.m_SaveNameMode = 2;
  server.Script(kDocumentPath, Document("%PDF-mine", "report"));
  ASSERT_EQ(op.SendDocumentJob(), 0);
  ASSERT_TRUE(fs::exists(temp / "report.pdf"));
  ASSERT_EQ(host.testModeOutFiles.size(), 1u);
  EXPECT_EQ(host.testModeOutFiles[0], CString((temp / "report.pdf").string()));
}

// A workbook job asks for doctype 2, saves report.xlsx and opens it once.
TEST_F(DocumentJob, WorkbookJobAsksForDocTypeTwo) {
  op.m_Request.m_DocType = OutputFormat::kExcel;
  server.Script(kDocumentPath, Document("PK"));
  EXPECT_EQ(op.SendDocumentJob(), 0);
  EXPECT_EQ(server.Requests().back().Field("doctype"), "2");
  EXPECT_TRUE(fs::exists(Out("report.xlsx")));
  EXPECT_EQ(ui.OpenedDocuments().size(), 1u);
}

// ---- the uploaded data ----

struct SourceCase {
  const char* name;
  int dataSource;
  const char* csv;
};

class UploadedData : public DocumentJob, public ::testing::WithParamInterface<SourceCase> {};

// Source 1 takes the edit grid cut to the send counts, one row of two cells. Sources 0 and 4 take
// the whole data grid. The upload grid's cell is never sent.
TEST_P(UploadedData, ComesFromTheGridTheSourceNames) {
  const SourceCase& c = GetParam();
  SetData({{u"d1", u"d2", u"d3"}});
  grids().m_EditGrid[0][0] = u"e1";
  grids().m_EditGrid[0][1] = u"e2";
  grids().m_EditGrid[0][2] = u"e3";
  grids().m_SendRows = 1;
  grids().m_SendCols = 2;
  grids().m_UploadGrid[0][0] = u"never";
  op.m_DataSource = c.dataSource;
  server.Script(kDocumentPath, Document("%PDF-x"));
  EXPECT_EQ(op.SendDocumentJob(), 0);
  EXPECT_EQ(server.Requests().back().Field("csvdata"), c.csv);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadedData,
    ::testing::Values(SourceCase{"DataGrid", 0, "d1,d2,d3\r\n"},
                      SourceCase{"EditGridOverSendCounts", 1, "e1,e2\r\n"},
                      SourceCase{"DataGridForOtherSource", 4, "d1,d2,d3\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the document request's body, byte for byte ----

// The body as the program first built it: the chain's CSV text, percent-encoded
// into UTF-16, formatted, then converted to ANSI and cut at its first zero. The
// body built in one pass must equal it byte for byte.
std::string ChainBuiltBody(const CTextGrid& grid, int rows, int cols, const CString& token,
                           const char16_t* formValue, const CString& uploadName) {
  // The CSV text is built the way ChainBuiltCsv builds it, so quoting and empty-line rules match
  // the serialiser's.
  const std::string csv = ChainBuiltCsv(grid, rows, cols);
  std::string data;
  AppendAsUtf8(csv.data(), csv.size(), data);
  std::string name;
  WideToUtf8(uploadName, name);
  std::string body;
  WideToAnsi(CString::Build(u"accesstoken=%s&csvdata=%s&doctype=%s&csvname=%s&csvencode=UTF-8", token,
                            PercentEncodeBytes(data.data(), data.size()), formValue,
                            PercentEncodeBytes(name.data(), name.size())),
             body);
  return std::string(body.c_str());
}

// Shift_JIS bytes as the loader reads them.
std::u16string FromSjis(std::string_view bytes) { return std::u16string(BytesToText(bytes, CP_SJIS).View()); }

struct BodyCase {
  const char* name;
  std::vector<std::vector<std::u16string>> rows;
  int sourceCode;            // the grids' m_SourceCodeType
  OutputFormat docType;
  const char16_t* formValue;
  const char* tokenJson;     // the token answer's value as the service writes it (UTF-8)
  const char16_t* token;     // that token as the program reads it
};

// Each cell gets one of eight kinds, chosen by (r*7+c)%8, with its column number appended. For
// example row 1, column 2 takes kind (7+2)%8 = 1, giving a&b=c2.
std::vector<std::vector<std::u16string>> WideGrid(int rows, int cols) {
  std::vector<std::vector<std::u16string>> grid(size_t(rows), std::vector<std::u16string>(size_t(cols), u""));
  const char16_t* kinds[] = {u"品目", u"a&b=c", u"", u"100%", u"x,y", u"ｶﾅ+~", u"line\nbreak", u"\"q\""};
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      grid[size_t(r)][size_t(c)] = kinds[(r * 7 + c) % 8] + std::u16string(CString::Build(u"%d", c).View());
  return grid;
}

class FormBody : public DocumentJob, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(FormBody, IsTheBodyTheChainBuilt) {
  const BodyCase& c = GetParam();
  int cols = 0;
  for (size_t r = 0; r < c.rows.size(); ++r) {
    // cols becomes the width of the widest row, which is used both for the job's edit counts and
    // for the expected body.
    cols = std::max(cols, int(c.rows[r].size()));
    for (size_t col = 0; col < c.rows[r].size(); ++col)
      grids().m_DataGrid[int(r)][int(col)] = CString(c.rows[r][col]);
  }
  grids().m_EditRows = int(c.rows.size());
  grids().m_EditCols = cols;
  grids().m_SourceCodeType = c.sourceCode;
  op.m_Request.m_DocType = c.docType;
  // The suffix makes the upload name report(#Type品;Sort1).csv, the same name given to
  // ChainBuiltBody.
  op.m_Request.m_NameSuffix = u"#Type品;Sort1";
  // The token answer carries the case's token, so a token with non-ASCII, & and = characters is
  // checked in the body too.
  server.Script(kTokenPath, JsonReply(200, std::string("{\"token\":\"") + c.tokenJson + "\"}"));
  // Each type gets an answer it accepts: the PDF signature, CSV text, or the ZIP signature PK\3\4
  // for a workbook.
  const char* document = c.docType == OutputFormat::kPdf ? "%PDF-x" : c.docType == OutputFormat::kCsv ? "a,b\r\n" : "PK\3\4";
  server.Script(kDocumentPath, Document(document, "report"));
  EXPECT_EQ(op.SendDocumentJob(), 0);
  const std::string expected = ChainBuiltBody(grids().m_DataGrid, grids().m_EditRows, cols, CString(c.token),
                                              c.formValue, u"report(#Type品;Sort1).csv");
  const auto requests = server.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().Path(), kDocumentPath);
  // The one-pass body must equal the chain's body byte for byte, including how a zero character or
  // a lone surrogate half comes out.
  EXPECT_EQ(requests.back().body, expected);
}

// The rows cover reserved characters, Shift_JIS sources, empty cells and lines, quoted line
// breaks, paired and lone surrogates, a zero character, a non-ASCII token and 256 columns.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormBody,
    ::testing::Values(
        BodyCase{"Utf8SourceWithReservedCharacters",
                 {{u"品名", u"a&b=c+d", u"50% off", u"#?/ :;@!$'()*"}, {u"~-._", u"é¥€", u"東京都", u"1"}},
                 3, OutputFormat::kPdf, u"1", "standin-token", u"standin-token"},
        BodyCase{"ShiftJisSource",
                 {{FromSjis("\x95\x69\x96\xBC"), FromSjis("\x81\x60\x87\x40"), FromSjis("\xB6\xC0\xB6\xC5")},
                  {FromSjis("C:\x5C" "dir"), FromSjis("\x83\x5C\x83\x74\x83\x67"), FromSjis("\x81\x5F")}},
                 1, OutputFormat::kCsv, u"4", "standin-token", u"standin-token"},
        BodyCase{"EmptyCells", {{u"", u"", u""}, {u"a", u"", u""}, {u"", u"", u"z"}}, 3, OutputFormat::kPdf, u"1",
                 "standin-token", u"standin-token"},
        BodyCase{"EmptyLinesOfOneColumn", {{u"a"}, {u""}, {u""}, {u"b"}}, 3, OutputFormat::kPdf, u"1", "standin-token",
                 u"standin-token"},
        BodyCase{"QuotedLineBreaksAndQuotes",
                 {{u"a\r\nb", u"c\nd", u"e\rf"}, {u"say \"1,2\"", u"a\"b", u",\"\""}},
                 3, OutputFormat::kExcel, u"2", "standin-token", u"standin-token"},
        BodyCase{"SurrogatesPairedAndLone",
                 {{u"\U0001F600", std::u16string(u"x\xD83D", 2), std::u16string(u"\xDE00y", 2)},
                  {std::u16string(u"a\xD800,b", 4), u"\uFEFF", u"\U00020B9F"}},
                 3, OutputFormat::kPdf, u"1", "standin-token", u"standin-token"},
        BodyCase{"ZeroCharacterAndBom",
                 {{u"\uFEFFa", std::u16string(u"b\0c", 3)}, {u"\u007F\u0001", u"\u0080\u07FF\u0800"}},
                 3, OutputFormat::kPdf, u"1", "standin-token", u"standin-token"},
        BodyCase{"JapaneseToken", {{u"a"}}, 3, OutputFormat::kPdf, u"1", "tok-トークン&=", u"tok-トークン&="},
        BodyCase{"TwoHundredFiftySixColumns", WideGrid(4, 256), 3, OutputFormat::kPdf, u"1", "standin-token",
                 u"standin-token"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SerializeCase {
  const char* name;
  std::vector<std::vector<std::u16string>> rows;
  int cols;
  std::string csv;
};

// Built on the base fixture, because only the serialisers are called and no job runs.
class Serialize : public WebClientTest, public ::testing::WithParamInterface<SerializeCase> {};

TEST_P(Serialize, WritesCsvText) {
  const SerializeCase& c = GetParam();
  for (size_t r = 0; r < c.rows.size(); ++r)
    for (size_t col = 0; col < c.rows[r].size(); ++col)
      grids().m_DataGrid[int(r)][int(col)] = CString(c.rows[r][col]);
  // m_EditRows and m_EditCols set how much of the data grid is serialised.
  grids().m_EditRows = int(c.rows.size());
  grids().m_EditCols = c.cols;
  EXPECT_EQ(op.SerializeDataGrid(), c.csv);
}

// Cells with a comma or a line break are quoted, and quotes are doubled only inside quoted cells.
// An empty one-column line is left out, while an empty multi-column line keeps its commas. The
// text is UTF-8 with no BOM. Counts are clamped: 9999 columns give 256, that is 255 commas.
INSTANTIATE_TEST_SUITE_P(
    Cases, Serialize,
    ::testing::Values(
        SerializeCase{"CommaIsQuoted", {{u"a,b", u"c"}}, 2, "\"a,b\",c\r\n"},
        SerializeCase{"QuoteAloneIsSentAsIs", {{u"a\"b"}}, 1, "a\"b\r\n"},
        SerializeCase{"LineBreakIsQuoted", {{u"a\r\nb", u"c\nd"}}, 2, "\"a\r\nb\",\"c\nd\"\r\n"},
        SerializeCase{"QuoteInsideQuotedCellIsDoubled", {{u"say \"1,2\""}}, 1, "\"say \"\"1,2\"\"\"\r\n"},
        SerializeCase{"EmptyLineOfOneColumnIsLeftOut", {{u"a"}, {u""}, {u"b"}}, 1, "a\r\nb\r\n"},
        SerializeCase{"EmptyCellsOfManyColumnsKeepTheirCommas", {{u"", u"", u""}}, 3, ",,\r\n"},
        SerializeCase{"Utf8WithoutBom", {{u"品名"}}, 1, "\xE5\x93\x81\xE5\x90\x8D\r\n"},
        SerializeCase{"CountsBeyondTheGridAreClamped", {{u"a"}}, 9999, "a" + std::string(255, ',') + "\r\n"},
        // Regression: a zero character in a cell used to end the upload there.
        SerializeCase{"ZeroCharacterInACellKeepsTheRowsAfterIt",
                      {{u"a"}, {std::u16string(u"b\0c", 3)}, {u"d"}},
                      1,
                      std::string("a\r\nb\0c\r\nd\r\n", 11)}),
    [](const auto& info) { return std::string(info.param.name); });

// Only m_SendRows by m_SendCols cells go out, 2 rows of 3 cells with 2 commas each, although the
// edit counts are 3 by 5.
TEST_F(WebClientTest, EditGridUploadHasSendColsMinusOneCommas) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) grids().m_EditGrid[r][c] = CString::Build(u"%d%d", r, c);
  grids().m_EditRows = 3;
  grids().m_EditCols = 5;
  grids().m_SendRows = 2;
  grids().m_SendCols = 3;
  EXPECT_EQ(op.SerializeEditGrid(), "00,01,02\r\n10,11,12\r\n");
}

// The upload grid is read over the edit counts, 2 by 2. Empty cells keep their commas, giving ,u
// on the first line and a lone comma on the second.
TEST_F(WebClientTest, UploadGridSerialisesOverTheEditCounts) {
  grids().m_UploadGrid[0][1] = u"u";
  grids().m_EditRows = 2;
  grids().m_EditCols = 2;
  EXPECT_EQ(op.SerializeUploadGrid(), ",u\r\n,\r\n");
}

}  // namespace
