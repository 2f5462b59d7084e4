// Sends one CSV or TSV file to a document service the way 実行 does: loaded as
// the program loads it, then the job's road from the send to the saved document
// (token, form body, upload, answer, save), timed on its own. With --vs-curl
// BODY, each run takes turns with curl uploading the body file BODY (the same
// body, as the service kept it) to the same service, and the pairs and their
// medians are printed.
// Usage: send_csv FILE BASE_URL OUT_FOLDER [RUNS] [--vs-curl BODY]

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/tabro_client_app.h"
#include "app/tabro_client_dlg.h"
#include "platform/cstring.h"

extern char** environ;

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Seconds curl takes as a whole process to upload the body and save the answer.
double CurlUpload(const std::string& url, const std::string& body, const std::string& out) {
  const std::string data = "@" + body;
  std::vector<const char*> args = {"curl", "-s", "-f", "-o", out.c_str(), "-H",
                                   "Content-Type: application/x-www-form-urlencoded", "-H", "Expect:",
                                   "--data-binary", data.c_str(), url.c_str(), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, "curl", nullptr, nullptr, const_cast<char**>(args.data()), environ) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: send_csv FILE BASE_URL OUT_FOLDER [RUNS] [--vs-curl BODY]\n");
    return 2;
  }
  int runs = 1;
  std::string curlBody;
  for (int i = 4; i < argc; ++i) {
    if (std::strcmp(argv[i], "--vs-curl") == 0 && i + 1 < argc) {
      curlBody = argv[++i];
    } else {
      runs = std::max(1, std::atoi(argv[i]));
    }
  }
  const std::string baseUrl = argv[2];
  theApp.m_InputKind = INPUT_DROPPED;
  CTabroClientDlg dlg;
  if (dlg.LoadCsv(CString::FromUtf8(argv[1]), nullptr, LOAD_FILE) != CTabroClientDlg::CsvLoad::kInPlace) {
    std::fprintf(stderr, "cannot load %s\n", argv[1]);
    return 1;
  }
  rusage loaded{};
  getrusage(RUSAGE_SELF, &loaded);
  theApp.m_EditRows = theApp.m_DataRows;
  theApp.m_EditCols = theApp.m_DataCols;
  CTabroOperation& op = theApp.m_Operation;
  op.m_Server.m_ServerBaseUrl = CString::FromUtf8(baseUrl.c_str());
  op.m_Server.m_UserId = u"standin";
  op.m_Server.m_Password = u"standin";
  op.m_Server.m_AccessKey = u"standin-key";
  op.m_Server.m_ProxyType = 1;
  op.m_Server.m_Timeout = 60;
  theApp.m_SameFileNameOverWrite = 0;  // each run writes over the last document
  const CString out = CString::FromUtf8(argv[3]);
  const std::string curlOut = std::string(argv[3]) + "/curl.pdf";
  const std::string documentUrl = baseUrl + "/csvTabro/webapi/document/v1_0/csvTabroDoc/";

  std::vector<double> program, curl;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const unsigned result = dlg.SendJob(SEND_DOCUMENT, SEND_DATA_GRID, out, SEND_KEEP_CLOSED, TIMESTAMP_NONE);
    program.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (result != 0) {
      std::fprintf(stderr, "the job failed: %u\n", result);
      return 1;
    }
    if (!curlBody.empty()) curl.push_back(CurlUpload(documentUrl, curlBody, curlOut));
    std::printf("run %d: program %.3f s", i + 1, program.back());
    if (!curl.empty()) std::printf(", curl %.3f s, ratio %.2f", curl.back(), program.back() / curl.back());
    std::printf("\n");
  }
  std::vector<double> ratios;
  for (size_t i = 0; i < curl.size(); ++i) ratios.push_back(program[i] / curl[i]);
  std::printf("median: program %.3f s", Median(program));
  if (!curl.empty()) std::printf(", curl %.3f s, ratio %.2f (median of the pairs)", Median(curl), Median(ratios));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("\npeak memory %ld kB, %ld kB once loaded\n", usage.ru_maxrss, loaded.ru_maxrss);
  std::fflush(stdout);
  _exit(0);
}
