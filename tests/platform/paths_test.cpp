/*
 * Checks the path helpers this program relies on, from outside and through real files. The helpers
 * covered are environment-name expansion, user folders, splitting and joining names, and
 * conversion between CString text and filesystem paths. Names whose bytes are not UTF-8 keep each
 * such byte as a code unit in U+DC80..U+DCFF. Also covered are the atomic writer and the cleaning
 * of its leftover files, removal of an input only while it is the file that was read, and opening
 * regular files without following links. Each test makes its own files in a local TempDir and sets
 * variables through local ScopedEnv objects.
 */
#include "platform/paths.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using testsupport::ScopedEnv;
using testsupport::TempDir;

// Reads the native bytes as UTF-8, so it only suits paths whose bytes are valid UTF-8; the tests
// with other bytes use FromFsPath instead.
CString PathText(const std::filesystem::path& p) { return CString::FromUtf8(p.string()); }

TEST(PathsTest, ExpandEnvNames) {
  ScopedEnv a("TABRO_T_A", "/data");
  ScopedEnv b("TABRO_T_B", "x");
  // A null value makes the name unset for this test, so the third case sees a name with no value.
  ScopedEnv c("TABRO_T_UNSET", nullptr);
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  };
  // An unset name keeps its percent signs and scanning goes on after it:
  // "%TABRO_T_UNSET%/%TABRO_T_A%" gives "%TABRO_T_UNSET%//data", the text's slash followed by the
  // value's own leading slash. A lone "%" and an empty "%%" stay as text.
  const Case cases[] = {
      {u"%TABRO_T_A%/in", u"/data/in"},
      {u"pre/%TABRO_T_B%/%TABRO_T_B%", u"pre/x/x"},
      {u"%TABRO_T_UNSET%/%TABRO_T_A%", u"%TABRO_T_UNSET%//data"},
      {u"50% off", u"50% off"},
      {u"%%", u"%%"},
      {u"no names", u"no names"},
  };
  // The streamed input names the failing row in the message.
  for (const Case& k : cases) EXPECT_EQ(ExpandEnvNames(k.text), CString(k.expected)) << CString(k.text);
}

TEST(PathsTest, UserProfileFallsBackToHome) {
  ScopedEnv home("HOME", "/home/tester");
  ScopedEnv profile("USERPROFILE", nullptr);
  // With USERPROFILE unset, asking for it answers with HOME's value. value_or turns a missing
  // value into text that cannot match, so a nullopt fails visibly.
  EXPECT_EQ(GetEnvVar(u"USERPROFILE").value_or(CString(u"unset")), CString(u"/home/tester"));
  // A name that was never set gives nullopt, not an empty string.
  EXPECT_FALSE(GetEnvVar(u"TABRO_T_NEVER_SET").has_value());
}

TEST(PathsTest, UserFoldersFromXdgConfigElseHome) {
  TempDir dir;
  ScopedEnv home("HOME", dir.path().string().c_str());
  // The config folder points inside the temporary folder, so the user's real settings are never
  // read. The folder is only made at 63, so the first two checks run with no settings file at all.
  ScopedEnv config("XDG_CONFIG_HOME", (dir.path() / "cfg").string().c_str());
  CString h = PathText(dir.path());
  // Without a settings file, Downloads is HOME plus "/Downloads" and Home is HOME itself.
  EXPECT_EQ(GetUserFolder(UserFolder::kDownloads), h + u"/Downloads");
  EXPECT_EQ(GetUserFolder(UserFolder::kHome), h);

  std::filesystem::create_directories(dir.path() / "cfg");
  // "$HOME" at the start of a value expands to HOME, and an absolute value loses its final slash.
  // A relative value such as "relative" is not taken, so Downloads falls back to its default at
  // 69. The comment line is skipped.
  dir.Write("cfg/user-dirs.dirs",
            "# comment\nXDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\nXDG_DOCUMENTS_DIR=\"/srv/docs/\"\n"
            "XDG_DOWNLOAD_DIR=\"relative\"\n");
  EXPECT_EQ(GetUserFolder(UserFolder::kDesktop), h + u"/デスクトップ");
  EXPECT_EQ(GetUserFolder(UserFolder::kDocuments), CString(u"/srv/docs"));
  EXPECT_EQ(GetUserFolder(UserFolder::kDownloads), h + u"/Downloads");
}

