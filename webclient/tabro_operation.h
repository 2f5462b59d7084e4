#pragma once
// CTabroOperation: the program's one client of the document web service
// (theApp.m_Operation). It holds the service settings, the document request the
// main dialog fills before each job, the saving options and the state of the last
// request. What it needs of the application comes through its host (SetHost).
// Every operation is synchronous on the calling thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "jobsheet/command/output_format.h"
#include "platform/enum_count.h"
#include "platform/paths.h"
#include "webclient/operation_host.h"
#include "webclient/send_failure.h"

namespace json {
class CJson;
}
class FormBody;

// Service settings ("TabroSystem.ini", "TabroSystemOnpremises.ini" and the
// deployment file "TabroDeployment.ini").
struct SERVERSETTING {
  int m_OperationMode = 0;      // 0 cloud, 1 on-premises server named in the file, 101 on-premises file
  int m_Timeout = 0;            // receive time-out in seconds; 0 the default limits (TimeLimits)
  int16_t m_ProxyType = 0;      // -1 leave alone; 1 direct; 0, 3, 4 and others: environment proxy
  CString m_ServerBaseUrl;      // scheme, host and optional port; request paths are appended
  CString m_AltServerBaseUrl;   // used while the host asks for the alternative server
  CString m_UserId;
  CString m_Password;
  CString m_AccessKey;
  CString m_OnpremisesServer;   // key "OnpremisesServer"
};

// A line of a settings file that would set a service address but for blanks
// before its "=" ("ServerBaseUrl = http://..."), kept to be named when the
// address is missing.
struct BlankedKeyLine {
  CString file;  // full path of the settings file
  CString key;   // "ServerBaseUrl", "AltServerBaseUrl" or "OnpremisesServer"
  CString line;
};

// The bounds of a request, in seconds: how long its connect may take, and how
// long it may go silent, or move less than kMinBytesPerSecond a second while it
// sends the form or reads the answer, before it ends. A transfer that keeps
// moving takes as long as it needs. totalSeconds, when not 0, bounds the whole
// request (only the start-up pair has one). A time-out of 0 stands for the
// defaults: "the platform's default" must still be a finite wait.
struct TimeLimits {
  int connectSeconds = 10;
  int idleSeconds = 120;
  int totalSeconds = 0;
};
// A time-out T set in the settings: T for the silence and the floor rate, and
// T, at most kConnectLimitSeconds, for the connect: a host that drops packets is
// told in seconds, not after the kernel's retries.
inline constexpr int kConnectLimitSeconds = 10;
// The floor rate of a transfer in either direction.
inline constexpr long kMinBytesPerSecond = 1024;
// Once the body is acknowledged, a proxy or gateway may still be forwarding it:
// the silence starts to count after as long again as the body took to go out,
// at most this many seconds.
inline constexpr int kMaxInFlightSeconds = 300;

// The document request of the next job.
struct DOCREQUEST {
  OutputFormat m_DocType = OutputFormat::kPdf;  // the job's output format
  CString m_SourcePath;         // full path of the input file
  CString m_DefaultName;        // document name stem; the download name when the answer names none
  CString m_BaseName;           // stem of the saved file when set
  CString m_NameSuffix;         // "#" + command, "$" + command or "$", or empty
  CString m_ExplicitName;       // the upload name verbatim, when set
  CString m_CharCode;           // "UTF8", "SJIS" or empty
};

// Results of SendDocumentJob.
enum : int {
  DOCJOB_DONE = 0,            // saved, or the user declined to overwrite
  DOCJOB_NAME_TOO_LONG = 2,   // the upload name has 200 characters or more
  DOCJOB_DATA_NOT_UTF8 = 3,   // the data could not be converted to UTF-8
  DOCJOB_NAME_NOT_UTF8 = 4,   // the upload name could not be converted to UTF-8
  DOCJOB_IN_USE = 11,         // the file to overwrite stayed in use after a retry
  DOCJOB_NOT_SAVED = 12,      // the document could not be written
  DOCJOB_REFUSED = 14,        // the service refused with a JSON answer
  DOCJOB_BAD_REFUSAL = 15,    // the service refused with something that is not JSON
  DOCJOB_NO_DOCUMENT = 16,    // the document request failed
  DOCJOB_NO_DATA = 17,        // the grid gave no CSV text
  DOCJOB_NOT_A_DOCUMENT = 18, // the answer is not the kind of document asked for
};

