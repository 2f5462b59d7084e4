#include "jobsheet/reuse/reuse_store.h"

#include "jobsheet/sheet/heading_fit.h"

#include <filesystem>
#include <functional>
#include <set>
#include <system_error>

#include "edittools/chain/edit_settings_path.h"
#include "grid/csv_split.h"
#include "grid/csv_text_file.h"
#include "grid/text_width.h"
#include "platform/codepage.h"
#include "platform/file_lock.h"
#include "platform/int_text.h"
#include "platform/paths.h"
#include "platform/settings_file.h"

namespace fs = std::filesystem;

namespace {

// The most bytes of a list line or a settings-file line the store keeps whole
// (its line end not counted).
constexpr size_t kMaxLineBytes = 99999;

// Calls onLine for each line of a store file as UTF-8 text with its LF (the last
// line may have none). False when the file is there but cannot be read, or a line
// was too long (skipped); kMissing in *state when there is no file.
bool ForEachStoreLine(const CString& path, const std::function<void(const CString&)>& onLine,
                      SettingsFileState* state = nullptr) {
  const SettingsFileText file = ReadSettingsFile(path);
  if (state) *state = file.state;
  if (file.state == SettingsFileState::kUnreadable) return false;
  bool whole = true;
  ForEachLineOf(file.bytes, [&](std::string_view bytes, bool ended) {
    if (bytes.size() > kMaxLineBytes) {
      whole = false;
      return;
    }
    CString line = SettingsLineText(file, bytes, CP_UTF8);
    if (ended) line += u'\n';
    onLine(line);
  });
  return whole;
}

// Reads a job's settings file line by line; false when a line did not fit or the
// read failed (the lines read so far stay in lines).
bool ReadToolLines(const CString& path, std::vector<CString>& lines, int* filePathCount) {
  int count = 0;
  const bool whole = ForEachStoreLine(path, [&](const CString& line) {
    if (line.Left(9) == u"FilePath=") ++count;
    lines.push_back(line);
  });
  *filePathCount = count;
  return whole;
}

// One list line into a job; false when a field had to be cut.
bool ParseReuseLine(CString line, const CString& programFolder, REUSECOMMAND& job) {
  std::vector<CString> fields;
  CsvSplitOverflow overflow;
  SplitCsvLine(fields, line, false, CsvQuoting::kOwnList, &overflow);
  auto text = [&](size_t i) { return i < fields.size() ? fields[i] : CString(); };
  auto number = [&](size_t i) { return i < fields.size() ? TextToInt(fields[i].View()) : 0; };
  job.csvFile = text(0);
  job.command = text(1);
  job.outputKind = text(2);
  job.jobName = text(3);
  job.filePathCount = number(4);
  job.locked = number(5);
  job.reserved = number(6);
  job.toolOrder = text(7);
  job.headings = ParseHeadingsField(text(8));
  job.chainHeadings = ParseHeadingsField(text(9));
  bool whole = !overflow.tooManyFields && !overflow.fieldTooLong;

  const CString toolPath = EditSettingsFilePath(programFolder, job.csvFile, job.jobName);
  // An empty path: the names make no file of the settings folder (a hand-edited
  // list); the job keeps its line but no file outside the folder is ever read.
  std::error_code ec;
  if (!toolPath.IsEmpty() && fs::exists(ToFsPath(toolPath), ec)) {
    job.toolFilePath = toolPath;
    int count = 0;
    if (!ReadToolLines(toolPath, job.toolLines, &count)) whole = false;
    job.filePathCount = count;
  }
  if (job.jobName.IsEmpty()) job.jobName = job.csvFile;
  return whole;
}

bool WriteLines(const CString& path, const std::vector<CString>& lines) {
  CCsvTextFile file;
  if (!file.Open(path, CString(u"w"), CCsvTextFile::CODETYPE_UTF8)) return false;
  bool ok = true;
  for (const CString& line : lines) ok = file.WriteLine(line) && ok;
  // A failed write leaves the old file: Close commits only a complete one.
  return file.Close() && ok;
}

CString LockPath(const CString& programFolder) {
  return JoinPath(programFolder, CString(kReuseLockFileName));
}

// A file's bytes as they are before a save, to be put back if the save fails.
struct FileBefore {
  CString path;
  bool existed = false;
  std::string bytes;
};

// Reads the whole file; false when something is there that cannot be read.
bool ReadBefore(const CString& path, FileBefore& before) {
  before.path = path;
  const SettingsFileState state = ReadFileBytes(path, before.bytes);
  before.existed = state != SettingsFileState::kMissing;
  return state != SettingsFileState::kUnreadable;
}

bool PutBack(const FileBefore& before) {
  return before.existed ? WriteFileAtomic(before.path, before.bytes) : RemoveFileIfPresent(before.path);
}

CString WritingPath(const CString& programFolder) {
  return JoinPath(programFolder, CString(kReuseWritingFileName));
}

// The settings-file names in the writing note: files the store itself wrote
// whose save may have been killed before its list named them.
std::set<CString> ReadWritingNames(const CString& programFolder) {
  std::set<CString> names;
  ForEachStoreLine(WritingPath(programFolder), [&](CString line) {
    line.TrimRight(u"\n");
    if (!line.IsEmpty()) names.insert(line);
  });
  return names;
}

// Writes the note (or removes it when no name is left); false when it could not.
bool WriteWritingNames(const CString& programFolder, const std::set<CString>& names) {
  if (names.empty()) return RemoveFileIfPresent(WritingPath(programFolder));
  std::vector<CString> lines;
  for (const CString& name : names) lines.push_back(name + u"\n");
  return WriteLines(WritingPath(programFolder), lines);
}

// After a save: removes the settings files of the writing note that no job of the
// saved list names, such as the new file of a save killed before its list was
// written. Only regular files the store itself named go; a user's own file in the
// folder stays whatever its name.
void RemoveUnnamedToolFiles(const CString& programFolder, const std::vector<REUSECOMMAND>& jobs,
                            const std::set<CString>& written) {
  std::set<CString> named;
  for (const REUSECOMMAND& job : jobs) {
    if (job.deleted) continue;
    named.insert(EditSettingsFileName(job.csvFile, job.jobName));
    // The file the job was read from (a job listed without a name).
    if (!job.toolFilePath.IsEmpty()) named.insert(FromFsPath(ToFsPath(job.toolFilePath).filename()));
  }
  std::error_code ec;
  for (const CString& name : written) {
    if (named.count(name) || name.Find(u'/') >= 0 || name.Left(1) == u".") continue;
    const CString path = JoinPath(EditSettingsFolder(programFolder), name);
    if (fs::symlink_status(ToFsPath(path), ec).type() == fs::file_type::regular) RemoveFileIfPresent(path);
  }
}

}  // namespace

