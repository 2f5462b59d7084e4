// Two programs on one watch folder (two accounts, or two machines on a share,
// each with its own program folder): every input is sent by exactly one of
// them, a killed program's claim is taken back, a folder the program may not
// clean is served nothing, and a file whose document was made is never sent
// again by a restart.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/watched_input.h"
#include "platform/paths.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

long long SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One watched run as the program makes it: the load opens the file through
// the run's guard, the document is saved, the job's end deletes the input.
// False when there was nothing to send (the file had gone, or was held).
bool SendAsTheProgram(WatchedInput& program, const fs::path& folder, const CString& name) {
  WatchedInput::Run& run = program.Running();
  run.Take(FromFsPath(folder), name);
  const int fd = OpenRegularFileNoFollow(run.Path());
  const bool held = fd >= 0 && run.LoadGuard().heldForWriting(fd);
  const FileIdentity read = fd >= 0 ? IdentityOfOpenFile(fd) : FileIdentity{};
  if (fd >= 0) ::close(fd);
  if (fd < 0 || held) {
    run.NoteLoad(fd < 0 ? CsvLoadGuard::Stop::kGone : CsvLoadGuard::Stop::kHeld);
    run.End();
    return false;
  }
  run.NoteRead(read);
  // The send takes its time: the other program scans meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
  run.NoteSend(SendEnd::kSaved);
  run.End();
  return true;
}

std::vector<std::string> ClaimFiles(const fs::path& folder) {
  std::vector<std::string> claims;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find("tabroconnect") != std::string::npos) claims.push_back(name);
  }
  return claims;
}

// Two programs scanning one folder at the same time, each sending what its
// scans give: each of the 16 inputs is sent once, by one of them.
TEST(WatchClaim, TwoProgramsOnOneFolderSendEachFileOnce) {
  testsupport::TempDir folder;
  constexpr int kFiles = 16;
  for (int i = 0; i < kFiles; ++i) folder.Write("in" + std::to_string(i) + ".csv", "a," + std::to_string(i) + "\r\n");
  WatchedInput programs[2];
  std::atomic<long long> offset{0};
  for (WatchedInput& program : programs) {
    program.m_Now = [&offset] { return SteadyMs() + offset.load(); };
    ASSERT_TRUE(program.Scan(FromFsPath(folder.path())).IsEmpty());  // first seen now
  }
  offset = WatchedInput::kStillMs;
  std::mutex lock;
  std::map<std::string, int> sent;
  auto serve = [&](WatchedInput& program) {
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < bound) {
      const CString name = program.Scan(FromFsPath(folder.path()));
      if (!name.IsEmpty() && SendAsTheProgram(program, folder.path(), name)) {
        std::lock_guard<std::mutex> guard(lock);
        ++sent[name.ToUtf8()];
      }
      bool left = false;
      for (const auto& entry : fs::directory_iterator(folder.path())) left = left || entry.path().extension() == ".csv";
      if (!left) return;
    }
  };
  std::thread other(serve, std::ref(programs[1]));
  serve(programs[0]);
  other.join();
  EXPECT_EQ(sent.size(), static_cast<size_t>(kFiles)) << "not every input was sent before the bound";
  for (const auto& [name, times] : sent) EXPECT_EQ(times, 1) << name << " was sent " << times << " times";
  EXPECT_TRUE(ClaimFiles(folder.path()).empty()) << "claims were left";
}

