#pragma once
// SHEETSTATE: what the three pages of the job settings sheet share. There is one
// of it per run, owned by the run beside the CSV page's data (both live from the
// fill before the sheet opens to the send after it closes); the sheet, its three
// pages and the CSV page's data read and write it through a reference. No page
// keeps a copy of its own, so nothing has to be handed back when a page is left.

#include <cstdint>

#include "grid/grid_store.h"
#include "jobsheet/command/output_format.h"

struct SHEETSTATE {
  // The report kind as the pages hold it: DOC_KIND_TOOL_CROSS for a cross table
  // of the data-edit tools, which the record stores as DOC_KIND_CROSS.
  int m_ReportKind = 0;
  int m_SubKind = 0;
  int m_DataHeader = 0;   // "CsvHederTyp": 1 forbids labels and single forms
  OutputFormat m_OutputFormat = OutputFormat::kPdf;
  OutputCharCode m_CharCode = OutputCharCode::kUtf8;
  bool m_EditMode = false;
  bool m_EditModeForced = false;   // clipboard input: the grid is edited from the start
  // The detailed page's numbering choice: its tick box writes it here, the CSV
  // page's subject button reads it, and the table of detailed fields carries it
  // to and from the record.
  uint8_t m_Numbering = 0;
  int m_ColumnCodes[GRID_COLS] = {};
  int m_SubjectCol = 0;   // 1-based, 0 none
  int m_PageBreak = 0;
};