ReuseListRead LoadReuseList(const CString& programFolder, std::vector<REUSECOMMAND>& jobs,
                            std::optional<std::string>* listBytes) {
  const CString listPath = JoinPath(programFolder, CString(kReuseListFileName));
  // Shared: a save of another program never replaces the list between the stamp
  // and the lines read.
  const FileLock lock(LockPath(programFolder), FileLock::Kind::kShared);
  if (listBytes) {
    FileBefore before;
    if (!ReadBefore(listPath, before)) return ReuseListRead::kPartial;
    *listBytes = before.existed ? std::optional<std::string>(std::move(before.bytes)) : std::nullopt;
  }
  SettingsFileState state = SettingsFileState::kMissing;
  bool linesWhole = true;
  const bool read = ForEachStoreLine(
      listPath,
      [&](const CString& line) {
        REUSECOMMAND job;
        if (!ParseReuseLine(line, programFolder, job)) linesWhole = false;
        jobs.push_back(std::move(job));
      },
      &state);
  if (state == SettingsFileState::kMissing) return ReuseListRead::kNoFile;
  return read && linesWhole ? ReuseListRead::kWhole : ReuseListRead::kPartial;
}

// The longest field a list line is read with whole.
constexpr int kHeadingsFieldLimit = 10000;

CString FormatReuseLine(const REUSECOMMAND& job) {
  CString line;
  line.Format(u"\"%s\",\"%s\",\"%s\",\"%s\",%d,%d,%d,\"%s\"", job.csvFile.GetString(),
              job.command.GetString(), job.outputKind.GetString(), job.jobName.GetString(),
              job.filePathCount, job.locked, job.reserved, job.toolOrder.GetString());
  // The headings follow the eight fields, which a reader of the list takes
  // as they were; a job stored without them keeps its line as it was.
  // Headings too long for one field of the line are not stored.
  auto field = [](const std::vector<CString>& names) {
    const CString text = FormatHeadingsField(names);
    return text.GetLength() <= kHeadingsFieldLimit ? text : CString();
  };
  const CString headings = field(job.headings);
  if (headings.IsEmpty()) return line + u"\n";
  line += u",\"" + headings + u"\"";
  const CString chain = field(job.chainHeadings);
  if (!chain.IsEmpty()) line += u",\"" + chain + u"\"";
  return line + u"\n";
}

