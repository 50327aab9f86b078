#include "signature/CXMLQuantizerBounds.h"

#include "values/CXMLIntegerType.h"

#include <vector>

void WriteBounds(const CXMLIntegerType& range, CXMLQuantizerBounds& bounds, bool wordLength)
{
    const std::vector<int>& values = range.GetValues();
    if (range.GetKind() == CXMLRealType::kKindNone || values.empty())
        return;
    CXMLBoundsPair& pair = wordLength ? bounds.word : bounds.fractional;
    pair.low = values.front();
    // A short list has no third value; its largest is the nearest meaning.
    pair.high = values.size() >= 3 ? values[2] : values.back();
}
