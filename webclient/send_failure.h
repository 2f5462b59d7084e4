#pragma once
// How a failed send stands with the service: whether the service may have
// taken the job. Where nobody is at the desk, only a job the service certainly
// did not take is sent again by itself; a body that reached the service may
// have become a document (and been counted), so it goes again only when a
// person puts the file in again.

#include "platform/cstring.h"

enum class SendFailure {
  kNone,         // the service's part did not fail
  kNotTaken,     // the service certainly did not take the job: it may go again
  kDataReached,  // the data reached the service and no document came back
  kRefused,      // the service answered and refused the job, the account or the data
};

// How one request ended, as far as it went.
struct RequestEnd {
  bool carriesData = false;  // the document request, which carries the job's data
  bool connected = false;    // a connection was made and the request began on it
  bool bodyOut = false;      // the whole body went into the connection
  bool answered = false;     // a status line came back
  int status = 0;            // its status, once answered
  bool whole = false;        // the answer came whole
  CString what;              // what happened, on one line: the address and the end
};

// The rule: no connection, an answer of a front that the service is not there
// (502, 503, 504), or a request without the data (the token) that got no whole
// answer, is not taken; so is a body that never went out whole. A body that
// went out whole without a whole answer reached the service. Any other answer
// (401, 4xx, 500, a whole answer that is no document) refuses.
SendFailure ClassifySendFailure(const RequestEnd& end);

// The service's own words of a refusal, on one line for a log: its error
// number when it gave one, and the start of its answer's text.
CString ServiceErrorText(const std::string& body, int errorCode);
