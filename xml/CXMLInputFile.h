// The file a reader parses, opened as every reader opens it, and what a
// failed load says: one definition for the DOM and the streaming readers.
#pragma once

#include <xercesc/sax/InputSource.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMException;
XERCES_CPP_NAMESPACE_END

#include <cstddef>
#include <memory>
#include <string>

class CXMLErrorHandler;
class CXMLSourceFile;

/// Opens the file named in source for parsing, unless source holds a
/// descriptor already (opened read-only and without blocking, at offset 0),
/// or the descriptor and the whole file read from it (a regular file). A name that cannot be opened
/// is left to the parser, which says so in its own words: true, with no
/// descriptor in source. Anything else is opened without blocking and must
/// be a regular file (a FIFO nobody writes to would hang the parse, a device
/// could feed it forever); otherwise the refusal goes to errors as a fatal
/// error and the result is false. On success source holds the descriptor
/// and fileSize the file's size.
bool OpenParsedFile(CXMLSourceFile& source, CXMLErrorHandler& errors, std::size_t& fileSize);

/// The input for the parser: the descriptor source holds, read from where
/// it stands, or, without one, the name opened as a local file, so that a
/// name never turns into a URL fetch. May throw the library's exceptions.
std::unique_ptr<xercesc::InputSource> MakeParsedInput(const CXMLSourceFile& source);

/// The message of an exception out of the library while fileName was read.
std::string ParseExceptionText(const std::string& fileName, const std::string& message);
/// The message of a DOM exception out of the library while fileName was read.
std::string DOMExceptionText(const std::string& fileName, const xercesc::DOMException& e);
/// The message of a library that would not start for fileName.
std::string PlatformFailureText(const std::string& fileName, const std::string& message);
