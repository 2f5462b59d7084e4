// A job of commands alone against next month's headings: the cases the road
// table does not reach (a heading twice, a job stored without headings).
#include "jobsheet/sheet/heading_fit.h"

#include <gtest/gtest.h>

#include "jobsheet/command/command_parser.h"

namespace {

// Builds heading lists for the table below.
std::vector<CString> Headings(std::initializer_list<const char16_t*> names) {
  std::vector<CString> out;
  for (const char16_t* n : names) out.emplace_back(n);
  return out;
}

// made holds the headings the job was created with, and now holds those of the current file.
struct Case {
  const char* name;
  const char16_t* command;
  std::vector<CString> made;      // empty: stored without headings
  std::vector<CString> now;
  HeadingFit::Result result;
  const char16_t* out;            // kFitted: the command; kDoesNotFit: the why
};

// Select=1,3 picks 金額, which appears twice in the new headings, so it cannot fit. Without stored
// headings, positions and numbered columns stay as stored, but a named column must exist. FieldN=2
// follows 数量 to position 1.
const Case kCases[] = {
    {"a chosen heading found twice", u"TypeTX;Select=1,3", Headings({u"品名", u"数量", u"金額"}),
     Headings({u"品名", u"金額", u"数量", u"金額"}), HeadingFit::Result::kDoesNotFit,
     u"CSVに列「金額」が複数あるため、ジョブの列を決められません。"},
    {"stored without headings: positions as they are", u"TypeTX;Select=1,3", {},
     Headings({u"数量", u"品名", u"金額", u"備考"}), HeadingFit::Result::kAsStored, nullptr},
    {"stored without headings: a name the file lacks", u"TypeTX;Sum=金額;Grp=品名", {},
     Headings({u"品名", u"売上金額"}), HeadingFit::Result::kDoesNotFit, u"CSVにジョブの列「金額」がありません。"},
    {"a column given by number is no heading", u"TypeTX;Sum=3", {}, Headings({u"品名", u"数量", u"金額"}),
     HeadingFit::Result::kAsStored, nullptr},
    {"a field name without a column order follows its column", u"TypeTX;FieldN=2[個数]",
     Headings({u"品名", u"数量", u"金額"}), Headings({u"数量", u"品名", u"金額"}), HeadingFit::Result::kFitted,
     u"TypeTX;FieldN=1[個数]"},
    {"a file without a title row is left as stored", u"TypeTX;Sum=金額", Headings({u"品名", u"金額"}), {},
     HeadingFit::Result::kAsStored, nullptr},
};

// The command is compared only when the job fitted, and the reason only when it does not fit;
// kAsStored checks the result alone.
TEST(HeadingFit, EachColumnByItsHeadingOrWhatDoesNotFit) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    JOBSETTING job;
    ParseCommandText(job, CString(c.command));
    const HeadingFit fit = FitJobToHeadings(job, CString(c.command), c.made, c.now);
    EXPECT_EQ(fit.result, c.result);
    if (c.result == HeadingFit::Result::kFitted) {
      EXPECT_EQ(fit.command, CString(c.out));
    }
    if (c.result == HeadingFit::Result::kDoesNotFit) {
      EXPECT_EQ(fit.why, CString(c.out));
    }
  }
}

}  // namespace