CString FormatReuseList(const std::vector<REUSECOMMAND>& jobs) {
  CString text;
  for (const REUSECOMMAND& job : jobs) {
    if (!job.deleted) text += FormatReuseLine(job);
  }
  return text;
}

bool ReuseTextBreaksLine(const CString& text) {
  return text.Find(u"\",") >= 0 || text.Find(u'\r') >= 0 || text.Find(u'\n') >= 0;
}

ReuseSave SaveReuseStore(const CString& programFolder, const std::vector<REUSECOMMAND>& jobs,
                         std::optional<std::string>& listStamp) {
  const CString listPath = JoinPath(programFolder, CString(kReuseListFileName));
  const FileLock lock(LockPath(programFolder), FileLock::Kind::kExclusive);
  FileBefore listBefore;
  if (!ReadBefore(listPath, listBefore)) return ReuseSave::kFailed;
  if (listBefore.existed != listStamp.has_value() || (listBefore.existed && listBefore.bytes != *listStamp))
    return ReuseSave::kChangedElsewhere;

  // What the save does to the settings files, and their bytes before it.
  struct ToolWrite {
    size_t job;
    FileBefore before;
  };
  std::vector<ToolWrite> writes;
  std::set<CString> written;
  for (size_t i = 0; i < jobs.size(); ++i) {
    const REUSECOMMAND& job = jobs[i];
    if (job.deleted || (!job.nameChanged && !job.toolLinesChanged)) continue;
    const CString path = EditSettingsFilePath(programFolder, job.csvFile, job.jobName);
    // Names that make no file of the settings folder: the job would lose its tools.
    if (path.IsEmpty()) return ReuseSave::kNameRefused;
    if (!written.insert(path).second) continue;
    writes.push_back({i, {}});
    if (!ReadBefore(path, writes.back().before)) return ReuseSave::kFailed;
  }
  std::vector<FileBefore> removals;
  std::set<CString> removed;
  for (const REUSECOMMAND& job : jobs) {
    if (!(job.deleted || job.nameChanged) || job.toolFilePath.IsEmpty()) continue;
    if (written.count(job.toolFilePath) || !removed.insert(job.toolFilePath).second) continue;
    removals.emplace_back();
    if (!ReadBefore(job.toolFilePath, removals.back())) return ReuseSave::kFailed;
  }

  // Named before the first is written, so a kill leaves its files sweepable:
  // the new ones, and the old ones still to go once the list no longer names them.
  const std::set<CString> leftOver = ReadWritingNames(programFolder);
  std::set<CString> writing = leftOver;
  for (const ToolWrite& w : writes) writing.insert(FromFsPath(ToFsPath(w.before.path).filename()));
  const CString toolFolder = EditSettingsFolder(programFolder);
  for (const FileBefore& old : removals) {
    if (FolderOf(old.path) == toolFolder) writing.insert(FileNameOf(old.path));
  }
  if (writing != leftOver && !WriteWritingNames(programFolder, writing)) return ReuseSave::kFailed;

  // Files changed so far, put back in reverse order when a later step fails.
  std::vector<const FileBefore*> changed;
  auto putBackAll = [&]() {
    bool all = true;
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) all = PutBack(**it) && all;
    // Every new file is gone again: the note goes back to what it named before.
    if (all) WriteWritingNames(programFolder, leftOver);
    return all ? ReuseSave::kFailed : ReuseSave::kFailedPartly;
  };
  auto writeTool = [&](const ToolWrite& w) {
    if (!WriteLines(w.before.path, jobs[w.job].toolLines)) return false;
    changed.push_back(&w.before);
    return true;
  };
  std::vector<CString> lines;
  for (const REUSECOMMAND& job : jobs) {
    if (!job.deleted) lines.push_back(FormatReuseLine(job));
  }
  // New and renamed settings files first, then the list, then the old files
  // go: a kill at any point leaves every job of the list on disk its tools.
  if (!writes.empty()) {
    std::error_code ec;
    fs::create_directories(ToFsPath(EditSettingsFolder(programFolder)), ec);
  }
  for (const ToolWrite& w : writes) {
    if (!writeTool(w)) return putBackAll();
  }
  if (!WriteLines(listPath, lines)) return putBackAll();
  changed.push_back(&listBefore);
  for (const FileBefore& old : removals) {
    if (!RemoveFileIfPresent(old.path)) return putBackAll();
    changed.push_back(&old);
  }
  RemoveUnnamedToolFiles(programFolder, jobs, writing);
  WriteWritingNames(programFolder, {});
  FileBefore listAfter;
  if (ReadBefore(listPath, listAfter) && listAfter.existed) listStamp = std::move(listAfter.bytes);
  return ReuseSave::kSaved;
}

