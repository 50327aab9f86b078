// The quantizer bounds record: word-length and fractional-length limits that
// range operands narrow while a call is matched to a signature.
#pragma once

class CXMLIntegerType;

/// A low/high pair; -1 in either place means "not set".
struct CXMLBoundsPair {
    int low = -1;
    int high = -1;
};

/// Bounds of a fixed-point format, written by WriteBounds.
struct CXMLQuantizerBounds {
    CXMLBoundsPair word;
    CXMLBoundsPair fractional;
};

/// Writes the range's first stored value as low and the third as high (lower
/// and upper bound of an interval) into bounds.word when wordLength is true,
/// into bounds.fractional otherwise. A list of one or two values gives its
/// largest value as high. An invalid or empty range writes nothing.
void WriteBounds(const CXMLIntegerType& range, CXMLQuantizerBounds& bounds, bool wordLength);
