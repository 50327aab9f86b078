// Path handling through the interpreter's own "file" command, so paths mean
// here what they mean to the scripts that pass them. The path always travels
// as one separate word: blanks and Tcl special characters need no quoting.
// Paths are UTF-8 texts, as scripts give them and messages show them, except
// what SystemPath gives: the bytes the system is handed to open a file.
#pragma once

#include <string>

/// The native form of path ("file native") as a text, also stored back into path. An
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

/// The name the system is given for the file a script calls path: the bytes
/// Tcl's own file commands hand to it (Tcl_FSGetNativePath), that is the
/// path with a leading ~ expanded, converted to the system encoding
/// ("encoding system": iso8859-1 under LANG=C, so "r\u00e9port.xml" is the
/// byte E9 there and C3 A9 under a UTF-8 locale). Every file the module
/// opens, creates, follows or renames is named by it, so a file a script
/// made is the file the module finds; messages keep showing path as given.
/// The empty path, and one of ASCII characters not starting with ~, are
/// their own system name: the interpreter is not asked. False, with error
/// set to the interpreter's message and native empty, when there is no
/// such name (a ~user that does not exist, no interpreter to ask, a name
/// holding U+0000).
bool SystemPath(const std::string& path, std::string& native, std::string& error);

/// SystemPath for a caller with no message of its own: on failure the
/// message goes to the host as an error and the result is empty.
std::string SystemPath(const std::string& path);
