#pragma once
// The join engine set up to replay the application's stored join definition on
// its data grid: the join step and the replay of a job sent as stored share it.

#include "edittools/join/addcsv_join.h"

// Grids, definition, additional CSV paths and names, column kinds and previews
// from theApp; the caller runs the join.
void PrepareJoinReplay(CAddcsvJoin& join);

// Replays the stored key join on the data grid without a window, under the wait
// cursor: the join's result (1 joined, 0 refused or failed).
int RunAddCsv();
