// The list form of a call shape.
#include "signature/CXMLMFCallShape.h"

#include "host/TclDataObj.h"

void CXMLMFCallShape::Write(CTclDataObj& target) const
{
    CTclDataObj pair;
    pair.MakeList();
    pair.AppendInt(m_rows);
    pair.AppendInt(m_cols);
    target.AppendObject(pair);
}