// A program killed at a moment of its run leaves its claim: the other
// program leaves the input alone while the claim could still be a live
// one's, then takes it back. Killed before the send, the input is sent by the
// other; killed after its document was in place, the input is deleted, not
// sent again; a claim whose input went is removed.
TEST(WatchClaim, AKilledProgramsClaimIsTakenBackWithNothingLostOrSentTwice) {
  enum class Kill { kAfterTheClaim, kAfterTheDocument, kAndTheInputWent };
  struct Row {
    const char* name;
    Kill kill;
    bool sentByTheOther;
  };
  const Row rows[] = {
      {"killed between the claim and the send", Kill::kAfterTheClaim, true},
      {"killed after the document, before the deletion", Kill::kAfterTheDocument, false},
      {"killed, and the input deleted by a person", Kill::kAndTheInputWent, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::TempDir folder;
    const fs::path input = folder.Write("report.csv", "a,1\r\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      WatchedInput killed;
      long long now = 1000000;
      killed.m_Now = [&now] { return now; };
      killed.Scan(FromFsPath(folder.path()));
      now += WatchedInput::kStillMs;
      if (killed.Scan(FromFsPath(folder.path())) != u"report.csv") ::_exit(2);
      if (r.kill == Kill::kAfterTheDocument) {
        WatchedInput::Run& run = killed.Running();
        run.Take(FromFsPath(folder.path()), u"report.csv");
        run.NoteRead(RegularFileIdentity(FromFsPath(input)));
        run.NoteSend(SendEnd::kSaved);
        SetFileFaultHook([](FileOp op, const fs::path&) {
          if (op == FileOp::kRemove) ::raise(SIGKILL);
          return 0;
        });
        run.End();
      }
      ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the killed program did not claim the file";
    ASSERT_EQ(ClaimFiles(folder.path()).size(), 1u);
    if (r.kill == Kill::kAndTheInputWent) fs::remove(input);

    WatchedInput other;
    long long now = 5000000;
    other.m_Now = [&now] { return now; };
    EXPECT_TRUE(other.Scan(FromFsPath(folder.path())).IsEmpty());
    now += WatchClaim::kStaleMs - 1;
    EXPECT_TRUE(other.Scan(FromFsPath(folder.path())).IsEmpty()) << "a claim that may be a live one's was taken";
    EXPECT_EQ(fs::exists(input), r.kill != Kill::kAndTheInputWent);
    now += 1;
    const CString taken = other.Scan(FromFsPath(folder.path()));
    EXPECT_EQ(!taken.IsEmpty(), r.sentByTheOther);
    if (!taken.IsEmpty()) {
      EXPECT_TRUE(SendAsTheProgram(other, folder.path(), taken));
    }
    EXPECT_FALSE(fs::exists(input)) << "the input stayed";
    EXPECT_TRUE(ClaimFiles(folder.path()).empty()) << "the killed program's claim stayed";
  }
}

// A claim its holder keeps touching is never taken back, however long the
// run (a person answering a question); a claim that came while the program
// watched is said once to be another program's.
TEST(WatchClaim, ALiveClaimIsHonouredAndTheOtherProgramToldOnce) {
  testsupport::TempDir folder;
  folder.Write("a.csv", "a,1\r\n");
  folder.Write("b.csv", "b,1\r\n");
  long long now = 1000000;
  WatchedInput first, second;
  first.m_Now = second.m_Now = [&now] { return now; };
  EXPECT_TRUE(second.Scan(FromFsPath(folder.path())).IsEmpty());
  EXPECT_TRUE(first.Scan(FromFsPath(folder.path())).IsEmpty());
  now += WatchedInput::kStillMs;
  ASSERT_EQ(first.Scan(FromFsPath(folder.path())), u"b.csv");
  first.Running().Take(FromFsPath(folder.path()), u"b.csv");
  const fs::path claim = folder.path() / ToFsPath(WatchClaim::ClaimNameOf(u"b.csv"));
  ASSERT_TRUE(fs::is_regular_file(claim));
  EXPECT_FALSE(second.TakeOtherProgramNotice());
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(second.Scan(FromFsPath(folder.path())), u"a.csv");
    second.Claim().Release();
    EXPECT_EQ(second.TakeOtherProgramNotice(), i == 0);
    now += WatchClaim::kStaleMs;
    // The holder's touch, as its refresh makes it every few seconds.
    struct timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    ::utimensat(AT_FDCWD, claim.c_str(), times, 0);
    const struct timespec later[2] = {{0, UTIME_OMIT}, {1000000000L + i, 0}};
    ::utimensat(AT_FDCWD, claim.c_str(), later, 0);
  }
  EXPECT_TRUE(first.Claim().StillHeld());
  first.Running().End();
  EXPECT_FALSE(fs::exists(claim)) << "the claim outlived its run";
}

// A folder, or its Sub, in which the program may not delete is served nothing,
// and said once.
TEST(WatchClaim, AFolderThatCannotBeCleanedIsServedNothing) {
  enum class Means { kChmod, kReadOnlyMount };
  struct Row {
    const char* name;
    Means means;
    bool sub;
    WatchedInput::NotCleanable told;
  };
  const Row rows[] = {
      {"another account's folder (mode 555)", Means::kChmod, false, WatchedInput::NotCleanable::kFolder},
      {"a share mounted read-only", Means::kReadOnlyMount, false, WatchedInput::NotCleanable::kFolder},
      {"its Sub read-only", Means::kReadOnlyMount, true, WatchedInput::NotCleanable::kSub},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::TempDir folder;
    folder.Write("report.csv", "a,1\r\n");
    fs::create_directory(folder.path() / "Sub");
    const fs::path locked = r.sub ? folder.path() / "Sub" : folder.path();
    if (r.means == Means::kChmod) {
      ::chmod(locked.c_str(), 0555);
      const fs::path probe = locked / "probe";
      const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
      if (fd >= 0) {
        ::close(fd);
        fs::remove(probe);
        ::chmod(locked.c_str(), 0755);
        std::printf("row '%s' skipped: mode 555 does not stop this account writing (root)\n", r.name);
        continue;
      }
    } else {
      SetFileFaultHook([locked](FileOp op, const fs::path& path) {
        return (op == FileOp::kCreate || op == FileOp::kRemove) && path.parent_path() == locked ? EROFS : 0;
      });
    }
    WatchedInput watched;
    long long now = 1000000;
    watched.m_Now = [&now] { return now; };
    EXPECT_TRUE(watched.Scan(FromFsPath(folder.path())).IsEmpty());
    now += WatchedInput::kLongStillMs;
    EXPECT_TRUE(watched.Scan(FromFsPath(folder.path())).IsEmpty()) << "a file was served";
    EXPECT_EQ(watched.TakeNotCleanableNotice(), r.told);
    EXPECT_EQ(watched.TakeNotCleanableNotice(), WatchedInput::NotCleanable::kNone) << "said twice";
    SetFileFaultHook({});
    ::chmod(locked.c_str(), 0755);
    EXPECT_TRUE(ClaimFiles(folder.path()).empty());
  }
  // A folder it may clean is served.
  testsupport::TempDir folder;
  folder.Write("report.csv", "a,1\r\n");
  WatchedInput watched;
  long long now = 1000000;
  watched.m_Now = [&now] { return now; };
  watched.Scan(FromFsPath(folder.path()));
  now += WatchedInput::kStillMs;
  EXPECT_EQ(watched.Scan(FromFsPath(folder.path())), u"report.csv");
  EXPECT_EQ(watched.TakeNotCleanableNotice(), WatchedInput::NotCleanable::kNone);
}

// A file whose document was made but which could not be deleted is never
// sent again, by this run nor after a restart (the note is the program's
// own); once it changes it is a new input.
TEST(WatchClaim, AFileWhoseDocumentWasMadeIsNeverSentAgainAfterARestart) {
  testsupport::TempDir folder, program;
  const fs::path input = folder.Write("report.csv", "a,1\r\n");
  long long now = 1000000;
  auto start = [&](WatchedInput& watched) {
    watched.m_Now = [&now] { return now; };
    watched.SettleInterruptedRun(FromFsPath(program.path()), FromFsPath(folder.path()));
    watched.Scan(FromFsPath(folder.path()));
    now += WatchedInput::kStillMs;
    return watched.Scan(FromFsPath(folder.path()));
  };
  {
    WatchedInput first;
    ASSERT_EQ(start(first), u"report.csv");
    WatchedInput::Run& run = first.Running();
    run.Take(FromFsPath(folder.path()), u"report.csv");
    run.NoteRead(RegularFileIdentity(FromFsPath(input)));
    run.NoteSend(SendEnd::kSaved);
    SetFileFaultHook([](FileOp op, const fs::path&) { return op == FileOp::kRemove ? EACCES : 0; });
    EXPECT_EQ(run.End(), WatchRunEnd::kDeleteFailed);
    SetFileFaultHook({});
    // The watch stops after its failed deletions; the program ends.
    first.Reset();
  }
  ASSERT_TRUE(fs::exists(input));
  for (int restart = 0; restart < 2; ++restart) {
    WatchedInput again;
    EXPECT_TRUE(start(again).IsEmpty()) << "sent again at restart " << restart;
    now += WatchClaim::kStaleMs;
    EXPECT_TRUE(again.Scan(FromFsPath(folder.path())).IsEmpty()) << "sent again at restart " << restart;
  }
  // Another program taking the claim back does not send it either.
  {
    testsupport::TempDir otherProgram;
    WatchedInput other;
    other.m_Now = [&now] { return now; };
    other.SettleInterruptedRun(FromFsPath(otherProgram.path()), FromFsPath(folder.path()));
    other.Scan(FromFsPath(folder.path()));
    now += WatchClaim::kStaleMs;
    EXPECT_TRUE(other.Scan(FromFsPath(folder.path())).IsEmpty()) << "the other program sent it";
    EXPECT_FALSE(fs::exists(input)) << "the other program did not delete it as the run would have";
  }
  // Changed, it is a new input.
  folder.Write("report.csv", "a,2\r\n");
  WatchedInput changed;
  EXPECT_EQ(start(changed), u"report.csv");
}

}  // namespace
