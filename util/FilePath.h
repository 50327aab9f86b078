// Path handling through the interpreter's own "file" command, so paths mean
// here what they mean to the scripts that pass them. The path always travels
// as one separate word: blanks and Tcl special characters need no quoting.
#pragma once

#include <string>

/// The native form of path ("file native"), also stored back into path. An
/// empty path is returned as it is without asking the interpreter. On
/// failure the interpreter's message goes to the host as an error, path
/// keeps its value and the result is empty.
std::string NativePath(std::string& path);

/// Replaces path by NativePath of itself: empty after a failed conversion.
void ToNative(std::string& path);

/// True when the interpreter's "file exists" says so; false when it fails.
bool FileExists(const std::string& path);

/// Replaces the extension of path ("file root", then the extension with a
/// "." put in front when missing) and makes the result native. An empty
/// extension removes the extension. On failure the interpreter's message
/// goes to the host as an error and path is left unchanged.
void ReplaceExtension(std::string& path, const std::string& extension);

/// The native form of path, with its extension replaced when extension is
/// not null. A null path, or one the interpreter cannot convert, gives "".
std::string MakeFilePath(const char* path, const char* extension);

/// False, after one error message to the host, for a path no file can
/// have: one holding U+0000, which the system would cut the name at, so
/// that "ok.xml\0junk" would name ok.xml.
bool IsUsablePath(const std::string& path);