TEST(PathsTest, NameParts) {
  struct Case {
    const char16_t* path;
    const char16_t* folder;
    const char16_t* name;
    const char16_t* ext;
    const char16_t* stem;
  };
  // ExtensionOf takes only the part from the last dot, ".gz" of "list.tar.gz". A dot in the folder
  // ("/a.d/name") gives no extension. A leading dot (".profile") is part of the name, so the stem
  // is the whole name. A file at the root keeps "/" as its folder, and a bare name has an empty
  // folder.
  const Case cases[] = {
      {u"/a/b/list.csv", u"/a/b", u"list.csv", u".csv", u"list"},
      {u"list.tar.gz", u"", u"list.tar.gz", u".gz", u"list.tar"},
      {u"/a.d/name", u"/a.d", u"name", u"", u"name"},
      {u"/x/.profile", u"/x", u".profile", u"", u".profile"},
      {u"/root.csv", u"/", u"root.csv", u".csv", u"root"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderOf(c.path), CString(c.folder)) << CString(c.path);
    EXPECT_EQ(FileNameOf(c.path), CString(c.name)) << CString(c.path);
    EXPECT_EQ(ExtensionOf(c.path), CString(c.ext)) << CString(c.path);
    EXPECT_EQ(StemOf(c.path), CString(c.stem)) << CString(c.path);
  }
  // The comparison ignores case and looks only at the last extension of the final name. "csv" with
  // no dot does not match ".csv".
  EXPECT_TRUE(HasExtension(u"/in/A.CSV", u".csv"));
  EXPECT_TRUE(HasExtension(u"data.Tsv", u".tsv"));
  EXPECT_FALSE(HasExtension(u"a.csv.txt", u".csv"));
  EXPECT_FALSE(HasExtension(u"/dir.csv/file", u".csv"));
  EXPECT_FALSE(HasExtension(u"csv", u".csv"));
}

TEST(PathsTest, JoinPath) {
  // Exactly one slash ends up between the parts, whether either side brings its own slash or not.
  // An empty folder gives the name alone, and an empty name gives the folder unchanged.
  EXPECT_EQ(JoinPath(u"/a", u"b.csv"), CString(u"/a/b.csv"));
  EXPECT_EQ(JoinPath(u"/a/", u"/b.csv"), CString(u"/a/b.csv"));
  EXPECT_EQ(JoinPath(u"/", u"b"), CString(u"/b"));
  EXPECT_EQ(JoinPath(u"", u"b"), CString(u"b"));
  EXPECT_EQ(JoinPath(u"a", u""), CString(u"a"));
}

TEST(PathsTest, FsPathRoundTripsJapaneseNames) {
  CString name(u"/tmp/日本語 ファイル.csv");
  EXPECT_EQ(FromFsPath(ToFsPath(name)), name);
}

TEST(PathsTest, AtomicWriteReplacesWholeFileAndKeepsMode) {
  TempDir dir;
  auto file = dir.Write("a.ini", "old");
  ::chmod(file.c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomic(PathText(file), "new text"));
  EXPECT_EQ(TempDir::Read(file), "new text");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  int entries = 0;
  // One entry means the temporary file was renamed over the target and nothing was left beside it;
  // the comma expression only uses e so it is not reported as unused.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(PathsTest, AtomicWriterDiscardLeavesTheOldFile) {
  TempDir dir;
  auto file = dir.Write("a.ini", "old");
  {
    AtomicFileWriter w;
    ASSERT_TRUE(w.Begin(PathText(file)));
    ASSERT_TRUE(w.Write("half"));
  }  // destroyed without Commit
  EXPECT_EQ(TempDir::Read(file), "old");
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries;
  EXPECT_EQ(entries, 1);
  // A target whose folder does not exist gives false.
  EXPECT_FALSE(WriteFileAtomic(PathText(dir / "missing" / "b.ini"), "x"));
}

