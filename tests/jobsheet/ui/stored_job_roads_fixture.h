#pragma once
// A stored job replayed on the roads that replay it (the chooser, a watched
// folder, a locked job named with LPEX, Ctrl at a command-line start): what
// the service received, the boxes shown, the watch log, and the store after.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "stored_job_fixture.h"

constexpr char kFilter[] = "@Filter\nFilterCnt=1\nItemCnt=1\nfilter=0,1,1,1,1\nfilterKey=0,0,\"4\"\n\n";
constexpr char kSort[] = "@Sort\nsortCnt=1\nsortdata=0,1,1,1\n\n";

// The sales list in one of the shapes a monthly export takes.
struct Shape {
  const char* name;
  const char* sales;        // the list with its times
  const char* salesNoTimes; // the list a join adds the times to
};

struct RoadJob {
  const char* name;
  const char16_t* command;
  const char* toolOrder;   // empty: a job of commands alone
  const char* sections;    // its tools' settings after the header
  bool join;               // its chain joins the times to the list
};

// kWatchAfterQuestion: a watched file that went through the new-job question
// and comes to the job choice again.
enum class Road { kChooser, kFileName, kWatch, kWatchAfterQuestion, kLocked, kCtrlAtStart };

// What the service received from one run; sent is false when nothing went.
struct Sent {
  bool sent = false;
  std::vector<CString> command;
  std::string data;
  bool operator==(const Sent&) const = default;
};

class StoredJobRoads : public StoredJobRun {
 protected:

  // The job stored as 売上/集計 with its tools' settings; locked for the LPEX road.
  void Store(const RoadJob& job, bool locked) {
    list = "\"売上\",\"" + CString(job.command).ToUtf8() + "\",\"PDF\",\"集計\",0," + (locked ? "1" : "0") +
           ",0,\"" + job.toolOrder + "\"" + (madeOn.empty() ? "" : ",\"" + madeOn + "\"") +
           (chainMadeOn.empty() ? "" : ",\"" + chainMadeOn + "\"") + "\n";
    dir.Write("ReuseCommandFile.txt", list);
    tools.clear();
    fs::remove(dir.path() / "DataEditTool" / "売上_集計.txt");
    if (*job.toolOrder != '\0') {
      tools = "@Header\nVersion=1.0\n";
      if (job.join) {
        tools = JoinOfTimes();
        if (!timesFile.empty()) dir.Write("時刻.csv", timesFile);
      } else if (job.sections == nullptr) {
        tools += "EditInf=0,3,0\nEditInf=1,4,0\n\n" + std::string(kFilter) + kSort;
      } else {
        // One line per tool of the order ("01-00/02-00/...").
        for (size_t at = 0, slot = 0; at + 1 < std::strlen(job.toolOrder); at += 6, ++slot) {
          if (std::strncmp(job.toolOrder + at, "00", 2) == 0) break;
          tools += "EditInf=" + std::to_string(slot) + "," + std::string(job.toolOrder + at + 1, 1) + ",0\n";
        }
        tools += std::string("\n") + job.sections;
      }
      fs::create_directories(dir.path() / "DataEditTool");
      dir.Write("DataEditTool/売上_集計.txt", tools);
    }
    theApp.ClearReuseCommands();
    theApp.LoadReuseCommands();
  }

