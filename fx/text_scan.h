// Formatted scanning of bytes in memory, by the rules the C library's scanf reads a stream with.
#pragma once

#include <cstddef>

// The bytes being scanned and how far the scanning has come. Nothing is copied: the bytes must
// outlive the scan.
struct TextScan {
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
  std::size_t at = 0;  // bytes consumed so far
};

// The scanner reached the end of the bytes.
inline bool ScanAtEnd(const TextScan& s) { return s.at >= s.size; }

// The next byte, consumed, or -1 at the end (as fgetc gives it). Inline: every byte of an effect's
// texels comes through here.
inline int ScanByte(TextScan& s) { return s.at < s.size ? s.bytes[s.at++] : -1; }

// Scans as fscanf does on a stream that holds the same bytes, for the directives the effect files
// use: white space (any run of it, or none), a byte that must match, "%d" (int*), "%f" (float*)
// and "%n" (int*). Returns the number of values stored, or -1 (EOF) when the bytes ended before the
// first one. A directive that fails leaves consumed what the C library leaves consumed: a number
// cut short keeps the bytes it read but the last one (a lone sign stays read), "nan" and "inf"
// misspelt keep the bytes up to and with the wrong one. Numbers are read as glibc reads them:
// "%d" in decimal, its value the low 32 bits of the number held to 64 bits; "%f" with signs, a
// decimal point, exponents, hexadecimal, "inf", "infinity" and "nan", converted by strtof.
// Anything else in the format is a programming error and ends the scan as a failed match.
int ScanFormat(TextScan& s, const char* format, ...);

// ScanFormat(s, "%d", out) without the format's walk: the reader of an effect's texels calls it
// once a value.
int ScanDecimal(TextScan& s, int* out);
