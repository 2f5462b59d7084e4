// An address where no service answers: nothing listens there, or the host
// drops every packet. One box names the address and what to check, within the
// connect limit, with the busy pointer shown while the program waits.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "tests/webclient/unanswered_port.h"
#include "tests/webclient/webclient_fixture.h"

namespace {

// Records the wait cursor as the wait begins.
class WaitWatchingHooks : public RecordingUiHooks {
 public:
  void WaitFor(const std::function<void()>& work) override {
    cursorDuringWaits.push_back(WaitCursorDepth());
    work();
  }
  std::vector<int> cursorDuringWaits;
};

struct UnreachedCase {
  const char* name;
  bool dropsPackets;  // else nothing listens at the port
  bool run;           // a run of the job, else the sheet's usage query
};

class UnreachedService : public WebClientTest, public ::testing::WithParamInterface<UnreachedCase> {};

// Regression: a closed port gave six boxes from the usage query and one run,
// two of them "認証エラー", and a host that drops packets held the program
// for minutes (the kernel's connect retries) under an arrow pointer.
TEST_P(UnreachedService, OneBoxWithinTheConnectLimit) {
  const UnreachedCase& c = GetParam();
  std::unique_ptr<UnansweredPort> dropping;
  int port = 0;
  if (c.dropsPackets) {
    dropping = std::make_unique<UnansweredPort>();
    port = dropping->Port();
  } else {
    standin::Server gone;
    port = gone.Port();
  }
  ASSERT_NE(port, 0);
  const std::string address = "http://127.0.0.1:" + std::to_string(port);
  op.m_Server.m_ServerBaseUrl = CString(address);
  op.m_Server.m_Timeout = 600;  // as without "TabroSystem.ini"
  op.m_LimitSecond = std::chrono::milliseconds(100);  // the connect limit of 10 s lasts 1 s
  SetData({{u"a"}, {u"1"}});
  op.m_Request.m_DefaultName = u"report";
  WaitWatchingHooks hooks;
  const auto start = std::chrono::steady_clock::now();
  if (c.run) {
    EXPECT_EQ(op.SendDocumentJob(), DOCJOB_NO_DOCUMENT);
  } else {
    op.QueryPrintCount();
    EXPECT_EQ(host.printCountKnown, 0);
  }
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(hooks.Messages(), std::vector<CString>{c.dropsPackets ? Unreachable(REQKIND_TOKEN, address) : Refused(REQKIND_TOKEN, address)});
  // One request, waited for under the busy pointer.
  ASSERT_EQ(hooks.cursorDuringWaits.size(), 1u);
  EXPECT_GE(hooks.cursorDuringWaits[0], 1);
  EXPECT_EQ(hooks.WaitCursorDepth(), 0);
  // Far above the connect limit here, far below the kernel's retries.
  EXPECT_LT(waited, std::chrono::seconds(30));
  EXPECT_TRUE(server.Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreachedService,
    ::testing::Values(UnreachedCase{"ClosedPortQuery", false, false}, UnreachedCase{"ClosedPortRun", false, true},
                      UnreachedCase{"DroppingHostQuery", true, false}, UnreachedCase{"DroppingHostRun", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
