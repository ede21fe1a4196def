// The one place a failed load is told: one line on standard error, `tarrowby: <kind> "<file>": <why>`.
#pragma once

// Tells one failed load: `kind` names what was being loaded ("pack", "picture", "font", "layout",
// "effect", "sound"), `file` the file or pack key, `why` what was wrong with it.
void ReportLoadFailure(const char* kind, const char* file, const char* why);

// Where the lines go: standard error unless a sink is set (tests record them); nullptr restores
// standard error. The line comes without its line break.
using LoadReportSink = void (*)(const char* line);
void SetLoadReportSink(LoadReportSink sink);
