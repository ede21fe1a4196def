// Formatting into the shared text buffer, and joining a name to the base directory.
#pragma once

extern char dynstr_buffer[512];         // dynstr's result; each call overwrites the previous one
extern char curr_absolute_path[260];    // base directory for GetAbsPath; the game leaves it empty
extern char retv_absolute_path[260];    // GetAbsPath's result

// printf-style formatting into dynstr_buffer, truncated to 511 characters; returns the buffer.
char* dynstr(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// curr_absolute_path followed by name, truncated to 259 characters, in retv_absolute_path.
char* GetAbsPath(const char* name);
