// The quantizer bounds record: word-length and fractional-length limits that
// range operands narrow while a call is matched to a signature.
#pragma once

/// A low/high pair; -1 in either place means "not set".
struct CXMLBoundsPair {
    int low = -1;
    int high = -1;
};

/// Bounds of a fixed-point format, written by CXMLIntegerType::WriteBounds.
struct CXMLQuantizerBounds {
    CXMLBoundsPair word;
    CXMLBoundsPair fractional;
};
