// CTabroClientDlg::SendJob and ResetJobSettings: the two ends of one job.
#include <algorithm>

#include "app/tabro_client_dlg.h"
#include "platform/paths.h"

unsigned CTabroClientDlg::SendJob(int test, int dataSource, const CString& outputFolder, int openAfterSave,
                                  int timestampMode) {
  // Which command goes out: a stored job sent as chosen (SEND_REUSE_JOB) sends
  // the command it stored, in m_Command since the choice, with the data as
  // loaded. Every other road (the sheet, a watched file, a stored job run
  // through its tools) sends the command rebuilt from the record the pages
  // laid out. The command travels in the upload's name ("#" or "$" and the
  // command after the stem), not in a field of its own.
  if (dataSource == SEND_REUSE_JOB) {
    dataSource = SEND_DATA_GRID;
  } else {
    m_Command = BuildCommandText();
  }
  CTabroOperation& op = theApp.m_Operation;
  DOCREQUEST& req = op.m_Request;
  // Each job starts from a cleared request: nothing of the previous job is sent.
  req = DOCREQUEST{};
  req.m_SourcePath = m_InputPath;
  // A number that names no format asks for a PDF, as a request does before it is set.
  req.m_DocType = FindOutputFormat(m_JobSetting.m_OutputFormat) ? m_JobSetting.m_OutputFormat : OutputFormat::kPdf;
  switch (m_JobSetting.m_CharCode) {
    case OutputCharCode::kUtf8: req.m_CharCode = u"UTF8"; break;
    case OutputCharCode::kSjis: req.m_CharCode = u"SJIS"; break;
    case OutputCharCode::kNone: req.m_CharCode.Empty(); break;
  }
  req.m_DefaultName = m_OutputName.IsEmpty() ? m_BaseName : m_OutputName;
  if (test) {
    req.m_NameSuffix = u"$" + m_Command;
  } else {
    req.m_NameSuffix = m_Command.IsEmpty() ? CString() : u"#" + m_Command;
  }
  op.m_DataSource = dataSource;
  op.m_OutputFolder = outputFolder;
  op.m_OpenAfterSave = openAfterSave;
  op.m_TimestampMode = timestampMode;
  op.m_SaveNameMode = test ? SAVENAME_TESTRUN : (theApp.m_SameFileNameOverWrite == 0 ? SAVENAME_OVERWRITE
                                                                                      : SAVENAME_NUMBERED);
  // A watched input is noted with its document right before the document is
  // put in place: a kill before the input's deletion then does not send it again.
  op.m_BeforeDocumentInPlace = nullptr;
  if (!test && IsWatchedInput(theApp.m_InputKind)) {
    op.m_BeforeDocumentInPlace = [](const CString& document, const FileIdentity& whole) {
      theApp.m_WatchedInput.Running().NoteDocumentComing(document, whole);
    };
  }
  const unsigned result = static_cast<unsigned>(op.SendDocumentJob());
  op.m_BeforeDocumentInPlace = nullptr;
  // Only a document that was written and closed lets the input go: a declined
  // overwrite or a file left in use ends the job as done but saved nothing.
  const bool saved = result == 0 && op.m_DocumentSaved;
  m_LastSendResult = saved ? SendEnd::kSaved : SendEnd::kNotSaved;
  // Only the very file that was read is deleted: one renamed over its name
  // since then is another input and stays.
  if (m_DeleteAfterSend && !test && saved && !m_InputPath.IsEmpty()) {
    const RemoveOutcome removed = theApp.m_WatchedInput.RemoveInput(m_InputPath, theApp.m_SourceIdentity,
                                                                    IsWatchedInput(theApp.m_InputKind));
    if (removed == RemoveOutcome::kRemoved || removed == RemoveOutcome::kGone) m_InputPath.Empty();
  }
  return result;
}

void CTabroClientDlg::ResetJobSettings(int flag) {
  m_JobSetting.Reset();
  std::fill(std::begin(m_ColumnCodes), std::end(m_ColumnCodes), 0);
  m_UsedColumns.clear();
  if (flag == RESET_JOB_AND_GRIDS) {
    theApp.m_EditCols = theApp.m_EditRows = theApp.m_DataCols = theApp.m_DataRows = theApp.m_SendRows = 0;
    theApp.m_DataGrid.Clear();
    theApp.m_EditGrid.Clear();
    theApp.m_InputHeadings.clear();
    theApp.m_ChainHeadings.clear();
  }
  theApp.m_RowFilledCount.fill(0);
  theApp.m_RowTextCount.fill(0);
  theApp.m_RowLastTextCol.fill(0);
  theApp.m_RowFieldCount.fill(0);
}