  // One run of the job on the road, on the shape's file: what was sent. A
  // save dialog is answered with its default; any box with its first button.
  Sent Replay(const RoadJob& job, Road road, const Shape& shape) {
    return Replay(job, road, job.join ? shape.salesNoTimes : shape.sales);
  }
  Sent Replay(const RoadJob& job, Road road, const std::string& data) {
    Store(job, road == Road::kLocked);
    return ReplayStored(job, road, data);
  }
  // As Replay, on the job as it stands in the store.
  Sent ReplayStored(const RoadJob& job, Road road, const std::string& data) {
    fs::remove(dir.path() / "Log.txt");
    lastHeadings = FirstLine(data);
    std::string file = "売上.csv";
    if (road == Road::kFileName) file = "売上(#" + CString(job.command).ToUtf8() + ").csv";
    const CString path = FromFsPath(dir.Write(file, data));
    // A watched file joins the copy in the watch folder's Sub; the job's own
    // additional CSV is away, so a join from it sends nothing.
    const bool watched = road == Road::kWatch || road == Road::kWatchAfterQuestion;
    const fs::path times = dir.path() / "時刻.csv", away = dir.path() / "時刻.away";
    if (watched && job.join) {
      fs::create_directories(dir.path() / "Sub");
      fs::copy_file(times, dir.path() / "Sub" / "時刻.csv", fs::copy_options::overwrite_existing);
      fs::rename(times, away);
    }
    const size_t before = server.Requests().size();
    // The table makes more documents than the stand-in's contract allows.
    standin::ResetDocumentCount();
    {
      ScriptedModalDriver run;
      run.KeepProblems();
      dlg.ResetJobSettings(RESET_JOB_AND_GRIDS);
      dlg.ResetInputState();
      dlg.m_InputPath = path;
      dlg.CheckFileName(path);
      theApp.m_LpexRoad = road == Road::kLocked ? 1 : 0;
      theApp.m_RunVariant = RunVariant::kPlain;
      theApp.m_InputKind = road == Road::kWatch                                  ? INPUT_WATCH_FOLDER
                           : road == Road::kWatchAfterQuestion                    ? INPUT_REUSE_NEWFILE
                           : road == Road::kLocked || road == Road::kCtrlAtStart ? INPUT_COMMAND_LINE
                                                                                  : INPUT_DROPPED;
      theApp.m_WatchFolder = FromFsPath(dir.path());
      // A watched file takes its one job without the choice, and is never
      // offered for saving; after its question it shows the sheet.
      if (road != Road::kFileName && !watched) {
        run.Queue(kChoiceDlg, [](CDialog& d) { ui::PressKey(d, kChoiceList, VK_RETURN); });
      }
      if (beforeSheet) beforeSheet(run);
      if (road == Road::kChooser || road == Road::kFileName || road == Road::kWatchAfterQuestion) {
        const int button = closeSheet ? static_cast<int>(IDCANCEL) : static_cast<int>(IDC_SHEET_EXECUTE);
        run.Queue(kSheet, [button](CDialog& d) { ui::Click(d, button); });
      }
      if ((road == Road::kChooser || road == Road::kFileName) && !closeSheet) {
        run.Queue(kSaveDlg, [](CDialog& d) { ui::Click(d, IDOK); });
      }
      if (road == Road::kCtrlAtStart) {
        hooks.SetKeyDown(UiKey::Control, true);
        dlg.SendWithHeldKey(true);
        hooks.SetKeyDown(UiKey::Control, false);
      } else {
        dlg.ProcessCsv(path, RUN_NEW_INPUT);
      }
      transcript = run.Transcript();
      messages = run.Messages();
      saveDialogs = 0;
      for (const ScriptedModalDriver::Opening& o : run.Openings()) saveDialogs += o.templateId == kSaveDlg ? 1 : 0;
    }
    watchLog = fs::exists(dir.path() / "Log.txt") ? testsupport::TempDir::Read(dir.path() / "Log.txt") : "";
    inputKept = fs::exists(dir.path() / file);
    theApp.ResetToolSettings(TOOL_RESET_ALL);
    fs::remove(dir.path() / file);
    if (fs::exists(away)) fs::rename(away, times);
    Sent out;
    const std::vector<standin::Request> requests = server.Requests();
    for (size_t i = before; i < requests.size(); ++i) {
      if (requests[i].Path() != kDocumentPath) continue;
      out.sent = true;
      const std::string name = requests[i].Field("csvname");
      const size_t open = name.find("(#");
      const size_t close = name.rfind(").");
      if (open != std::string::npos && close != std::string::npos && close > open) {
        out.command = SortedTokens(CString::FromUtf8(name.substr(open + 2, close - open - 2)));
      }
      out.data = requests[i].Field("csvdata");
    }
    return out;
  }

  // The store as the road left it, against what was written for it; a job
  // stored without headings that took the file's (or a join without its
  // additional CSV's that took the CSV's) says so in the log.
  void ExpectStoreUnchanged() {
    const bool taken = watchLog.find("このファイルの見出しを記録しました") != std::string::npos ||
                       watchLog.find("このファイルと追加CSV") != std::string::npos;
    const bool addTaken = watchLog.find("追加CSV「") != std::string::npos &&
                          watchLog.find("の見出しを記録しました") != std::string::npos;
    EXPECT_TRUE(!taken || madeOn.empty());
    EXPECT_EQ(testsupport::TempDir::Read(dir.path() / "ReuseCommandFile.txt"),
              taken ? WithHeadingsTaken(list, lastHeadings) : list);
    if (!tools.empty()) {
      const std::string now = testsupport::TempDir::Read(dir.path() / "DataEditTool" / "売上_集計.txt");
      EXPECT_EQ(WithoutAddHeadings(now), WithoutAddHeadings(tools));
      EXPECT_EQ(now != tools, addTaken) << now;
    }
  }

  // A settings file without its "AddHeading=" lines.
  static std::string WithoutAddHeadings(const std::string& text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      end = end == std::string::npos ? text.size() : end + 1;
      if (text.compare(at, 11, "AddHeading=") != 0) out += text.substr(at, end - at);
      at = end;
    }
    return out;
  }

  // Whether a message shown in the last run holds part.
  bool Told(const char16_t* part) const {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const CString& m) { return m.View().find(part) != std::u16string_view::npos; });
  }

  std::string list, tools;
  std::string madeOn;              // the headings stored with the job; empty: none
  std::string chainMadeOn;         // the tools' result's headings stored after them; empty: none
  std::string lastHeadings;        // the first line of the last run's file
  std::vector<ScriptedModalDriver::Entry> transcript;   // of the last Replay
  std::vector<CString> messages;   // the boxes of the last run, in order
  std::string watchLog;            // the watch folder's "Log.txt" after it
  bool inputKept = false;          // the input file was still there after it
  int saveDialogs = 0;             // job-save dialogs the last run opened
  std::string timesFile;           // 時刻.csv for the next Store, when not the usual one
  // Queues what opens between the job's choice and the sheet (a tool's dialog).
  std::function<void(ScriptedModalDriver&)> beforeSheet;
  // The person closes the sheet without 実行 (キャンセル).
  bool closeSheet = false;
};
