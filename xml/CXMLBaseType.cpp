// The range grammar shared by the numeric typed values.
#include "xml/CXMLBaseType.h"

#include "util/StringUtils.h"

CXMLRealType::RangeForm CXMLRealType::SplitRange(const std::string& text,
                                                 std::vector<std::string>& fields)
{
    // A colon makes an interval even when commas are present, so "1,2:3"
    // is an interval whose first field "1,2" is not a number.
    if (text.find(':') != std::string::npos) {
        fields = SplitString(text, ":");
        return RangeForm::Interval;
    }
    if (text.find(',') != std::string::npos) {
        fields = SplitString(text, ",");
        return RangeForm::List;
    }
    fields.assign(1, text);
    return RangeForm::Single;
}
