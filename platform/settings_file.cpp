/*
 * Reads settings files whole into bytes, splits them into lines, turns lines into text, encodes
 * text for writing, and reports failures in message boxes. ReadSettingsFile calls ReadFileBytes,
 * then rejects files holding a NUL byte and strips a leading UTF-8 mark, recording it in utf8Bom.
 * SettingsLineText uses that flag to pick UTF-8 over the caller's code page for each line that
 * ForEachLineOf hands out. SettingsFileBytes is the writing side: the strict code-page encoding
 * first, and UTF-8 behind the mark when that fails.
 */
#include "platform/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/ui_hooks.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

SettingsFileState ReadFileBytes(const CString& path, std::string& bytes) {
  bytes.clear();
  const std::filesystem::path fsPath = ToFsPath(path);
  // A nonzero result here counts as a failed open, and errno sorts it into missing or unreadable
  // just as a real failure would.
  if (InjectedFileFault(FileOp::kOpenRead, fsPath) != 0) {
    return errno == ENOENT ? SettingsFileState::kMissing : SettingsFileState::kUnreadable;
  }
  // Without waiting: opening a FIFO for reading would block until a writer came.
  const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR, as when a folder part of the path is a regular file, also counts as missing rather
    // than unreadable.
    return errno == ENOENT || errno == ENOTDIR ? SettingsFileState::kMissing : SettingsFileState::kUnreadable;
  }
  struct stat st {};
  // fstat runs on the opened descriptor, so the type checked is that of the file actually read;
  // folders, FIFOs and devices end here as kUnreadable.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return SettingsFileState::kUnreadable;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      // Partial content from earlier reads is dropped, so a failed read never leaves half a file
      // in bytes.
      bytes.clear();
      return SettingsFileState::kUnreadable;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return SettingsFileState::kRead;
}

SettingsFileText ReadSettingsFile(const CString& path) {
  SettingsFileText file;
  std::string bytes;
  file.state = ReadFileBytes(path, bytes);
  if (file.state != SettingsFileState::kRead) return file;
  // No text file of ours holds a NUL byte (UTF-16 text included).
  if (bytes.find('\0') != std::string::npos) {
    file.state = SettingsFileState::kUnreadable;
    return file;
  }
  file.utf8Bom = bytes.starts_with(kUtf8Bom);
  // The mark is removed so that the first line starts with the file's real text.
  if (file.utf8Bom) bytes.erase(0, kUtf8Bom.size());
  file.bytes = std::move(bytes);
  return file;
}

void ForEachLineOf(std::string_view bytes, const std::function<void(std::string_view line, bool ended)>& onLine) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    // For "a\nb" the callback gets ("a", true) then ("b", false); for "a\n" it gets only ("a",
    // true), because pos then equals the size and the loop ends.
    const size_t lf = bytes.find('\n', pos);
    if (lf == std::string_view::npos) {
      onLine(bytes.substr(pos), false);
      return;
    }
    onLine(bytes.substr(pos, lf - pos), true);
    pos = lf + 1;
  }
}

CString SettingsLineText(const SettingsFileText& file, std::string_view line, int codePage) {
  return BytesToText(line, file.utf8Bom ? CP_UTF8 : codePage);
}

std::string SettingsFileBytes(const CString& text, int codePage) {
  // The strict encoding gives no value when some character has no form in codePage; only then is
  // the whole text written as UTF-8 behind the mark.
  if (std::optional<std::string> bytes = EncodeText(text.View(), codePage, ConvMode::kStrict)) return *bytes;
  return std::string(kUtf8Bom) + TextToBytes(text.View(), CP_UTF8);
}

void ReportUnsavedSettingsFile(const CString& path) {
  GetUiHooks().MessageBox(CString::Build(u"設定ファイル「%s」を保存できませんでした。", path), CString(kAppCaption),
                          MB_OK | MB_ICONERROR);
}

void ReportUnreadableSettingsFile(const CString& path) {
  GetUiHooks().MessageBox(CString::Build(u"設定ファイル「%s」を読み込めませんでした。既定の設定で続けます。", path),
                          CString(kAppCaption), MB_OK | MB_ICONWARNING);
}
