#include "webclient/send_failure.h"

#include <string>

namespace {

// The start of an answer's text kept in a log line.
constexpr int kMaxErrorTextChars = 200;

// The answer of a front server whose service is not there.
bool IsServiceUnavailableStatus(int status) { return status == 502 || status == 503 || status == 504; }

}  // namespace

SendFailure ClassifySendFailure(const RequestEnd& end) {
  if (!end.connected) return SendFailure::kNotTaken;
  if (end.answered && IsServiceUnavailableStatus(end.status)) return SendFailure::kNotTaken;
  if (!end.carriesData)
    return end.answered && (end.whole || end.status != 200) ? SendFailure::kRefused : SendFailure::kNotTaken;
  if (!end.answered) return end.bodyOut ? SendFailure::kDataReached : SendFailure::kNotTaken;
  if (end.status == 200 && !end.whole) return SendFailure::kDataReached;
  return SendFailure::kRefused;
}

CString ServiceErrorText(const std::string& body, int errorCode) {
  // Whitespace runs and control characters become one space.
  const CString answer = CString::FromUtf8(body);
  CString text;
  bool space = false;
  for (const char16_t c : answer.View()) {
    if (text.GetLength() >= kMaxErrorTextChars) {
      text += u"…";
      break;
    }
    if (c <= u' ' || c == u'\x7F') {
      space = !text.IsEmpty();
      continue;
    }
    if (space) text += u' ';
    space = false;
    text += c;
  }
  if (errorCode != 0) text = CString::Build(u"エラーコード %d", errorCode) + (text.IsEmpty() ? u"" : u" ") + text;
  return text;
}
