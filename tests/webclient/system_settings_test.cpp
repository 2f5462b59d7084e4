/*
 * Tests the settings files read from and written to the host's program folder: the on-premises
 * file, the system file and the deployment file. Each test builds a fresh CTabroOperation, hands
 * it a FakeOperationHost whose programFolder is a temporary folder, and records boxes through
 * RecordingUiHooks. Loading calls LoadOnpremisesIni before LoadSystemIni, the start-up order, and
 * the on-premises file's values win over what the others give. Saves go through SaveSystemIni and
 * are checked by reading the file or loading it into a second operation. A global file fault hook
 * makes create, write or rename fail.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/paths.h"
#include "platform/ui_hooks.h"
#include "support/temp_dir.h"
#include "tests/webclient/fake_operation_host.h"
#include "webclient/tabro_operation.h"

namespace {

// One load case. Each optional file content is written only when present, and the remaining fields
// are the values expected after both loads.
struct LoadCase {
  const char* name;
  std::optional<std::string> onpremises;  // nullopt: no file
  std::optional<std::string> system;
  int mode;
  int proxy;
  int timeout;
  // A null onpremisesServer skips the check; the long-line case checks it in its own test.
  const char16_t* onpremisesServer;
  const char16_t* baseUrl;
  const char16_t* userId;
  // boxes is the number of message boxes expected; it defaults to none.
  int boxes = 0;  // message boxes shown
};

class SystemSettingsLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SystemSettingsLoad, ReadsTheFilesInStartUpOrder) {
  const LoadCase& c = GetParam();
  testsupport::TempDir dir;
  RecordingUiHooks ui;
  FakeOperationHost host;
  host.programFolder = CString(dir.path().string());
  if (c.onpremises) dir.Write("TabroSystemOnpremises.ini", *c.onpremises);
  if (c.system) dir.Write("TabroSystem.ini", *c.system);
  CTabroOperation op;
  op.SetHost(&host);
  // These two fields are filled in beforehand, so the cases show which loads replace them. Here
  // only the on-premises file does.
  op.m_Server.m_ServerBaseUrl = u"http://before";
  op.m_Server.m_UserId = u"before";
  op.LoadOnpremisesIni();
  op.LoadSystemIni();
  EXPECT_EQ(op.m_Server.m_OperationMode, c.mode);
  EXPECT_EQ(op.m_Server.m_ProxyType, c.proxy);
  EXPECT_EQ(op.m_Server.m_Timeout, c.timeout);
  if (c.onpremisesServer) {  // null: checked by its own test below
    EXPECT_EQ(op.m_Server.m_OnpremisesServer, c.onpremisesServer);
  }
  EXPECT_EQ(op.m_Server.m_ServerBaseUrl, c.baseUrl);
  EXPECT_EQ(op.m_Server.m_UserId, c.userId);
  // m_Initialized is 1 in every case, even with no file at all.
  EXPECT_EQ(op.m_Initialized, 1);
  EXPECT_EQ(ui.Boxes().size(), static_cast<size_t>(c.boxes));
}

// The value has 982 x's and then "Timeout=7" with no line break. Together with the key that makes
// "OnpremisesServer=" (17) + 982 = 999 characters before the tail. Loading keeps exactly those and
// reads the tail as a line of its own, giving a time-out of 7.
const std::string kLongValue = std::string(982, 'x') + "Timeout=7";

// The defaults (mode 0, proxy -1, time-out 600) hold only when no system file exists; a file
// without a line leaves 0. OnpremisesServer counts only after OperationMode=1, and trailing blanks
// are cut. A proxy of 65535 kept in 16 signed bits reads as -1. The on-premises file sets mode 101
// and supplies the server, base URL and user, while the system file's server line is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemSettingsLoad,
    ::testing::Values(
        LoadCase{"NoFilesGiveDefaults", std::nullopt, std::nullopt, 0, -1, 600, u"", u"http://before", u"before"},
        LoadCase{"MissingTimeoutLineLeavesZero", std::nullopt, "OperationMode=0\r\nProxyType=1\r\n", 0, 1, 0, u"",
                 u"http://before", u"before"},
        LoadCase{"ServerLineBeforeModeIsLost", std::nullopt,
                 "OnpremisesServer=http://a\r\nOperationMode=1\r\n", 1, 0, 0, u"", u"http://before", u"before"},
        LoadCase{"ServerLineAfterModeIsKept", std::nullopt,
                 "OperationMode=1\nOnpremisesServer=http://a  \n", 1, 0, 0, u"http://a", u"http://before",
                 u"before"},
        LoadCase{"ProxyIsCutTo16Bits", std::nullopt, "ProxyType=65535\r\n", 0, -1, 0, u"", u"http://before",
                 u"before"},
        LoadCase{"LaterLineWinsAndBlanksAreCut", std::nullopt, "Timeout=5\r\nTimeout= 30 \t\r\n", 0, 0, 30, u"",
                 u"http://before", u"before"},
        // Regression: a negative time-out read as "no time-out".
        LoadCase{"NegativeTimeoutReadsAsTheDefault", std::nullopt, "Timeout=-5\r\n", 0, 0, 600, u"",
                 u"http://before", u"before"},
        LoadCase{"KeysAreCaseSensitive", std::nullopt, "timeout=5\r\nTIMEOUT=6\r\n", 0, 0, 0, u"",
                 u"http://before", u"before"},
        LoadCase{"OnpremisesFileHoldsMode101", "OnpremisesServer=http://op:8080\r\nID=u1\r\nPW=p1\r\n",
                 "OperationMode=0\r\nProxyType=3\r\nTimeout=9\r\nOnpremisesServer=http://ignored\r\n", 101, 3, 9,
                 u"http://op:8080", u"http://op:8080", u"u1"},
        LoadCase{"OnpremisesFileEmptiesUser", "", std::nullopt, 101, -1, 600, u"", u"http://before", u""},
        // Regression: a saved mode 101 outlived its on-premises file and left the
        // program without a server and without a way to change the mode.
        LoadCase{"Mode101WithoutOnpremisesFileReadsAsMode0", std::nullopt,
                 "OperationMode=101\r\nOperationMode=1\r\nTimeout=9\r\n", 0, 0, 9, u"", u"http://before",
                 u"before", 1},
        LoadCase{"LongLineIsReadInPieces", std::nullopt, "OperationMode=1\r\nOnpremisesServer=" + kLongValue + "\r\n",
                 1, 0, 7, nullptr, u"http://before", u"before"}),
    [](const auto& info) { return std::string(info.param.name); });

// What an installer's mistake or a stray program may leave in a settings
// file's place.
enum class Unreadable { kFolder, kFifo, kBinary };

// A case names the settings file and what is put in its place.
struct UnreadableCase {
  const char* name;
  const char* file;
  Unreadable kind;
};

class UnreadableSystemFile : public ::testing::TestWithParam<UnreadableCase> {};

// Regression: a folder in the place of "TabroSystem.ini" or "TabroDeployment.ini"
// ended the program at start with an uncaught exception; a FIFO would have
// blocked it for good.
TEST_P(UnreadableSystemFile, StartsWithTheDefaultsAndNamesTheFile) {
  const UnreadableCase& c = GetParam();
  testsupport::TempDir dir;
  RecordingUiHooks ui;
  FakeOperationHost host;
  host.programFolder = CString(dir.path().string());
  const std::filesystem::path path = dir / c.file;
  // Each kind is created at the file's path. A FIFO that cannot be made stops the case through the
  // ASSERT.
  switch (c.kind) {
    case Unreadable::kFolder: std::filesystem::create_directory(path); break;
    case Unreadable::kFifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    // The explicit length of 14 keeps the NUL and the two control bytes after the 11 bytes of
    // "Timeout=7\r\n"; a plain C string would end at the NUL.
    case Unreadable::kBinary: dir.Write(c.file, std::string("Timeout=7\r\n\0\x01\x02", 14)); break;
  }
  CTabroOperation op;
  op.SetHost(&host);
  op.m_Server.m_ServerBaseUrl = u"http://before";
  op.LoadOnpremisesIni();
  op.LoadSystemIni();
  // The binary file is dropped whole, so its readable "Timeout=7" does not count and the time-out
  // stays 600.
  EXPECT_EQ(op.m_Server.m_OperationMode, 0);
  EXPECT_EQ(op.m_Server.m_ProxyType, -1);
  EXPECT_EQ(op.m_Server.m_Timeout, 600);
  EXPECT_EQ(op.m_Server.m_ServerBaseUrl, u"http://before");
  EXPECT_EQ(op.m_Initialized, 1);
  // Exactly one box, and it must contain the full path of the file it could not read.
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_NE(ui.Boxes()[0].text.Find(CString(path.string())), -1);
  EXPECT_NE(ui.Boxes()[0].text.Find(u"読み込めませんでした"), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSystemFile,
    ::testing::Values(UnreadableCase{"SystemFolder", "TabroSystem.ini", Unreadable::kFolder},
                      UnreadableCase{"SystemFifo", "TabroSystem.ini", Unreadable::kFifo},
                      UnreadableCase{"SystemBinary", "TabroSystem.ini", Unreadable::kBinary},
                      UnreadableCase{"DeploymentFolder", "TabroDeployment.ini", Unreadable::kFolder},
                      UnreadableCase{"DeploymentFifo", "TabroDeployment.ini", Unreadable::kFifo},
                      UnreadableCase{"OnpremisesFolder", "TabroSystemOnpremises.ini", Unreadable::kFolder},
                      UnreadableCase{"OnpremisesFifo", "TabroSystemOnpremises.ini", Unreadable::kFifo}),
    [](const auto& info) { return std::string(info.param.name); });

// Regression: a file saved by an editor that marks UTF-8 lost its first key.
TEST(SystemSettings, ByteOrderMarkIsSkipped) {
  testsupport::TempDir dir;
  FakeOperationHost host;
  host.programFolder = CString(dir.path().string());
  dir.Write("TabroSystemOnpremises.ini", "\xEF\xBB\xBFOnpremisesServer=http://op\r\n");
  dir.Write("TabroSystem.ini", "\xEF\xBB\xBFProxyType=1\r\n");
  // The literal is split because "A" is a hex digit and would otherwise extend the \xBF escape.
  dir.Write("TabroDeployment.ini", "\xEF\xBB\xBF" "AltServerBaseUrl=http://alt\r\n");
  CTabroOperation op;
  op.SetHost(&host);
  op.LoadOnpremisesIni();
  op.LoadSystemIni();
  EXPECT_EQ(op.m_Server.m_OnpremisesServer, u"http://op");
  EXPECT_EQ(op.m_Server.m_ProxyType, 1);
  EXPECT_EQ(op.m_Server.m_AltServerBaseUrl, u"http://alt");
}

TEST(SystemSettings, LongValueIsCutAtTheLineLimit) {
  testsupport::TempDir dir;
  FakeOperationHost host;
  host.programFolder = CString(dir.path().string());
  dir.Write("TabroSystem.ini", "OperationMode=1\r\nOnpremisesServer=" + kLongValue + "\r\n");
  CTabroOperation op;
  op.SetHost(&host);
  op.LoadSystemIni();
  // The tail "Timeout=7" is not part of the value: the server keeps only the 982 x's.
  EXPECT_EQ(op.m_Server.m_OnpremisesServer, CString(std::string(982, 'x')));
}

struct SaveCase {
  const char* name;
  int mode;
  // proxy is int16_t, the width the save writes, so -1 comes out as "-1".
  int16_t proxy;
  const char* expected;
};

class SystemSettingsSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SystemSettingsSave, WritesTheLines) {
  const SaveCase& c = GetParam();
  testsupport::TempDir dir;
  FakeOperationHost host;
  host.programFolder = CString(dir.path().string());
  CTabroOperation op;
  op.SetHost(&host);
  op.m_Server.m_OperationMode = c.mode;
  op.m_Server.m_ProxyType = c.proxy;
  op.m_Server.m_Timeout = 600;
  op.m_Server.m_OnpremisesServer = u"http://op";
  op.SaveSystemIni();
  EXPECT_EQ(testsupport::TempDir::Read(dir / "TabroSystem.ini"), c.expected);
}

// Only mode 1 writes an OnpremisesServer line; modes 0 and 101 leave it out though the field is
// set. Lines end in CRLF.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemSettingsSave,
    ::testing::Values(
        SaveCase{"Mode0LosesTheServer", 0, -1, "OperationMode=0\r\nProxyType=-1\r\nTimeout=600\r\n"},
        SaveCase{"Mode1KeepsTheServer", 1, 4,
                 "OperationMode=1\r\nProxyType=4\r\nTimeout=600\r\nOnpremisesServer=http://op\r\n"},
        SaveCase{"Mode101", 101, 1, "OperationMode=101\r\nProxyType=1\r\nTimeout=600\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ServerCase {
  const char* name;
  std::u16string server;
  bool written;
};

class SystemSettingsServer : public ::testing::TestWithParam<ServerCase> {};

// Regressions: a server that could not be read back whole was written anyway (on
// the next start it came back cut, its tail read as a line of its own); later such
// a server kept the whole file from being written, so a changed mode, proxy and
// time-out were lost without a word.
TEST_P(SystemSettingsServer, IsWrittenOnlyWhenItReadsBackWhole) {
  const ServerCase& c = GetParam();
  testsupport::TempDir dir;
  RecordingUiHooks ui;
  FakeOperationHost host;
  host.programFolder = CString(dir.path().string());
  // The file starts with other values, so the read-back can show that mode, proxy and time-out
  // were replaced even when the server line is refused.
  dir.Write("TabroSystem.ini", "OperationMode=0\r\nProxyType=-1\r\nTimeout=600\r\n");
  CTabroOperation op;
  op.SetHost(&host);
  op.m_Server.m_OperationMode = 1;
  op.m_Server.m_ProxyType = 1;
  op.m_Server.m_Timeout = 5;
  op.m_Server.m_OnpremisesServer = CString(c.server);
  op.SaveSystemIni();
  CTabroOperation back;
  back.SetHost(&host);
  back.LoadSystemIni();
  // In every case the other three values come back as set; a refused server never keeps them from
  // being written.
  EXPECT_EQ(back.m_Server.m_OperationMode, 1);
  EXPECT_EQ(back.m_Server.m_ProxyType, 1);
  EXPECT_EQ(back.m_Server.m_Timeout, 5);
  // A refused server reads back empty, because no line for it was written.
  EXPECT_EQ(back.m_Server.m_OnpremisesServer, c.written ? CString(c.server) : CString());
  if (c.written) {
    EXPECT_TRUE(ui.Boxes().empty());
  } else {
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_NE(ui.Boxes()[0].text.Find(u"サーバーURLを保存できませんでした"), -1);
    EXPECT_EQ(ui.Boxes()[0].caption, CString(u"タブロコネクト"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemSettingsServer,
    ::testing::Values(ServerCase{"Longest", u"http://" + std::u16string(974, u'h'), true},
                      ServerCase{"OneCharacterTooLong", u"http://" + std::u16string(975, u'h'), false},
                      ServerCase{"LineBreak", u"http://a\r\nTimeout=1", false},
                      ServerCase{"Tab", u"http://a\tb", false},
                      ServerCase{"TrailingBlank", u"http://a ", false},
                      ServerCase{"NotInShiftJis", u"http://\U0001F600", false},
                      ServerCase{"ShiftJisWithinTheLine", u"http://サーバ", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SystemSettings, SaveIntoMissingFolderMakesNoFolderAndSaysSo) {
  testsupport::TempDir dir;
  RecordingUiHooks ui;
  FakeOperationHost host;
  // The program folder does not exist. The save must not create it, and it reports the full file
  // path through ui.Messages().
  host.programFolder = CString((dir.path() / "missing").string());
  CTabroOperation op;
  op.SetHost(&host);
  op.SaveSystemIni();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
  EXPECT_EQ(ui.Messages(), std::vector<CString>{CString::FromUtf8(
                               "設定ファイル「" + (dir.path() / "missing" / "TabroSystem.ini").string() +
                               "」を保存できませんでした。")});
}

// Regression: a system settings file that could not be written (a full disk)
// was lost without a word, while the user and watch settings said so. The old
// file stays, and the same box as theirs names it.
TEST(SystemSettings, AFailedSaveKeepsTheOldFileAndSaysSo) {
  struct Row {
    const char* name;
    FileOp op;
    int error;
  };
  // Each row fails a different step of the save: creating the new file, writing it, or renaming it
  // into place.
  const Row rows[] = {
      {"no room for the new file", FileOp::kCreate, ENOSPC},
      {"disk full while writing", FileOp::kWrite, ENOSPC},
      {"rename refused", FileOp::kRename, EIO},
  };
  for (const Row& r : rows) {
    testsupport::TempDir dir;
    RecordingUiHooks ui;
    FakeOperationHost host;
    host.programFolder = CString(dir.path().string());
    const std::string old = "OperationMode=0\r\nProxyType=-1\r\nTimeout=600\r\n";
    dir.Write("TabroSystem.ini", old);
    CTabroOperation op;
    op.SetHost(&host);
    op.m_Server.m_OperationMode = 1;
    op.m_Server.m_Timeout = 30;
    op.m_Server.m_OnpremisesServer = u"http://a b ";  // refused too: the failure is the one box
    // The hook returns the row's error only for its own step and 0 for every other file operation.
    SetFileFaultHook([&r](FileOp op, const std::filesystem::path&) { return op == r.op ? r.error : 0; });
    op.SaveSystemIni();
    // The hook is global, so it is cleared straight after the save; otherwise it would reach later
    // rows and tests.
    SetFileFaultHook(nullptr);
    // The old contents survive a failure at any of the three steps, and the changed mode and
    // time-out are not written.
    EXPECT_EQ(testsupport::TempDir::Read(dir / "TabroSystem.ini"), old) << r.name;
    ASSERT_EQ(ui.Boxes().size(), 1u) << r.name;
    EXPECT_EQ(ui.Boxes()[0].text, CString::FromUtf8("設定ファイル「" + (dir.path() / "TabroSystem.ini").string() +
                                                    "」を保存できませんでした。"))
        << r.name;
    EXPECT_EQ(ui.Boxes()[0].caption, CString(u"タブロコネクト")) << r.name;
    // The same error icon and caption that the other settings boxes use.
    EXPECT_EQ(ui.Boxes()[0].type & MB_ICONMASK, static_cast<unsigned>(MB_ICONERROR)) << r.name;
  }
}

TEST(SystemSettings, SavedFileReadsBack) {
  testsupport::TempDir dir;
  FakeOperationHost host;
  host.programFolder = CString(dir.path().string());
  CTabroOperation a;
  a.SetHost(&host);
  a.m_Server.m_OperationMode = 1;
  a.m_Server.m_ProxyType = -1;
  a.m_Server.m_Timeout = 45;
  a.m_Server.m_OnpremisesServer = u"http://srv:81";
  a.SaveSystemIni();
  CTabroOperation b;
  b.SetHost(&host);
  b.LoadSystemIni();
  EXPECT_EQ(b.m_Server.m_OperationMode, 1);
  EXPECT_EQ(b.m_Server.m_ProxyType, -1);
  EXPECT_EQ(b.m_Server.m_Timeout, 45);
  EXPECT_EQ(b.m_Server.m_OnpremisesServer, u"http://srv:81");
}

// Without an on-premises file, the base URL, user and password come from the deployment file. With
// one, the on-premises file's server, ID and PW replace them. The alternative URL, access key and
// client number come from the deployment file either way, and the client number goes to the host
// rather than to op.
TEST(DeploymentSettings, SupplyTheAccountUnlessTheOnpremisesFileDoes) {
  const std::string deployment =
      "ServerBaseUrl=http://cloud\r\nAltServerBaseUrl=http://alt\r\nUserId=cu\r\nPassword=cp\r\n"
      "AccessKey=AK\r\nClientIdentificationNumber=C-1\r\n";
  struct Row {
    bool onpremisesFile;
    const char16_t* base;
    const char16_t* user;
    const char16_t* password;
  };
  for (const Row row : {Row{false, u"http://cloud", u"cu", u"cp"}, Row{true, u"http://op", u"ou", u"op"}}) {
    testsupport::TempDir dir;
    FakeOperationHost host;
  host.programFolder = CString(dir.path().string());
    dir.Write("TabroDeployment.ini", deployment);
    if (row.onpremisesFile) dir.Write("TabroSystemOnpremises.ini", "OnpremisesServer=http://op\r\nID=ou\r\nPW=op\r\n");
    CTabroOperation op;
    op.SetHost(&host);
    op.LoadOnpremisesIni();
    op.LoadSystemIni();
    EXPECT_EQ(op.m_Server.m_ServerBaseUrl, row.base);
    EXPECT_EQ(op.m_Server.m_UserId, row.user);
    EXPECT_EQ(op.m_Server.m_Password, row.password);
    EXPECT_EQ(op.m_Server.m_AltServerBaseUrl, u"http://alt");
    EXPECT_EQ(op.m_Server.m_AccessKey, u"AK");
    EXPECT_EQ(host.clientIdentificationNumber, u"C-1");
  }
}

struct MissingAddressCase {
  const char* name;
  std::optional<std::string> deployment;  // nullopt: no file
  std::optional<std::string> onpremises;
  std::optional<std::string> system;
  const char16_t* text;  // the box; "{dir}" stands for the program folder
};

class MissingAddress : public ::testing::TestWithParam<MissingAddressCase> {};

// The first request of a program folder without a usable address: the box
// names the file and the key that set it, never a bare step number; an address
// where nothing answers is named with what to check.
TEST_P(MissingAddress, TheFirstRequestSaysWhichFileSetsTheAddress) {
  const MissingAddressCase& c = GetParam();
  testsupport::TempDir dir;
  RecordingUiHooks ui;
  FakeOperationHost host;
  host.programFolder = CString(dir.path().string());
  if (c.deployment) dir.Write("TabroDeployment.ini", *c.deployment);
  if (c.onpremises) dir.Write("TabroSystemOnpremises.ini", *c.onpremises);
  if (c.system) dir.Write("TabroSystem.ini", *c.system);
  CTabroOperation op;
  op.SetHost(&host);
  op.LoadOnpremisesIni();
  op.LoadSystemIni();
  // Messages are turned on, so the failed first token request shows its box; the token comes back
  // empty.
  op.m_ShowMessages = 1;
  EXPECT_EQ(op.GetAccessToken(), u"");
  CString expected(c.text);
  // The folder is known only at run time, so "{dir}" in the expected text is replaced before the
  // comparison.
  expected.Replace(u"{dir}", CString(dir.path().string()));
  EXPECT_EQ(ui.Messages(), std::vector<CString>{expected});
}

// Shown when the deployment file is missing; even a system file present beside it gives this text.
constexpr const char16_t* kNoDeploymentFile =
    u"サービスに接続できません。(1-1)\n\nサービスのアドレスが設定されていません（設定ファイル「{dir}/TabroDeployment.ini」"
    u"がありません）。アドレスはこのファイルのServerBaseUrlで設定します。";
// Shown when the deployment file exists but gives no ServerBaseUrl value, whether the key is
// absent or its value is empty.
constexpr const char16_t* kNoServerBaseUrl =
    u"サービスに接続できません。(1-1)\n\nサービスのアドレスが設定されていません。設定ファイル「{dir}/TabroDeployment.ini」に"
    u"「ServerBaseUrl=http://ホスト名:ポート番号」の行を、「=」の前後に空白を入れずに書いてください。";

// "(1-1)" marks an address that is missing or unusable, and the text names the file and key that
// set it. "(1-5)" marks an address where nothing answers, and the text names that address with
// what to check. Blanks around "=" get a text that quotes the whole line. A scheme without a host,
// a scheme other than http, a leading blank in the value and a value without a scheme are each
// named as unusable.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingAddress,
    ::testing::Values(
        MissingAddressCase{"NoFilesAtAll", std::nullopt, std::nullopt, std::nullopt, kNoDeploymentFile},
        MissingAddressCase{"SystemFileWithoutDeployment", std::nullopt, std::nullopt,
                           "OperationMode=0\r\nProxyType=1\r\nTimeout=5\r\n", kNoDeploymentFile},
        MissingAddressCase{"DeploymentWithAnAddressThatRefuses", "ServerBaseUrl=http://127.0.0.1:1\r\n",
                           std::nullopt, "ProxyType=1\r\nTimeout=5\r\n",
                           u"サービスに接続できません。(1-5)\n\nhttp://127.0.0.1:1 のサービスから応答がありませんでした"
                           u"（接続を拒否されました）。サービスが止まっている可能性があります。"
                           u"しばらくしてからもう一度お試しください。続くときは、"
                           u"アドレス（設定ファイル「{dir}/TabroDeployment.ini」のServerBaseUrl）、"
                           u"ネットワークへの接続、プロキシの設定を確認してください。"},
        MissingAddressCase{"OnpremisesFileGivesTheAddress", std::nullopt,
                           "OnpremisesServer=http://127.0.0.1:1\r\n", "ProxyType=1\r\nTimeout=5\r\n",
                           u"サービスに接続できません。(1-5)\n\nhttp://127.0.0.1:1 のサービスから応答がありませんでした"
                           u"（接続を拒否されました）。サービスが止まっている可能性があります。"
                           u"しばらくしてからもう一度お試しください。続くときは、"
                           u"アドレス（設定ファイル「{dir}/TabroSystemOnpremises.ini」のOnpremisesServer）、"
                           u"ネットワークへの接続、プロキシの設定を確認してください。"},
        // Mode 1 takes its server from the system settings, not from the deployment.
        MissingAddressCase{"Mode1WithoutAServer", std::nullopt, std::nullopt, "OperationMode=1\r\n",
                           u"サービスに接続できません。(1-1)\n\nサービスのアドレスが設定されていません。"
                           u"設定ファイル「{dir}/TabroSystem.ini」に「OnpremisesServer=http://ホスト名:ポート番号」の行を、"
                           u"「=」の前後に空白を入れずに書いてください。"},
        // Regression: a deployment file without a usable address gave a bare "(1-1)".
        MissingAddressCase{"DeploymentWithoutTheKey", "UserId=u\r\nPassword=p\r\n", std::nullopt,
                           "ProxyType=1\r\n", kNoServerBaseUrl},
        MissingAddressCase{"DeploymentWithAnEmptyValue", "ServerBaseUrl=\r\n", std::nullopt, "ProxyType=1\r\n",
                           kNoServerBaseUrl},
        // Regression: the user did set the address, and was told it was not set.
        MissingAddressCase{"BlanksAroundTheEqualsSign", "ServerBaseUrl = http://127.0.0.1:1\r\n", std::nullopt,
                           "ProxyType=1\r\n",
                           u"サービスに接続できません。(1-1)\n\n設定ファイル「{dir}/TabroDeployment.ini」の行"
                           u"「ServerBaseUrl = http://127.0.0.1:1」は、「=」の前後に空白があるため、サービスのアドレスとして読めません。"
                           u"「ServerBaseUrl=http://ホスト名:ポート番号」の形で、空白を入れずに書いてください。"},
        MissingAddressCase{"BlanksBeforeTheKeyOfTheOnpremisesFile", std::nullopt,
                           "  OnpremisesServer =http://127.0.0.1:1\r\n", "ProxyType=1\r\n",
                           u"サービスに接続できません。(1-1)\n\n設定ファイル「{dir}/TabroSystemOnpremises.ini」の行"
                           u"「  OnpremisesServer =http://127.0.0.1:1」は、「=」の前後に空白があるため、サービスのアドレスとして読めません。"
                           u"「OnpremisesServer=http://ホスト名:ポート番号」の形で、空白を入れずに書いてください。"},
        // Regression: "http://" named the unreachable host "http://csvTabro", and
        // another scheme was tried as https.
        MissingAddressCase{"SchemeWithoutAHost", "ServerBaseUrl=http://\r\n", std::nullopt, "ProxyType=1\r\n",
                           u"サービスに接続できません。(1-1)\n\n設定ファイル「{dir}/TabroDeployment.ini」のServerBaseUrlの値"
                           u"「http://」は、サービスのアドレスとして使えません。"
                           u"「ServerBaseUrl=http://ホスト名:ポート番号」の形で、「=」の前後に空白を入れずに書いてください。"},
        MissingAddressCase{"FtpScheme", "ServerBaseUrl=ftp://127.0.0.1:1\r\n", std::nullopt, "ProxyType=1\r\n",
                           u"サービスに接続できません。(1-1)\n\n設定ファイル「{dir}/TabroDeployment.ini」のServerBaseUrlの値"
                           u"「ftp://127.0.0.1:1」は、サービスのアドレスとして使えません。"
                           u"「ServerBaseUrl=http://ホスト名:ポート番号」の形で、「=」の前後に空白を入れずに書いてください。"},
        MissingAddressCase{"BlankAfterTheEqualsSign", "ServerBaseUrl= http://127.0.0.1:1\r\n", std::nullopt,
                           "ProxyType=1\r\n",
                           u"サービスに接続できません。(1-1)\n\n設定ファイル「{dir}/TabroDeployment.ini」のServerBaseUrlの値"
                           u"「 http://127.0.0.1:1」は、サービスのアドレスとして使えません。"
                           u"「ServerBaseUrl=http://ホスト名:ポート番号」の形で、「=」の前後に空白を入れずに書いてください。"},
        MissingAddressCase{"NoScheme", "ServerBaseUrl=127.0.0.1:8080\r\n", std::nullopt, "ProxyType=1\r\n",
                           u"サービスに接続できません。(1-1)\n\n設定ファイル「{dir}/TabroDeployment.ini」のServerBaseUrlの値"
                           u"「127.0.0.1:8080」は、サービスのアドレスとして使えません。"
                           u"「ServerBaseUrl=http://ホスト名:ポート番号」の形で、「=」の前後に空白を入れずに書いてください。"},
        MissingAddressCase{"HostNameWithoutScheme", "ServerBaseUrl=localhost:8080\r\n", std::nullopt,
                           "ProxyType=1\r\n",
                           u"サービスに接続できません。(1-1)\n\n設定ファイル「{dir}/TabroDeployment.ini」のServerBaseUrlの値"
                           u"「localhost:8080」は、サービスのアドレスとして使えません。"
                           u"「ServerBaseUrl=http://ホスト名:ポート番号」の形で、「=」の前後に空白を入れずに書いてください。"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
