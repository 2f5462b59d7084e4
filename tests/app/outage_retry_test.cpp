// The wait of a watched file the service did not take: growing waits on a
// fake clock, and the folder's other files behind it meanwhile.
#include <gtest/gtest.h>

#include <vector>

#include "app/outage_retry.h"

namespace {

class OutageRetryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    retry.m_Now = [this] { return now; };
  }
  void Pass(long long seconds) { now += seconds * 1000; }
  long long now = 1'000'000;
  OutageRetry retry;
};

TEST_F(OutageRetryTest, WaitsGrowFromHalfAMinuteToTenMinutes) {
  std::vector<int> waits;
  for (int i = 0; i < 8; ++i) {
    const int wait = retry.NotTaken(u"b.csv");
    waits.push_back(wait);
    Pass(wait - 1);
    EXPECT_FALSE(retry.Due()) << "try " << i;
    Pass(1);
    EXPECT_TRUE(retry.Due()) << "try " << i;
  }
  EXPECT_EQ(waits, (std::vector<int>{30, 60, 120, 240, 480, 600, 600, 600}));
  // The service answered: the next outage starts again from the first wait.
  retry.Clear();
  EXPECT_EQ(retry.NotTaken(u"c.csv"), 30);
}

TEST_F(OutageRetryTest, TheFilesAfterTheWaitingOneWaitBehindIt) {
  // The folder's scan would take b.csv first, then a.csv.
  EXPECT_EQ(retry.Next(u"b.csv"), CString(u"b.csv"));
  retry.NotTaken(u"b.csv");
  // While b.csv waits, nothing is taken, a.csv nor a file that came since.
  EXPECT_EQ(retry.Next(u"a.csv"), CString());
  EXPECT_EQ(retry.Next(u"z.csv"), CString());
  Pass(29);
  EXPECT_EQ(retry.Next(u"z.csv"), CString());
  Pass(1);
  // Its wait is over: it goes before the file the scan found.
  EXPECT_EQ(retry.Next(u"z.csv"), CString(u"b.csv"));
  // Taken this time: the others go in the folder's order, without a wait.
  retry.Clear();
  EXPECT_EQ(retry.Next(u"z.csv"), CString(u"z.csv"));
  EXPECT_FALSE(retry.Holds());
}

}  // namespace
