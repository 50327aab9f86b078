// The list form of a call constant.
#include "signature/CXMLMFCallConstant.h"

#include "host/TclDataObj.h"

// Writes a constant as its text or as one nested list of numbers; with neither, target gains no
// element and the caller must fill the place.
void CXMLMFCallConstant::Write(CTclDataObj& target) const
{
    if (!IsConstant())
        return;
    if (IsTextConstant()) {
        target.AppendText(m_text);
        return;
    }
    CTclDataObj values;
    values.MakeList();
    for (double value : m_values)
        values.AppendDouble(value);
    target.AppendObject(values);
}