// Where a form POST stopped: the second number of its failure messages.
enum : int {
  POSTSTEP_URL = 1,       // splitting the URL
  POSTSTEP_SESSION = 2,   // opening the session
  POSTSTEP_PROXY = 3,     // the proxy setting
  POSTSTEP_TIMEOUT = 4,   // the receive time-out
  POSTSTEP_SEND = 5,      // connecting and sending (every transfer error)
};

// Request kinds of PostForm (also the first number of its failure messages).
enum : int { REQKIND_TOKEN = 1, REQKIND_DOCUMENT = 2, REQKIND_COMMAND = 3 };

// Save-name modes and time-stamp modes of a document job.
enum : int { SAVENAME_NUMBERED = 0, SAVENAME_OVERWRITE = 1, SAVENAME_TESTRUN = 2 };
enum : int { TIMESTAMP_NONE = 0, TIMESTAMP_TIME = 1, TIMESTAMP_DATE = 10, TIMESTAMP_DATETIME = 11 };

// File names in the program folder.
inline constexpr const char16_t* kSystemIniName = u"TabroSystem.ini";
inline constexpr const char16_t* kOnpremisesIniName = u"TabroSystemOnpremises.ini";
inline constexpr const char16_t* kDeploymentIniName = u"TabroDeployment.ini";

class CTabroOperation {
 public:
  CTabroOperation();
  // The application the client serves; it must outlive the client's use. Until
  // one is set, a host with no folders, no settings and empty grids answers.
  void SetHost(COperationHost* host);

  SERVERSETTING m_Server;
  int m_Initialized = 0;        // 1 once the settings files were read; saved documents open only then
  bool m_NoDeploymentFile = false;  // the last read found no deployment file
  CString m_SaveFolder;         // created before saving when set (nothing sets it)
  DOCREQUEST m_Request;
  uint32_t m_LastError = 0;     // libcurl code of the last failed transport step; 0 at each start
  // How the last request ended: whether it connected, sent its body and was
  // answered, and what happened, on one line. Each request sets it.
  RequestEnd m_LastRequest;
  // How the last document job failed on the service's part (kNone when it did
  // not, or failed elsewhere), and what happened then, on the one line a
  // watched input's log (the watch folder's "Log.txt") keeps; a document that
  // could not be saved leaves its line too. Each job clears both.
  SendFailure m_SendFailure = SendFailure::kNone;
  CString m_FailureWhat;
  // An unattended watched input's failure boxes wait for nobody: they are not
  // shown, and the job's first one's text is kept here for the caller, who
  // tells it without waiting. Each job clears it.
  CString m_UnshownMessage;
  // The last request failed before any service answered it: no usable address,
  // nothing reached at it, or a silent service. Its box said what to check; a
  // missing token then is no account's fault.
  bool m_NoServiceAnswer = false;
  // Address lines the settings files hold with blanks before their "=".
  std::vector<BlankedKeyLine> m_BlankedKeyLines;
  CString m_DownloadName;       // stem of the last returned document
  int m_DataSource = 0;         // which data the next job uploads: 0, 1 or other
  CString m_OutputFolder;       // folder of the saved document; empty: the host's save directory
  int m_OpenAfterSave = 0;      // open a saved PDF or Excel document
  // The last document job wrote its document and closed it. A job that ended
  // otherwise (declined overwrite, file in use, refused answer) saved nothing.
  bool m_DocumentSaved = false;
  // Called with the document's path and identity right before a whole document
  // is put in place, on the thread that saves it; unset: nothing is called.
  std::function<void(const CString& document, const FileIdentity& whole)> m_BeforeDocumentInPlace;
  // A watched document found no program to open it, or a watched job wrote a
  // CSV, and the user was told so (once a session each).
  bool m_NoViewerNoticeShown = false;
  bool m_CsvOutputNoticeShown = false;
  int m_TimestampMode = 0;      // TIMESTAMP_*
  int m_SaveNameMode = 0;       // SAVENAME_*
  int m_ShowMessages = 0;       // failures shown in message boxes
  // The limits of a request while m_Server.m_Timeout is 0 (tests shorten them).
  TimeLimits m_DefaultTimeLimits;
  // How long one second of every limit lasts. Tests shorten it to run a case
  // of minutes in seconds; the program keeps a second.
  std::chrono::milliseconds m_LimitSecond{1000};
  // The limits of the requests made at start (the token and the print counts),
  // when shorter than the others; totalSeconds bounds the two together. A
  // service host that does not answer, or answers without end, holds the new
  // window this long at most. Later requests keep the others.
  TimeLimits m_StartupTimeLimits{kStartupLimitSeconds, kStartupLimitSeconds, kStartupTotalSeconds};
  static constexpr int kStartupLimitSeconds = 4;
  static constexpr int kStartupTotalSeconds = 6;