namespace {

constexpr std::string_view kListMark = "\xEF\xBB\xBF";

// The text of a list line (without its line end) when it reads as written:
// UTF-8, eight to ten fields, none cut.
std::optional<CString> ListLineAsWritten(std::string_view bytes) {
  std::optional<CString> text = DecodeBytes(bytes, CP_UTF8, ConvMode::kStrict);
  if (!text) return std::nullopt;
  std::vector<CString> fields;
  CsvSplitOverflow overflow;
  SplitCsvLine(fields, text->View(), false, CsvQuoting::kOwnList, &overflow, nullptr);
  if (overflow.tooManyFields || overflow.fieldTooLong || fields.size() < 8 || fields.size() > 10) {
    return std::nullopt;
  }
  return text;
}

// How many bytes of the line (as written, read by ListLineAsWritten) its
// first count fields take (all of them when it has fewer).
size_t FieldsBytes(const CString& text, int count) {
  CsvFieldCursor cursor(text.View(), false, CsvQuoting::kOwnList);
  CsvField field;
  size_t end = 0;
  for (int i = 0; i < count && cursor.Next(field); ++i) {
    end = static_cast<size_t>(field.raw.data() - text.View().data()) + field.raw.size();
  }
  return TextToBytes(text.View().substr(0, end), CP_UTF8).size();
}

}  // namespace