TEST(PathsTest, AtomicWriteLeavesReadOnlyFiles) {
  TempDir dir;
  auto file = dir.Write("locked.ini", "old");
  ::chmod(file.c_str(), 0444);
  EXPECT_FALSE(WriteFileAtomic(PathText(file), "new"));
  EXPECT_EQ(TempDir::Read(file), "old");
  ::chmod(file.c_str(), 0644);
}

TEST(PathsTest, AtomicWriteTakesTheLongestNamesAndRefusesFolders) {
  TempDir dir;
  // 255 bytes is the longest name a file may have; its temporary name must fit too.
  const std::string longest = std::string(251, 'n') + ".ini";
  // This succeeds only if the temporary name chosen for a 255-byte target itself stays within the
  // limit.
  ASSERT_TRUE(WriteFileAtomic(PathText(dir / longest), "x"));
  EXPECT_EQ(TempDir::Read(dir / longest), "x");

  std::filesystem::create_directory(dir / "sub");
  // A folder as target is refused and stays a folder, and Begin refuses it too.
  EXPECT_FALSE(WriteFileAtomic(PathText(dir / "sub"), "x"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));
  AtomicFileWriter w;
  EXPECT_FALSE(w.Begin(PathText(dir / "sub")));
}

TEST(PathsTest, CommitNewNeverReplacesAFile) {
  testsupport::TempDir dir;
  const auto target = dir.Write("doc.pdf", "old");
  AtomicFileWriter writer;
  ASSERT_TRUE(writer.Begin(CString(target.string())));
  ASSERT_TRUE(writer.Write("new"));
  // CommitNew does not rename over an existing file: it fails with errno EEXIST, and the old
  // content stays.
  EXPECT_FALSE(writer.CommitNew());
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(testsupport::TempDir::Read(target), "old");
  int files = 0;
  // Only regular files are counted, so a count of 1 shows the writer's temporary file is gone as
  // well.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

// What a killed save of this program leaves behind is cleaned; a save still
// running elsewhere, another program's temporary files (named like ours but
// without our tag), the user's own files and links are not.
TEST(PathsTest, StaleWriterFilesAreRemovedAndNothingElse) {
  testsupport::TempDir dir;
  struct Row {
    std::string name;
    bool old;
    bool removed;
  };
  // Each row gives a name, whether the file is backdated past the limit, and whether cleaning must
  // remove it. Only old names made by WriterTempName go, even one for an empty target name. A
  // fresh one (77) stays. Look-alikes without the tag, the user's own files, and a tagged name
  // with one more character after it also stay, so the match is on the exact form WriterTempName
  // makes.
  const Row rows[] = {{WriterTempName("report.pdf", 123456), true, true},
                      {WriterTempName("", 42), true, true},
                      {WriterTempName("report.pdf", 77), false, false},
                      {".report.pdf.tmp123456", true, false},
                      {".tmp42", true, false},
                      {"report.pdf", true, false},
                      {"notes.tmp1", true, false},
                      {WriterTempName("report.pdf", 5) + "x", true, false}};
  for (const Row& r : rows) {
    const auto path = dir.Write(r.name, "x");
    // Backdating by an hour puts a file past the limit passed at 205; rows not backdated keep the
    // time of their writing.
    if (r.old) std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  // A link named like our file, pointing at a file of the user's.
  const auto target = dir.Write("mine.pdf", "keep");
  const auto link = dir.path() / WriterTempName("mine.pdf", 1);
  // The link is made after the backdating loop. The target's content is checked at 208, so a
  // removal or write through the link would show.
  std::filesystem::create_symlink(target, link);
  RemoveStaleWriterFiles(CString(dir.path().string()), 60);
  for (const Row& r : rows) EXPECT_EQ(std::filesystem::exists(dir.path() / r.name), !r.removed) << r.name;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(TempDir::Read(target), "keep");
}

// A temporary file of the atomic writer is named by the one routine the
// cleaning knows.
TEST(PathsTest, TheAtomicWriterNamesItsTemporaryFileWithTheProgramsTag) {
  TempDir dir;
  AtomicFileWriter writer;
  // Begin already creates the temporary file in the target's folder, before any Write.
  ASSERT_TRUE(writer.Begin(PathText(dir.path() / "doc.pdf")));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(IsWriterTempName(names[0])) << names[0];
  // rfind with position 0 tests for a prefix: the temporary name starts with "." plus the target's
  // name plus ".".
  EXPECT_EQ(names[0].rfind(".doc.pdf.", 0), 0u) << names[0];
}

// An input is deleted only while its name still denotes the very file that was
// read: one renamed over it, one grown since, or a link in its place stays.
TEST(PathsTest, RemoveFileIfSameRemovesOnlyTheFileThatWasRead) {
  namespace fs = std::filesystem;
  enum class Change { kNone, kRenamedOver, kAppended, kLinkInPlace, kRemoved };
  struct Row {
    const char* name;
    Change change;
    RemoveOutcome outcome;
    bool stays;
  };
  const Row rows[] = {
      {"unchanged", Change::kNone, RemoveOutcome::kRemoved, false},
      {"renamed over", Change::kRenamedOver, RemoveOutcome::kReplaced, true},
      {"grown", Change::kAppended, RemoveOutcome::kReplaced, true},
      {"a link in its place", Change::kLinkInPlace, RemoveOutcome::kReplaced, true},
      {"already gone", Change::kRemoved, RemoveOutcome::kGone, false},
  };
  for (const Row& r : rows) {
    // A fresh folder for each row keeps one row's change from reaching the next.
    TempDir dir;
    const fs::path file = dir.Write("daily.csv", "a,b\r\n1,2\r\n");
    const fs::path outside = dir.Write("outside.csv", "secret\r\n");
    // The identity is taken before the change, standing for the moment the file was read.
    const FileIdentity read = RegularFileIdentity(PathText(file));
    ASSERT_TRUE(read.IsKnown()) << r.name;
    switch (r.change) {
      case Change::kNone: break;
      // Renaming a new file over the name gives a different file with the same name, so the
      // outcome is kReplaced and the new file stays.
      case Change::kRenamedOver: fs::rename(dir.Write("daily.csv.new", "a,b\r\n3,4\r\n"), file); break;
      case Change::kAppended: {
        // The same file grown by appending is also kReplaced, so a changed size alone is enough to
        // keep it.
        std::ofstream(file, std::ios::app) << "5,6\r\n";
        break;
      }
      case Change::kLinkInPlace:
        fs::remove(file);
        // The link in place is neither removed nor followed: it stays (262), and the file it
        // points at keeps its content (263).
        fs::create_symlink(outside, file);
        break;
      case Change::kRemoved: fs::remove(file); break;
    }
    EXPECT_EQ(RemoveFileIfSame(PathText(file), read), r.outcome) << r.name;
    // symlink_status looks at the name itself, so a link left in place counts as present even
    // without following it.
    EXPECT_EQ(fs::exists(fs::symlink_status(file)), r.stays) << r.name;
    EXPECT_EQ(TempDir::Read(outside), "secret\r\n") << r.name;
  }
}

// A writer that holds the file open is seen however long it pauses; once it
// closes, the file is free.
TEST(PathsTest, AFileHeldOpenForWritingIsSeenUntilItsWriterClosesIt) {
  TempDir dir;
  const auto file = dir.Write("open.csv", "half\r\n");
  // A second descriptor open for writing is what IsHeldForWriting must detect on the reader's
  // descriptor.
  const int writer = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  const int reader = OpenRegularFileNoFollow(PathText(file));
  ASSERT_GE(reader, 0);
  // Leases work on the test folder's file system: the check is really exercised.
  EXPECT_EQ(IsHeldForWriting(reader), std::optional<bool>(true));
  ::close(writer);
  // Once the only writer has closed, the same descriptor reports false.
  EXPECT_EQ(IsHeldForWriting(reader), std::optional<bool>(false));
  ::close(reader);
}

// A writer that paused leaves size and time as they were read: asked right
// before the unlink, it keeps its file; once it closed, the file goes.
TEST(PathsTest, RemoveFileIfSameLeavesAFileAWriterHolds) {
  TempDir dir;
  const auto file = dir.Write("daily.csv", "a,b\r\n");
  const FileIdentity read = RegularFileIdentity(PathText(file));
  // Comparing the optional with true makes an unknown answer count as not held.
  const WriterCheck lease = [](int fd) { return IsHeldForWriting(fd) == true; };
  const int writer = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  // Size and time are unchanged, so only the writer check tells this apart from kRemoved.
  EXPECT_EQ(RemoveFileIfSame(PathText(file), read, lease), RemoveOutcome::kInUse);
  EXPECT_TRUE(std::filesystem::exists(file));
  ::close(writer);
  EXPECT_EQ(RemoveFileIfSame(PathText(file), read, lease), RemoveOutcome::kRemoved);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Names in other encodings: the path keeps the name's own bytes, so the file
// is found again; the name shown reads as Shift_JIS where it is Shift_JIS.
TEST(PathsTest, ANameThatIsNotUtf8NamesItsFileAndShowsReadably) {
  struct Row {
    const char* name;
    std::string bytes;
    const char16_t* shown;
  };
  const Row rows[] = {
      {"UTF-8", "売上(#TypeL).csv", u"売上(#TypeL).csv"},
      {"Shift_JIS", "\x94\x84\x8f\xe3(#TypeL).csv", u"売上(#TypeL).csv"},
      {"Shift_JIS with a trail byte in ASCII", "\x83\x5c\x83\x74\x83\x67.csv", u"ソフト.csv"},
      {"neither", "\xff\xfe.csv", u"\uFFFD\uFFFD.csv"},
  };
  for (const Row& r : rows) {
    TempDir dir;
    // The name is written as raw bytes, exactly as given in the row.
    const auto file = dir.Write(r.bytes, "x\r\n");
    std::vector<CString> listed;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) listed.push_back(FromFsPath(e.path()));
    ASSERT_EQ(listed.size(), 1u) << r.name;
    // The path built from the listed text equals the written path byte for byte, so the file is
    // found again.
    EXPECT_EQ(ToFsPath(listed[0]), file) << r.name;
    const int fd = OpenRegularFileNoFollow(listed[0]);
    EXPECT_GE(fd, 0) << r.name;
    if (fd >= 0) ::close(fd);
    // Only the shown name changes. Bytes that are neither UTF-8 nor Shift_JIS show as one U+FFFD
    // each, as the "neither" row expects.
    EXPECT_EQ(FileNameOf(DisplayNameOf(listed[0])), CString(r.shown)) << r.name;
    // The folder part of the shown name is the plain folder text.
    EXPECT_EQ(FolderOf(DisplayNameOf(listed[0])), PathText(dir.path())) << r.name;
  }
  // Kept bytes never leave as UTF-8 text elsewhere.
  EXPECT_EQ(FromFsPath(ToFsPath(u"\xDC94")).ToUtf8(), "\xEF\xBF\xBD");
}

// Every kind of character a name may hold goes from the name's bytes to the
// path text and back unchanged; only an unpaired U+DC80..U+DCFF is a kept byte,
// so characters beyond U+FFFF whose low half lies there stay characters.
TEST(PathsTest, EveryKindOfNameRoundTripsThroughThePathText) {
  struct Row {
    const char* name;
    std::string bytes;
    std::u16string text;
    bool readable;  // no kept bytes: the name shows as it is
  };
  // The "kept range" rows hinge on the low half of a pair. U+1F4CA is 0xD83D 0xDCCA, and 0xDCCA
  // lies in U+DC80..U+DCFF, yet it must stay part of the character. U+1F600's low half, 0xDE00,
  // lies outside. UTF-8 of a surrogate, and a sequence cut short, are invalid, so each of their
  // bytes is kept as U+DC00 plus the byte.
  const Row rows[] = {
      {"ASCII", "sales 01.csv", u"sales 01.csv", true},
      {"BMP", "売上ｶﾅ.csv", u"売上ｶﾅ.csv", true},
      {"plane 1, low half outside the kept range", "売上\xF0\x9F\x98\x80.csv", u"売上\U0001F600.csv", true},
      {"plane 1, low half in the kept range", "売上\xF0\x9F\x93\x8A.csv", u"売上\U0001F4CA.csv", true},
      {"folder name starting with such a character", "\xF0\x9F\x93\x81出力", u"\U0001F4C1出力", true},
      {"plane 2", "\xF0\xA0\x82\x89.csv", u"\U00020089.csv", true},
      {"plane 3", "\xF0\xB0\x82\x80.csv", u"\U00030080.csv", true},
      {"plane 14", "\xF3\xA0\x84\x81.csv", u"\U000E0101.csv", true},
      {"plane 15", "\xF3\xB0\x82\x80.csv", u"\U000F0080.csv", true},
      {"plane 16, the last code point", "\xF4\x8F\xBF\xBF.csv", u"\U0010FFFF.csv", true},
      {"invalid byte", "\xFF.csv", u"\xDCFF.csv", false},
      {"Shift_JIS bytes", "\x94\x84\x8F\xE3.csv", u"\xDC94\xDC84\xDC8F\xDCE3.csv", false},
      {"invalid byte right after a pair", "\xF0\x9F\x93\x8A\x80.csv", u"\U0001F4CA\xDC80.csv", false},
      {"a surrogate written as UTF-8", "\xED\xA0\xBD\xED\xB3\x8A", u"\xDCED\xDCA0\xDCBD\xDCED\xDCB3\xDC8A", false},
      {"a sequence cut short", "a\xF0\x9F\x93", u"a\xDCF0\xDC9F\xDC93", false},
  };
  for (const Row& r : rows) {
    const CString text{std::u16string_view(r.text)};
    EXPECT_EQ(ToFsPath(text).native(), r.bytes) << r.name;
    EXPECT_EQ(FromFsPath(std::filesystem::path(r.bytes)), text) << r.name;
    // The shown name equals the text exactly when no byte was kept.
    EXPECT_EQ(DisplayNameOf(text) == text, r.readable) << r.name;
    TempDir dir;
    const auto file = dir.Write(r.bytes, "x\r\n");
    // The file is opened by joining the folder's text and the row's text, so the converted path
    // must reach the very file.
    const int fd = OpenRegularFileNoFollow(JoinPath(FromFsPath(dir.path()), text));
    EXPECT_GE(fd, 0) << r.name;
    if (fd >= 0) ::close(fd);
  }
  // A surrogate no name's bytes can give is written as U+FFFD.
  const struct {
    const char* name;
    std::u16string text;
  } unpaired[] = {{"high half alone", u"a\xD83D.csv"},
                  {"high half before a non-surrogate", u"a\xD83Dz"},
                  {"low half below the kept range", u"a\xDC7F.csv"},
                  {"low half above the kept range", u"a\xDD00.csv"}};
  for (const auto& u : unpaired) {
    const std::string bytes = ToFsPath(CString(std::u16string_view(u.text))).native();
    // An unpaired surrogate becomes the UTF-8 of U+FFFD somewhere in the bytes.
    EXPECT_NE(bytes.find("\xEF\xBF\xBD"), std::string::npos) << u.name;
    // Those bytes then go to text and back unchanged.
    EXPECT_EQ(ToFsPath(FromFsPath(std::filesystem::path(bytes))).native(), bytes) << u.name;
  }
}

// Any bytes a name may hold come back as the very bytes, and any text of
// characters comes back as the very text, whatever the mix.
TEST(PathsTest, RandomNamesRoundTripThroughThePathText) {
  // A fixed seed makes every round the same on each run, so a failing round number can be
  // replayed.
  std::mt19937 random(20261212);
  const auto pick = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
  const auto randomCodePoint = [&]() -> char32_t {
    // Code points come from printable ASCII (0x20..0x7E), 0x80..0xD7FF, 0xE000..0xFFFF and
    // 0x10000..0x10FFFF. Surrogates are never picked, so the text is always valid.
    switch (pick(4)) {
      case 0: return 0x20 + pick(0x5F);
      case 1: return 0x80 + pick(0xD800 - 0x80);
      case 2: return 0xE000 + pick(0x10000 - 0xE000);
      default: return 0x10000 + pick(0x100000);
    }
  };
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    std::u16string text;
    const unsigned length = 1 + pick(10);
    for (unsigned k = 0; k < length; ++k) {
      char32_t c = randomCodePoint();
      // A slash would split the name into folders, so it becomes an underscore.
      if (c == u'/') c = u'_';
      std::u16string units;
      if (c > 0xFFFF) {
        // A surrogate pair: for 0x1F600, 0x1F600 - 0x10000 = 0xF600, so the high half is 0xD800 +
        // 0x3D = 0xD83D and the low half is 0xDC00 + 0x200 = 0xDE00.
        units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
      } else {
        units += static_cast<char16_t>(c);
      }
      text += units;
      // The text always gets the character, while the bytes sometimes get a stray byte in
      // 0x80..0xFF instead. The two round trips at 414 and 416 therefore check independent data.
      if (pick(3) == 0) bytes.push_back(static_cast<char>(0x80 + pick(0x80)));  // a stray byte
      else bytes += CString(std::u16string_view(units)).ToUtf8();
    }
    EXPECT_EQ(ToFsPath(FromFsPath(std::filesystem::path(bytes))).native(), bytes) << "round " << round;
    const CString name{std::u16string_view(text)};
    EXPECT_EQ(FromFsPath(ToFsPath(name)), name) << "round " << round;
  }
}

TEST(PathsTest, OpenRegularFileNoFollowRefusesLinksFoldersAndPipes) {
  TempDir dir;
  const auto target = dir.Write("target.csv", "x");
  std::filesystem::create_symlink(target, dir.path() / "link.csv");
  std::filesystem::create_directories(dir.path() / "folder.csv");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.csv").c_str(), 0600), 0);
  // A link, a folder, a FIFO and a missing name each give a negative result, so only a regular
  // file reached without a link opens.
  for (const char* name : {"link.csv", "folder.csv", "pipe.csv", "missing.csv"}) {
    EXPECT_LT(OpenRegularFileNoFollow(PathText(dir.path() / name)), 0) << name;
  }
  const int fd = OpenRegularFileNoFollow(PathText(target));
  EXPECT_GE(fd, 0);
  ::close(fd);
}

TEST(PathsTest, ExecutableFolderExists) {
  CString folder = GetExecutableFolder();
  ASSERT_FALSE(folder.IsEmpty());
  // The folder text, converted back to a path, must name an existing folder.
  EXPECT_TRUE(std::filesystem::is_directory(ToFsPath(folder)));
}

}  // namespace

namespace {

// Regression: a watch folder given with a final "/" showed its files as
// "folder//name" in the boxes.
TEST(DisplayNameOf, ARunOfSlashesReadsAsOne) {
  struct Case {
    const char* name;
    const char16_t* path;
    const char16_t* shown;
  };
  const Case cases[] = {
      {"plain path", u"/home/user/監視/売上.csv", u"/home/user/監視/売上.csv"},
      {"folder with a final slash", u"/home/user/監視//売上.csv", u"/home/user/監視/売上.csv"},
      {"three slashes", u"/tmp///w/a.csv", u"/tmp/w/a.csv"},
      {"a name alone", u"売上.csv", u"売上.csv"},
  };
  for (const Case& c : cases) {
    // Adds the case's name to every failure inside this iteration.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DisplayNameOf(CString(c.path)), CString(c.shown));
  }
}

}  // namespace