  // ---- settings files (in the host's program folder) ----
  // Reads "TabroSystemOnpremises.ini" when present: mode 101, base URL, user and
  // password from it. Sets m_Initialized.
  void LoadOnpremisesIni();
  // Reads "TabroSystem.ini" (proxy -1 and time-out 600 when it is missing), then the
  // deployment values. Sets m_Initialized. A mode 101 that comes from this file (the
  // on-premises file is gone) reads as mode 0, and a message box says so.
  void LoadSystemIni();
  // Reads "TabroDeployment.ini": base URLs, user, password, access key and client
  // identification number. In mode 101 the base URL, user and password of the
  // on-premises file are kept. A missing file changes nothing but
  // m_NoDeploymentFile, which lets a failed request say where the address belongs.
  void LoadDeploymentIni();
  // Writes "TabroSystem.ini" from m_Server; a file that cannot be written (a full
  // disk, a read-only folder) is left as it was and said in a box. In mode 1
  // a server that would not read back as written (a line over 999 bytes, that is
  // over 981 bytes of value; a control character; a trailing blank; a character
  // Shift_JIS lacks) is left out, the other settings are written, and a message
  // box says the server was not saved.
  void SaveSystemIni();
  // Whether SaveSystemIni can store this on-premises server so that it reads
  // back as written.
  static bool IsStorableServer(const CString& server);

  // ---- transport ----
  // One form POST. Returns the answer body (exactly contentLength bytes), or nullopt
  // when a step failed, the answer had no or a zero Content-Length, or the body
  // could not be read whole. status and contentLength are set once the answer's
  // headers arrived; errorCode gets "csvTabro-Error-Code" of a non-200 answer that
  // carries it; otherwise the out values are left untouched. Failed steps 1 to 5
  // show "サービスに接続できません。(kind-step)" while m_ShowMessages is set;
  // a request without a usable address names the file and the key that set it
  // (an "http" or "https" URL with a host), one that reached no service names
  // the address and what to check, and one ended for slowness, or whose body
  // went out without an answer, says so instead (and in m_LastRequest.what).
  std::optional<std::string> PostForm(const CString& url, const char* body, size_t bodyLength,
                                      uint32_t& contentLength, int& status, int kind,
                                      int& errorCode);
  // The same with a body read piece by piece as it goes out, on the transfer's
  // thread while this one waits: the body, and the cells it reads, stay as they
  // are until PostForm returns.
  std::optional<std::string> PostForm(const CString& url, FormBody& body, uint32_t& contentLength, int& status,
                                      int kind, int& errorCode);

