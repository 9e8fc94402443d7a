#pragma once
// Whole-file reads and the atomic replace every file of the stand-in is written with.
#include <cstdint>
#include <string>
#include <vector>

namespace devsim {

// False when the file cannot be opened or read, or is larger than maxBytes.
bool ReadWholeFile(const std::wstring& path, std::vector<uint8_t>& bytes, uint32_t maxBytes);

// Writes a temporary file beside path, flushes it to the disk and moves it over path in one step; the folder is
// created when missing. On any failure path keeps what it held.
bool ReplaceFileAtomically(const std::wstring& path, const std::vector<uint8_t>& bytes);

// Writes bytes at offset of the existing file path (not flushed).
bool WriteFileAt(const std::wstring& path, uint64_t offset, const std::vector<uint8_t>& bytes);

// Renames path to "<path>.damaged-<UTC time>" and returns that name; empty when it could not be moved.
std::wstring KeepFileAside(const std::wstring& path);

// The files KeepFileAside made for path, oldest first.
std::vector<std::wstring> FilesKeptAside(const std::wstring& path);

}  // namespace devsim
