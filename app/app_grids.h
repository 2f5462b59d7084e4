#pragma once
// Routines over the application object's grids and join settings: each hands
// theApp's state to a grid engine.

#include "edittools/join/addcsv_join.h"
#include "platform/cstring.h"
#include "platform/paths.h"

// Path of additional CSV 0 or 1 of the join definition (empty for any other index).
// For a watched input (IsWatchedInput) the file is looked for in the folder's "Sub"
// sub-folder: watch folder + "/Sub/" + the stored path's file name.
CString GetAddCsvPath(int index);

// How the join opens the additional CSVs of theApp's input. For a watched
// input (theApp.m_WatchedInput) a link is refused, a file a writer holds is not
// read, and each file read in "Sub" is remembered for its deletion.
AddCsvOpening AddCsvOpeningForInput();
