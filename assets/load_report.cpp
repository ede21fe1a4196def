// The one failure sink of the loaders: each failed load becomes one prefixed line.
#include "assets/load_report.h"

#include <cstdio>

namespace {
LoadReportSink g_sink = nullptr;  // set by tests; lives for the whole run
}  // namespace

void SetLoadReportSink(LoadReportSink sink) { g_sink = sink; }

void ReportLoadFailure(const char* kind, const char* file, const char* why) {
  char line[1024];
  std::snprintf(line, sizeof line, "tarrowby: %s \"%s\": %s", kind ? kind : "file", file ? file : "(null)",
                why ? why : "could not be loaded");
  if (g_sink) {
    g_sink(line);
  } else {
    std::fprintf(stderr, "%s\n", line);
  }
}
