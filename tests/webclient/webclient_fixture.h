#pragma once
// Common ground of the web-client tests: a fresh program folder, recorded message
// boxes, a stand-in service on 127.0.0.1 and a client pointed at it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui_hooks.h"
#include "support/temp_dir.h"
#include "tests/webclient/fake_operation_host.h"
#include "tools/standin/standin_server.h"
#include "webclient/tabro_operation.h"

class WebClientTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(server.IsListening());
    host.programFolder = CString(dir.path().string());
    host.testModeOutTemp = CString((dir.path() / "TestModeOutTemp").string());
    host.saveDirectory = CString((dir.path() / "out").string());
    std::filesystem::create_directories(dir.path() / "TestModeOutTemp");
    std::filesystem::create_directories(dir.path() / "out");
    host.clientIdentificationNumber = u"CID-7";
    op.SetHost(&host);

    op.m_Server.m_ServerBaseUrl = CString(server.BaseUrl());
    op.m_Server.m_AltServerBaseUrl = u"http://127.0.0.1:1";  // never used unless asked
    op.m_Server.m_UserId = u"user";
    op.m_Server.m_Password = u"pass";
    op.m_Server.m_AccessKey = u"KEY";
    op.m_Server.m_ProxyType = 1;  // direct: a proxy in the environment must not interfere
    op.m_Server.m_Timeout = 0;
    op.m_ShowMessages = 1;
    op.m_Initialized = 1;
  }

  // Fills the data grid and the edit counts.
  void SetData(std::initializer_list<std::initializer_list<const char16_t*>> rows) {
    int r = 0, cols = 0;
    for (const auto& row : rows) {
      int c = 0;
      for (const char16_t* cell : row) grids().m_DataGrid[r][c++] = cell;
      cols = std::max(cols, c);
      ++r;
    }
    grids().m_EditRows = r;
    grids().m_EditCols = cols;
  }

  std::vector<CString> Messages() const { return ui.Messages(); }
  // The box of a request of kind that reached no service at address (scheme,
  // host and port), whose address the deployment file sets: nothing listens
  // there (refused), or nothing was reached at all.
  CString Refused(int kind, const std::string& address) const {
    return CString::Build(u"サービスに接続できません。(%d-5)\n\n", kind) + CString(address) +
           u" のサービスから応答がありませんでした（接続を拒否されました）。サービスが止まっている可能性があります。"
           u"しばらくしてからもう一度お試しください。続くときは、アドレス（設定ファイル「" +
           CString((dir.path() / "TabroDeployment.ini").string()) +
           u"」のServerBaseUrl）、ネットワークへの接続、プロキシの設定を確認してください。";
  }
  CString Unreachable(int kind, const std::string& address) const {
    return CString::Build(u"サービスに接続できません。(%d-5)\n\n", kind) + CString(address) +
           u" に接続できませんでした。アドレス（設定ファイル「" + CString((dir.path() / "TabroDeployment.ini").string()) +
           u"」のServerBaseUrl）、ネットワークへの接続、プロキシの設定を確認してください。";
  }
  // The box of a request of kind whose body went out whole and whose answer
  // did not come within the silence limit of seconds, or not at all.
  static CString NoAnswer(int kind, int seconds) {
    return CString::Build(u"サービスから時間内に応答がありませんでした。(%d-5)\n\n%s%d秒待っても応答がありませんでした。%s",
                          kind, SentWords(kind), seconds, AfterNoAnswer(kind));
  }
  static CString ClosedWithoutAnswer(int kind) {
    return CString::Build(u"サービスから応答がありませんでした。(%d-5)\n\n%s応答がないまま接続が切れました。%s", kind,
                          SentWords(kind), AfterNoAnswer(kind));
  }
  static const char16_t* SentWords(int kind) {
    return kind == REQKIND_DOCUMENT ? u"データはすべて送りましたが、" : u"要求は送りましたが、";
  }
  static const char16_t* AfterNoAnswer(int kind) {
    return kind == REQKIND_DOCUMENT
               ? u"サービスでドキュメントが作成されている場合があります。必要なときは、しばらくしてからもう一度送ってください。"
               : u"しばらくしてからもう一度お試しください。";
  }
  // The box of a request of kind ended for moving under the floor rate for seconds.
  static CString TooSlow(int kind, int seconds) {
    return CString::Build(u"サービスとの通信が遅すぎるため、中断しました。(%d-5)\n\n"
                          u"%d秒の間、転送が毎秒1024バイトに届きませんでした。ネットワークの状態を確認してください。",
                          kind, seconds);
  }
  // The grids the client uploads from.
  CGridSet& grids() { return *host.grids; }

  testsupport::TempDir dir;
  RecordingUiHooks ui;
  standin::Server server;
  FakeOperationHost host;
  CTabroOperation op;
};

// A JSON answer.
inline standin::Reply JsonReply(int status, std::string body) {
  standin::Reply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}