ReuseHeadingsSave SaveReuseHeadings(const CString& programFolder, const REUSECOMMAND& job, size_t line, bool strict,
                                    std::optional<std::string>& listStamp) {
  const CString listPath = JoinPath(programFolder, CString(kReuseListFileName));
  const FileLock lock(LockPath(programFolder), FileLock::Kind::kExclusive);
  FileBefore listBefore;
  if (!ReadBefore(listPath, listBefore)) return ReuseHeadingsSave::kFailed;
  if (!listBefore.existed || !listStamp.has_value() || listBefore.bytes != *listStamp) {
    return ReuseHeadingsSave::kChangedElsewhere;
  }
  const std::string& bytes = listBefore.bytes;
  const size_t start = bytes.starts_with(kListMark) ? kListMark.size() : 0;
  // Each line's bytes without its LF (and a CR before it).
  std::vector<std::string_view> lines;
  bool readable = true;
  ForEachLineOf(std::string_view(bytes).substr(start), [&](std::string_view l, bool) {
    if (l.ends_with('\r')) l.remove_suffix(1);
    lines.push_back(l);
    if (strict && !ListLineAsWritten(l)) readable = false;
  });
  if (line >= lines.size() || !readable) return ReuseHeadingsSave::kNotAsWritten;
  const std::string_view own = lines[line];
  const std::optional<CString> text = ListLineAsWritten(own);
  if (!text) return ReuseHeadingsSave::kNotAsWritten;
  // The line must still be the job's.
  std::vector<CString> fields;
  SplitCsvLine(fields, text->View(), false, CsvQuoting::kOwnList, nullptr, nullptr);
  const CString listedName = fields[3].IsEmpty() ? fields[0] : fields[3];
  if (fields[0] != job.csvFile || listedName != job.jobName) return ReuseHeadingsSave::kNotAsWritten;

  const CString headings = FormatHeadingsField(job.headings);
  const size_t at = static_cast<size_t>(own.data() - bytes.data());
  // A tenth field stays as written, after the ninth.
  const size_t ninthEnd = FieldsBytes(*text, 9);
  const std::string_view tenth = own.substr(ninthEnd, FieldsBytes(*text, 10) - ninthEnd);
  std::string after = bytes.substr(0, at + FieldsBytes(*text, 8));
  if (!headings.IsEmpty() && headings.GetLength() <= kHeadingsFieldLimit) {
    after += ",\"" + TextToBytes(headings.View(), CP_UTF8) + "\"";
  } else if (!tenth.empty()) {
    after += ",\"\"";
  }
  after += tenth;
  after += bytes.substr(at + own.size());

  FileBefore toolBefore;
  const CString toolPath = EditSettingsFilePath(programFolder, job.csvFile, job.jobName);
  const bool writesTool = job.toolLinesChanged && !toolPath.IsEmpty();
  if (writesTool) {
    if (!ReadBefore(toolPath, toolBefore)) return ReuseHeadingsSave::kFailed;
    if (!WriteLines(toolPath, job.toolLines)) return ReuseHeadingsSave::kFailed;
  }
  if (after != bytes && !WriteFileAtomic(listPath, after)) {
    if (writesTool) PutBack(toolBefore);
    return ReuseHeadingsSave::kFailed;
  }
  listStamp = std::move(after);
  return ReuseHeadingsSave::kSaved;
}

ReuseReset ResetReuseStore(const CString& programFolder) {
  const FileLock lock(LockPath(programFolder), FileLock::Kind::kExclusive);
  const fs::path folder = ToFsPath(programFolder);
  const fs::path list = folder / u"ReuseCommandFile.txt";
  const fs::path tools = ToFsPath(EditSettingsFolder(programFolder));
  const fs::path backup = folder / u"BackUp";
  const fs::path backupTools = backup / u"DataEditTool";
  std::error_code ec;

  // The backup replaces the previous one whole; nothing is emptied unless it succeeded.
  fs::create_directories(backup, ec);
  if (ec) return ReuseReset::kBackupFailed;
  fs::remove_all(backupTools, ec);
  if (ec) return ReuseReset::kBackupFailed;
  if (fs::exists(list, ec)) {
    fs::copy_file(list, backup / u"ReuseCommandFile.txt", fs::copy_options::overwrite_existing, ec);
    if (ec) return ReuseReset::kBackupFailed;
  } else {
    fs::remove(backup / u"ReuseCommandFile.txt", ec);
    if (ec) return ReuseReset::kBackupFailed;
  }
  if (fs::is_directory(tools, ec)) {
    fs::create_directories(backupTools, ec);
    if (ec) return ReuseReset::kBackupFailed;
    for (const fs::directory_entry& entry : fs::directory_iterator(tools, ec)) {
      if (!entry.is_regular_file(ec)) continue;
      fs::copy_file(entry.path(), backupTools / entry.path().filename(), ec);
      if (ec) return ReuseReset::kBackupFailed;
    }
    if (ec) return ReuseReset::kBackupFailed;
  }

  bool ok = WriteLines(JoinPath(programFolder, CString(kReuseListFileName)), {});
  if (fs::is_directory(tools, ec)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(tools, ec)) {
      if (!entry.is_regular_file(ec)) continue;
      fs::remove(entry.path(), ec);
      ok = ok && !ec;
    }
  }
  ok = WriteWritingNames(programFolder, {}) && ok;
  return ok ? ReuseReset::kDone : ReuseReset::kClearFailed;
}
