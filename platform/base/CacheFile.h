// Reading a file of the program's cache, which anything may stand in place of: a link, a pipe, a
// device or a file far larger than a cache, and writing one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The path of the file name in the program's folder of the user's cache ($XDG_CACHE_HOME, or
// ~/.cache), or empty when neither is set to an absolute folder.
std::string AfxCacheFilePath(const std::string& name);

// The text of the file at path when it is a regular file of at most nMaxSize bytes, read without
// following a link and without blocking on or reading a pipe or device; nothing otherwise.
std::optional<std::string> AfxReadCacheFile(const std::string& path, std::size_t nMaxSize);

// Writes the cache at path whole or not at all (AfxWriteCacheFile), its folders made. Whatever
// else stands in its place (a pipe, a device, a link) is the program's own name in its own folder
// and is replaced; a folder there is left, and nothing is stored. A cache only saves time, so a
// failure is not told.
void AfxStoreCacheFile(const std::string& path, const std::string& text);

// The identity a regular file keeps until it is replaced or changed (device, inode, size and
// modification time), for a cache to tell that a file it names is still the same; empty when
// there is no regular file at path.
std::string AfxFileIdentity(const std::string& path);
