// The document job: token, optional CSV command, upload of the data, and saving,
// opening or announcing the returned document.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <future>
#include <optional>
#include <string_view>
#include <system_error>

#include "grid/csv_text_file.h"
#include "grid/input_kind.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/ui_hooks.h"
#include "webclient/form_body.h"
#include "webclient/json.h"
#include "webclient/tabro_operation.h"
#include "webclient/web_codecs.h"

namespace {

constexpr char16_t kNotCreated[] = u"ドキュメントの作成に失敗しました";
constexpr char16_t kNotFetched[] = u"ドキュメントの取得に失敗しました";
constexpr char16_t kNotSaved[] = u"ドキュメントを保存できませんでした";
// The second paragraph of a failed save: the folder, the reason, where to choose another.
constexpr char16_t kNotSavedWhy[] =
    u"\n\nフォルダ「%s」に保存できません（%s）。"
    u"保存先のフォルダは「ユーザー設定」→「出力ドキュメント」で選べます。";
// Why a save failed, by the system's error number; others name the number.
struct SaveFailureReason {
  int error;
  const char16_t* text;
};
constexpr SaveFailureReason kSaveFailureReasons[] = {
    {ENOSPC, u"ディスクの空き容量が足りません"},
    {EDQUOT, u"ディスクの使用量の上限に達しています"},
    {EROFS, u"読み取り専用の場所です"},
    {EACCES, u"書き込む権限がありません"},
    {EPERM, u"書き込む権限がありません"},
    {EISDIR, u"ドキュメントと同じ名前のフォルダがあります"},
    {EFBIG, u"ファイルの大きさの上限を超えました"},
    {ENOENT, u"フォルダがありません"},
    {ENOTDIR, u"フォルダがありません"},
    {ENAMETOOLONG, u"名前が長すぎます"},
    {EIO, u"ディスクの読み書きでエラーが起きました"},
};
static_assert(std::size(kSaveFailureReasons) == 11);
constexpr char16_t kOtherSaveFailure[] = u"システムのエラー %d";
constexpr char16_t kNumbersUsedUp[] = u"番号付きの名前が(%d)まですべて使われています";

CString SaveFailureReasonText(int error) {
  for (const SaveFailureReason& reason : kSaveFailureReasons) {
    if (reason.error == error) return reason.text;
  }
  return CString::Build(kOtherSaveFailure, error);
}

// Upload names of this many characters or more are refused.
constexpr int kMaxUploadName = 200;
// Numbered names are tried up to this number; beyond it the save fails.
constexpr int kMaxNumberedName = 100000;

// Appends text as ANSI up to its first zero; false when it held one: a form's
// text ends there.
bool AppendAnsiUpToZero(const CString& text, std::string& out) {
  const std::u16string_view v = text.View();
  const size_t zero = v.find(u'\0');
  out += TextToBytes(v.substr(0, zero), CP_ACP);
  return zero == std::u16string_view::npos;
}

bool PathExists(const CString& path) {
  std::error_code ec;
  return std::filesystem::exists(ToFsPath(path), ec);
}

CString TimeStamp(int mode) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  switch (mode) {
    case TIMESTAMP_TIME: return CString::Build(u"%02d%02d%02d", t.tm_hour, t.tm_min, t.tm_sec);
    case TIMESTAMP_DATE: return CString::Build(u"%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    case TIMESTAMP_DATETIME:
      return CString::Build(u"%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                            t.tm_hour, t.tm_min, t.tm_sec);
    default: return CString();
  }
}

// Writes the document into a temporary file beside path and puts it in place
// only once it is whole: replacing the old file (overwrite) or under a name no
// file has (errno EEXIST when one took it). On any failure the old file stays
// and no temporary file is left.
using BeforeInPlace = std::function<void(const CString& document, const FileIdentity& whole)>;

bool WriteDocumentFile(const CString& path, bool overwrite, std::string_view bytes,
                       const BeforeInPlace& beforeInPlace) {
  AtomicFileWriter writer;
  if (!writer.Begin(path)) return false;
  if (beforeInPlace) writer.BeforeInPlace([&](const FileIdentity& whole) { beforeInPlace(path, whole); });
  if (!writer.Write(bytes)) return false;
  return overwrite ? writer.Commit() : writer.CommitNew();
}

// A file another program holds open for writing is in use: writing over it
// would take the file from under that program.
bool IsHeldOpenForWriting(const CString& path) {
  const int fd = ::open(ToFsPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = IsHeldForWriting(fd) == true;
  ::close(fd);
  return held;
}

// Writes a document as WriteDocumentFile does, but never over a file in use
// (false with errno EBUSY).
bool WriteDocumentUnlessInUse(const CString& path, bool overwrite, std::string_view bytes,
                              const BeforeInPlace& beforeInPlace) {
  if (overwrite && IsHeldOpenForWriting(path)) {
    errno = EBUSY;
    return false;
  }
  errno = 0;  // a refusal that sets no errno is no file in use
  return WriteDocumentFile(path, overwrite, bytes, beforeInPlace);
}

// Whether a failed write met a file in use, rather than a full disk, a
// read-only folder or file, or any other failure.
bool FailedOnFileInUse(int error) { return error == EBUSY || error == ETXTBSY; }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Whether an answer is the document the job asked for: a PDF starts with its
// signature, an Excel book is a ZIP, and a CSV is text in the asked code (an
// HTML page from a proxy or a maintenance page is none of them). No answer is
// the document of a number that names no format.
bool IsAskedDocument(std::string_view body, const OUTPUTFORMATINFO* format, const CString& charCode) {
  if (format == nullptr) return false;
  if (!format->textDocument) return StartsWith(body, format->signature);
  std::string_view rest = body;
  if (StartsWith(rest, "\xEF\xBB\xBF")) rest.remove_prefix(3);
  const size_t first = rest.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && rest[first] == '<') return false;
  const int code = DetectTextEncoding(body.data(), body.size());
  return charCode == u"UTF8" ? code == TEXTENC_UTF8 : (code == TEXTENC_ANSI || code == TEXTENC_UTF8);
}

}  // namespace

std::string CTabroOperation::SerializeDataGrid() {
  const CGridSet& g = m_Host->Grids();
  return CsvText(g.m_DataGrid, g.m_EditRows, g.m_EditCols);
}

std::string CTabroOperation::SerializeEditGrid() {
  const CGridSet& g = m_Host->Grids();
  return CsvText(g.m_EditGrid, g.m_SendRows, g.m_SendCols);
}

std::string CTabroOperation::SerializeUploadGrid() {
  const CGridSet& g = m_Host->Grids();
  return CsvText(g.m_UploadGrid, g.m_EditRows, g.m_EditCols);
}

CString CTabroOperation::UploadName() const {
  const DOCREQUEST& req = m_Request;
  if (!req.m_ExplicitName.IsEmpty()) return req.m_ExplicitName;
  if (!req.m_NameSuffix.IsEmpty()) return CString::Build(u"%s(%s).csv", req.m_DefaultName, req.m_NameSuffix);
  return CString::Build(u"%s.csv", req.m_DefaultName);
}

void CTabroOperation::Notify(const CString& text, bool& shownThisSession) {
  if (!IsWatchedInput(m_Host->InputKind())) {
    GetUiHooks().MessageBox(text, kAppCaption, MB_OK | MB_ICONINFORMATION);
  } else if (!shownThisSession) {
    // Nobody may be at the desk: said once a session, and the folder's next
    // file does not wait for an answer.
    shownThisSession = true;
    GetUiHooks().ShowModelessBox(text, kAppCaption, MB_OK | MB_ICONINFORMATION);
  }
}

CString CTabroOperation::CsvCharCode() const {
  if (!m_Request.m_CharCode.IsEmpty()) return m_Request.m_CharCode;
  switch (m_Host->InputKind()) {
    case INPUT_FILE_DIALOG:
    case INPUT_COMMAND_LINE:
    case INPUT_DROPPED:
    case INPUT_WATCH_FOLDER:
    case INPUT_REUSE_NEWFILE:
      return m_Host->Grids().m_SourceCodeType == CCsvTextFile::CODETYPE_SJIS ? CString(u"SJIS") : CString(u"UTF8");
    case INPUT_CLIPBOARD:
      return CString(u"UTF8");
    case INPUT_NONE:
      break;
  }
  return CString();
}

void CTabroOperation::PostCsvCommand(const CString& token, const CString& charCode) {
  std::string body;
  WideToAnsi(CString::Build(u"authorization=%s&command=%s&prm1=%s&prm2=%s&prm1=%s&prm4=%s&prm5=%s", token,
                            u"[#CharCode]", charCode, u"", u"", u"", u""),
             body);
  uint32_t length = 0;
  int status = 0;
  int errorCode = 0;
  const std::optional<std::string> answer =
      PostForm(BaseUrl() + u"/csvTabro/webapi/document/v1_0/CsvCmd/", body.c_str(), std::strlen(body.c_str()),
               length, status, REQKIND_COMMAND, errorCode);
  json::CJson dropped;
  if (answer) ParseAnswer(*answer, dropped);
}

int CTabroOperation::FailedAt(const RequestEnd& end, int result) {
  m_SendFailure = ClassifySendFailure(end);
  m_FailureWhat = end.what;
  return result;
}

int CTabroOperation::SendDocumentJob() {
  m_DocumentSaved = false;
  m_SendFailure = SendFailure::kNone;
  m_FailureWhat.Empty();
  m_UnshownMessage.Empty();
  const DOCREQUEST& req = m_Request;
  const CString uploadName = UploadName();
  if (uploadName.GetLength() >= kMaxUploadName) {
    ShowError(u"ファイル名が長すぎます。", MB_OK | MB_ICONWARNING);
    return DOCJOB_NAME_TOO_LONG;
  }
  CWaitCursor wait;  // until the job ends

  // A number that names no format has no row: its request is refused.
  const OUTPUTFORMATINFO* format = FindOutputFormat(req.m_DocType);
  const CString extension = format ? format->extension : u"";
  const CString formValue = format ? format->docTypeValue : u"";
  const bool csvOutput = format && format->textDocument;

  // A job with a join uploads the joined data grid: it is where the join leaves its result.
  const CGridSet& g = m_Host->Grids();
  const CTextGrid& grid = m_DataSource == 1 ? g.m_EditGrid : g.m_DataGrid;
  const int rows = m_DataSource == 1 ? g.m_SendRows : g.m_EditRows;
  const int cols = m_DataSource == 1 ? g.m_SendCols : g.m_EditCols;

  // The request needs the body's length before its first byte: it is counted
  // while the token is asked for. The cells only are read, and nothing changes
  // them while a request waits (the window only repaints).
  std::future<uint64_t> valueSize;
  try {
    valueSize = std::async(std::launch::async, [&grid, rows, cols] { return FormValueSize(grid, rows, cols); });
  } catch (const std::system_error&) {
    // No thread to spare: the transfer counts it.
  }

  // Without a token the job goes on: the service's answer decides. When no service
  // answered (no usable address, nothing reached at it, silence), the one box of
  // the token request has said what to check, and the others would only repeat it.
  const CString token = GetAccessToken();
  if (token.IsEmpty() && m_NoServiceAnswer) return FailedAt(m_LastRequest, DOCJOB_NO_DOCUMENT);
  // Where nobody is there, a token the service was not there to give stops
  // the job: it goes again by itself, rather than send the data for nothing.
  if (token.IsEmpty() && Unattended() && ClassifySendFailure(m_LastRequest) == SendFailure::kNotTaken) {
    ShowError(kAuthenticationError + m_TokenRefusal, MB_OK | MB_ICONWARNING);
    return FailedAt(m_LastRequest, DOCJOB_NO_DOCUMENT);
  }
  if (token.IsEmpty()) {
    if (valueSize.valid()) valueSize.wait();  // the message box lets the user act
    ShowError(kAuthenticationError + m_TokenRefusal, MB_OK | MB_ICONWARNING);
  }
  if (!HasCsvText(grid, rows, cols)) {
    ShowError(u"CSVの取得に失敗しました", MB_OK | MB_ICONWARNING);
    return DOCJOB_NO_DATA;
  }
  std::string name;
  if (!WideToUtf8(uploadName, name)) return DOCJOB_NAME_NOT_UTF8;

  // The data goes from the cells to the bytes sent in one pass as the transfer
  // sends them (the cells' text is always UTF-8 that converts); the fields around
  // it are the program's ANSI text. The cells are read on the transfer's thread:
  // nothing changes them meanwhile, as the window only repaints while it waits.
  std::string head;
  std::string tail;
  const bool whole = AppendAnsiUpToZero(CString::Build(u"accesstoken=%s&csvdata=", token), head);
  if (whole)
    AppendAnsiUpToZero(CString::Build(u"&doctype=%s&csvname=%s&csvencode=UTF-8", formValue,
                                      PercentEncodeBytes(name.data(), name.size())),
                       tail);
  FormBody documentBody = whole ? FormBody(std::move(head), grid, rows, cols, std::move(tail)) : FormBody(head);
  if (whole && valueSize.valid()) documentBody.UseValueSize(valueSize.get());

  // The CSV command's answer is read and dropped; its failure stops nothing.
  if (csvOutput) PostCsvCommand(token, CsvCharCode());

  uint32_t length = 0;
  int status = 0;
  int errorCode = kNoErrorCode;
  const std::optional<std::string> document =
      PostForm(BaseUrl() + u"/csvTabro/webapi/document/v1_0/csvTabroDoc/", documentBody, length, status,
               REQKIND_DOCUMENT, errorCode);
  RequestEnd sent = m_LastRequest;
  sent.carriesData = true;
  if (!document) {
    // An error answer that was not read whole still has its status to tell.
    ShowError(kNotCreated + ErrorAnswerDetail(status, errorCode, std::nullopt), MB_OK | MB_ICONWARNING);
    return FailedAt(sent, DOCJOB_NO_DOCUMENT);
  }
  if (status != 200) {
    json::CJson refusal;
    const bool parsed = ParseAnswer(*document, refusal);
    ShowError(kNotFetched + ErrorAnswerDetail(status, errorCode, document), MB_OK | MB_ICONWARNING);
    return FailedAt(sent, parsed ? DOCJOB_REFUSED : DOCJOB_BAD_REFUSAL);
  }
  if (!IsAskedDocument(*document, format, CsvCharCode())) {
    ShowError(kNotCreated, MB_OK | MB_ICONWARNING);
    sent.what += u": 応答は依頼した形式のドキュメントではありませんでした";
    return FailedAt(sent, DOCJOB_NOT_A_DOCUMENT);
  }
  return SaveDocument(*document, extension, csvOutput);
}

CString CTabroOperation::SavePath(const CString& extension, bool& overwrite, int& mode) const {
  const DOCREQUEST& req = m_Request;
  mode = (m_SaveNameMode == SAVENAME_OVERWRITE || m_SaveNameMode == SAVENAME_TESTRUN) ? m_SaveNameMode
                                                                                      : SAVENAME_NUMBERED;
  overwrite = mode == SAVENAME_OVERWRITE;  // unknown modes never overwrite
  const CString stem = req.m_BaseName.IsEmpty() ? m_DownloadName : req.m_BaseName;
  const bool inOutputFolder = mode != SAVENAME_TESTRUN && !m_OutputFolder.IsEmpty();
  if (!inOutputFolder && !m_SaveFolder.IsEmpty()) {
    std::error_code ec;
    std::filesystem::create_directories(ToFsPath(m_SaveFolder), ec);
  }
  const CString folder = mode == SAVENAME_TESTRUN ? m_Host->TestModeOutTemp()
                         : inOutputFolder         ? m_OutputFolder
                                                  : m_Host->SaveDirectory();
  // The chosen folder may not exist yet (a first run without a Desktop folder).
  if (!folder.IsEmpty()) {
    std::error_code ec;
    std::filesystem::create_directories(ToFsPath(folder), ec);
  }
  const CString first = inOutputFolder ? stem + TimeStamp(m_TimestampMode) : stem;
  return JoinPath(folder, CString::Build(u"%s.%s", first, extension));
}

int CTabroOperation::SaveFailed(const CString& path, const CString& reason) {
  const CString text = kNotSaved + CString::Build(kNotSavedWhy, FolderOf(path), reason);
  m_FailureWhat = text;
  m_FailureWhat.Replace(u"\n\n", u" ");
  ShowError(text, MB_OK | MB_ICONWARNING);
  return DOCJOB_NOT_SAVED;
}

int CTabroOperation::SaveDocument(const std::string& document, const CString& extension, bool csvOutput) {
  bool overwrite = false;
  int mode = SAVENAME_NUMBERED;
  CString path = SavePath(extension, overwrite, mode);
  // The modes that never overwrite move on to the next free number, "name(2).pdf"
  // and on; false when the numbers ran out.
  const CString firstPath = path;
  const CString numberedStem = firstPath.Left(firstPath.GetLength() - extension.GetLength() - 1);
  int number = 1;
  auto nextFreeName = [&]() {
    do {
      if (++number > kMaxNumberedName) return false;
      path = CString::Build(u"%s(%d).%s", numberedStem, number, extension);
    } while (PathExists(path));
    return true;
  };
  if (!overwrite && PathExists(path) && !nextFreeName())
    return SaveFailed(path, CString::Build(kNumbersUsedUp, kMaxNumberedName));

  // A CSV document asks before it overwrites; declining ends the job as done.
  if (csvOutput && PathExists(path)) {
    const int answer = GetUiHooks().MessageBox(
        CString::Build(u"’%s’\nが既に存在します。\n上書きしますか？", path), kAppCaption,
        MB_YESNO | MB_ICONWARNING);
    if (answer != IDYES) return DOCJOB_DONE;
  }

  // A name taken since it was checked gives way to the next.
  bool written = WriteDocumentUnlessInUse(path, overwrite, document, m_BeforeDocumentInPlace);
  while (!written && !overwrite && errno == EEXIST && nextFreeName())
    written = WriteDocumentFile(path, false, document, m_BeforeDocumentInPlace);
  if (!written) {
    // Only an overwrite meets an existing file here: the other modes create new
    // names. Only a file in use asks to try again; a full disk or a read-only
    // file is a failed save.
    if (overwrite && FailedOnFileInUse(errno) && PathExists(path)) {
      const int answer = GetUiHooks().MessageBox(
          u"このファイルは他のアプリケーションまたはユーザーによって使用中です。", kAppCaption, MB_RETRYCANCEL);
      if (answer != IDRETRY) return DOCJOB_DONE;
      if (!WriteDocumentUnlessInUse(path, overwrite, document, m_BeforeDocumentInPlace)) {
        GetUiHooks().MessageBox(u"ドキュメントを保存できませんでした。保存を中止しました。", kAppCaption,
                                MB_OK | MB_ICONWARNING);
        return DOCJOB_IN_USE;
      }
    } else {
      return SaveFailed(path, SaveFailureReasonText(errno));
    }
  }
  m_DocumentSaved = true;
  // Only the documents this instance made are removed at exit.
  if (mode == SAVENAME_TESTRUN) m_Host->RememberTestModeOutFile(path);

  if (csvOutput) {
    Notify(CString(OutputFormatInfo(m_Request.m_DocType).savedNotice), m_CsvOutputNoticeShown);
  } else if (m_OpenAfterSave && m_Initialized && !GetUiHooks().OpenDocument(path)) {
    // The document is saved either way; the user learns where when no program opens it.
    const CString notice =
        CString::Build(u"ドキュメントを保存しましたが、開くプログラムが見つかりませんでした。\n%s", path);
    Notify(notice, m_NoViewerNoticeShown);
  }
  return DOCJOB_DONE;
}
