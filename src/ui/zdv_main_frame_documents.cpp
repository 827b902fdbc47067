// ZDVMainFrame: the documents and daily-reports pages. The lists are not filled yet; activating a
// tree node already asks for both.
#include "ui/zdv_main_frame.h"

void ZDVMainFrame::FillDocumentsList() {}

void ZDVMainFrame::FillReportsList() {}
