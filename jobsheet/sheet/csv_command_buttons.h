#pragma once
// The CSV page's per-column command buttons, by the control ids of the page's
// template (res/ takes its ids from here). The enable rules decide for each
// button of kButtons; every table of the buttons is sized from it.

#include <iterator>

namespace csvcmd {
enum : int {
  B_DATAHEADER = 1041, B_EDIT = 1078, B_FILTER = 1044, B_SORT = 1042, B_COLUMNS = 1086, B_SUM = 1045,
  B_COUNT = 1046, B_ROWTOTAL = 1053, B_COLOR = 1043, B_GROUP = 1079, B_PAGEBREAK = 1081, B_CODE39 = 1047,
  B_QR = 1048, B_SEAL = 1049, B_APPROVAL = 1050, B_SUBJECT = 1052, B_TIMESPAN = 1055, B_AVERAGE = 1056,
  B_CLEAR = 1038,
};
inline constexpr int kButtons[] = {B_DATAHEADER, B_EDIT, B_FILTER, B_SORT, B_COLUMNS, B_SUM, B_COUNT,
                                   B_ROWTOTAL, B_COLOR, B_GROUP, B_PAGEBREAK, B_CODE39, B_QR, B_SEAL,
                                   B_APPROVAL, B_SUBJECT, B_TIMESPAN, B_AVERAGE, B_CLEAR};
inline constexpr int kButtonCount = static_cast<int>(std::size(kButtons));
}  // namespace csvcmd