  // ---- service requests ----
  // A fresh access token; empty when none was obtained.
  CString GetAccessToken();
  // Asks for the print counts and hands them to the host on success.
  void QueryPrintCount();
  // QueryPrintCount within m_StartupTimeLimits, as the program starts; later
  // requests keep their own limits however it ends.
  void QueryPrintCountAtStart();
  // The document job: DOCJOB_DONE when saved (or declined by the user), else
  // another DOCJOB_* result.
  int SendDocumentJob();

  // ---- grid serialisers: UTF-8 CSV text, CR LF after each non-empty line ----
  std::string SerializeDataGrid();    // the host's m_DataGrid over the edit counts
  std::string SerializeEditGrid();    // the host's m_EditGrid over the send counts
  std::string SerializeUploadGrid();  // the host's m_UploadGrid over the edit counts

  // The base URL of requests: in mode 1 the on-premises server of the system
  // settings; otherwise the alternative one while the host asks for it, else m_ServerBaseUrl (the deployment's, or in mode 101 the on-premises file's).
  CString BaseUrl() const;
  // A file name from the service as a bare name inside a folder; empty when unusable.
  static CString SafeFileName(const CString& name);

 private:
  COperationHost* m_Host;
  // The limits of the next request: by the time-out when one is set, at start
  // no longer than m_StartupTimeLimits, the whole request no longer than what
  // is left of the start-up's time (at least a second).
  TimeLimits RequestTimeLimits() const;
  // The limit in real time (m_LimitSecond a second).
  std::chrono::milliseconds LimitTime(int64_t seconds) const;
  // Where the address of requests is set, for the messages: the file, and the
  // key in it.
  CString AddressSource(CString& key) const;
  bool m_Starting = false;  // the start-up requests are running
  std::chrono::steady_clock::time_point m_StartupEnds{};  // while m_Starting
  // Shows a failure in a message box while m_ShowMessages is set; for an
  // unattended input keeps its text in m_UnshownMessage instead.
  void ShowError(const CString& text, unsigned type);
  // The name the data is uploaded under.
  CString UploadName() const;
  // The character code a CSV document is asked for in: the request's own, else by
  // how the input came in and the code it was read in.
  CString CsvCharCode() const;
  // An informational box: for a window's input a box to answer; for a watched
  // one once a session, in a box that holds nothing up.
  void Notify(const CString& text, bool& shownThisSession);
  // The CSV command request; its answer is read and dropped.
  void PostCsvCommand(const CString& token, const CString& charCode);
  // The first path a document is saved under by the saving options; mode gets the
  // save-name mode in force and overwrite whether it replaces a file.
  CString SavePath(const CString& extension, bool& overwrite, int& mode) const;
  // Saves the returned document by the saving options (name, number, the overwrite
  // and in-use questions), then opens or announces it. The job's result (DOCJOB_*).
  int SaveDocument(const std::string& document, const CString& extension, bool csvOutput);
  // The box of a document that could not be saved at path, and its log line:
  // the folder, the reason and where another is chosen. DOCJOB_NOT_SAVED.
  int SaveFailed(const CString& path, const CString& reason);
  // The input is a watched file that no question brought to a person.
  bool Unattended() const { return m_Host->InputKind() == INPUT_WATCH_FOLDER; }
  // Notes how the job failed on the service's part from the request that
  // ended it; returns result.
  int FailedAt(const RequestEnd& end, int result);
  // Reads a service answer (UTF-8) as JSON into value; false when it is not JSON.
  static bool ParseAnswer(const std::string& body, json::CJson& value);
  // The second paragraph of an error answer's box: its status, the service's
  // error number (unless kNoErrorCode) and own text, and what to do (the
  // account's keys and file for a 401, a later try for a 5xx). Empty for a
  // 200 or no answer at all.
  CString ErrorAnswerDetail(int status, int errorCode, const std::optional<std::string>& body) const;
  static constexpr int kNoErrorCode = -1;  // no "csvTabro-Error-Code" came
  static constexpr const char16_t* kAuthenticationError = u"認証エラー";
  // ErrorAnswerDetail of the last token request.
  CString m_TokenRefusal;
};
