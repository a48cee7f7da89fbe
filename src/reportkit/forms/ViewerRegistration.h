#pragma once
// Registers the report file viewer: its window, so the main window's close unloads it, and its
// ReportFIL as the command that Screen output and the View buttons call. The program calls it
// once at start-up, tests call it directly.

namespace jqv {

void RegisterReportViewerWindows();

}  // namespace jqv
