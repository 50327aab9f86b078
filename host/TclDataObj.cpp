// Tcl values for plug-ins: one reference per holder, copy on write, and reads
// that fail with Tcl's own message.
#include "host/TclDataObj.h"

#include "host/HostRegistry.h"

#include <tcl.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

Tcl_Obj* NewText(const std::string& text)
{
    return Tcl_NewStringObj(text.data(), TclLength(text.size()));
}

/// The length of obj's text; appending more to it must keep to TclLength.
std::size_t TextLength(Tcl_Obj* obj)
{
    int length;
    Tcl_GetStringFromObj(obj, &length);
    return static_cast<std::size_t>(length);
}

/// Throws the message Tcl gives for a failed read. The read is repeated
/// with the current interpreter, whose result and error state are saved
/// around it: a handler that reads a bad value must not disturb the script.
/// Without an interpreter the message is written here in Tcl's words.
template <class Read>
[[noreturn]] void ThrowTclMessage(Read read, const std::string& fallback)
{
    Tcl_Interp* interp = appmgr::CurrentInterp();
    if (interp == nullptr || Tcl_InterpDeleted(interp))
        throw CTclValueError(fallback);
    Tcl_InterpState saved = Tcl_SaveInterpState(interp, TCL_OK);
    std::string message = fallback;
    if (read(interp) != TCL_OK)
        message = Tcl_GetStringResult(interp);
    Tcl_RestoreInterpState(interp, saved);
    throw CTclValueError(message);
}

std::string Quoted(Tcl_Obj* obj)
{
    return std::string("\"") + Tcl_GetString(obj) + "\"";
}

/// Appends element to list, which the caller has made unshared. A value
/// that is no list is Tcl's error; element is released then if nobody
/// else holds it.
void AppendListElement(Tcl_Obj* list, Tcl_Obj* element)
{
    if (Tcl_ListObjAppendElement(nullptr, list, element) == TCL_OK)
        return;
    Tcl_IncrRefCount(element);
    Tcl_DecrRefCount(element);
    int length;
    ThrowTclMessage([&](Tcl_Interp* interp) { return Tcl_ListObjLength(interp, list, &length); },
                    "malformed list");
}

/// The script's words as a pure list, so that Tcl_EvalObjEx never parses
/// the words again. The words are read with list syntax.
Tcl_Obj* SplitWords(const std::string& script)
{
    struct CRelease {
        Tcl_Obj* obj;
        ~CRelease() { Tcl_DecrRefCount(obj); }
    } text{NewText(script)};
    Tcl_IncrRefCount(text.obj);
    int objc;
    Tcl_Obj** objv;
    if (Tcl_ListObjGetElements(nullptr, text.obj, &objc, &objv) != TCL_OK) {
        ThrowTclMessage(
            [&](Tcl_Interp* interp) { return Tcl_ListObjLength(interp, text.obj, &objc); },
            "malformed list");
    }
    return Tcl_NewListObj(objc, objv);
}

}  // namespace

// ----------------------------------------------------------------- lengths

CTclLengthError::CTclLengthError(std::size_t bytes)
    : std::runtime_error("a text of " + std::to_string(bytes)
                         + " bytes is too long for a Tcl value, which holds at most "
                         + std::to_string(INT_MAX))
{
}

int TclLength(std::size_t bytes)
{
    if (bytes > static_cast<std::size_t>(INT_MAX))
        throw CTclLengthError(bytes);
    return static_cast<int>(bytes);
}

// ---------------------------------------------------------------- CTclDataObj

CTclDataObj::CTclDataObj() : m_obj(Tcl_NewObj())
{
    Tcl_IncrRefCount(m_obj);
}

CTclDataObj::CTclDataObj(const std::string& text) : m_obj(NewText(text))
{
    Tcl_IncrRefCount(m_obj);
}

CTclDataObj::CTclDataObj(const char* text)
    : m_obj(Tcl_NewStringObj(text ? text : "", text ? TclLength(std::strlen(text)) : 0))
{
    Tcl_IncrRefCount(m_obj);
}

CTclDataObj::CTclDataObj(int value) : m_obj(Tcl_NewIntObj(value))
{
    Tcl_IncrRefCount(m_obj);
}

CTclDataObj::CTclDataObj(Tcl_Obj* obj) : m_obj(obj != nullptr ? obj : Tcl_NewObj())
{
    Tcl_IncrRefCount(m_obj);
}

CTclDataObj::CTclDataObj(const CTclDataObj& other) : m_obj(other.m_obj)
{
    Tcl_IncrRefCount(m_obj);
}

// The source keeps a valid (empty) value, so every member stays usable on it.
CTclDataObj::CTclDataObj(CTclDataObj&& other) noexcept : m_obj(other.m_obj)
{
    other.m_obj = Tcl_NewObj();
    Tcl_IncrRefCount(other.m_obj);
}

CTclDataObj& CTclDataObj::operator=(const CTclDataObj& other)
{
    Reset(other.m_obj);
    return *this;
}

CTclDataObj& CTclDataObj::operator=(CTclDataObj&& other) noexcept
{
    std::swap(m_obj, other.m_obj);
    return *this;
}

CTclDataObj::~CTclDataObj()
{
    Tcl_DecrRefCount(m_obj);
}

void CTclDataObj::Reset(Tcl_Obj* obj)
{
    if (obj == nullptr)
        obj = Tcl_NewObj();
    // Incr first: obj may be the one we hold.
    Tcl_IncrRefCount(obj);
    Tcl_DecrRefCount(m_obj);
    m_obj = obj;
}

Tcl_Obj* CTclDataObj::Unshared()
{
    if (Tcl_IsShared(m_obj)) {
        Tcl_Obj* copy = Tcl_DuplicateObj(m_obj);
        Tcl_IncrRefCount(copy);
        Tcl_DecrRefCount(m_obj);
        m_obj = copy;
    }
    return m_obj;
}

std::string CTclDataObj::GetStringValue() const
{
    int length;
    const char* bytes = Tcl_GetStringFromObj(m_obj, &length);
    return std::string(bytes, static_cast<size_t>(length));
}

std::string_view CTclDataObj::GetStringView() const
{
    int length;
    const char* bytes = Tcl_GetStringFromObj(m_obj, &length);
    return std::string_view(bytes, static_cast<size_t>(length));
}

int CTclDataObj::GetIntValue() const
{
    // Tcl_GetIntFromObj takes up to 4294967295 and wraps it; read wide and
    // check the range here instead.
    Tcl_WideInt wide;
    if (Tcl_GetWideIntFromObj(nullptr, m_obj, &wide) != TCL_OK) {
        ThrowTclMessage(
            [&](Tcl_Interp* interp) { return Tcl_GetWideIntFromObj(interp, m_obj, &wide); },
            "expected integer but got " + Quoted(m_obj));
    }
    if (wide < INT_MIN || wide > INT_MAX)
        throw CTclValueError("integer value too large to represent");
    return static_cast<int>(wide);
}

bool CTclDataObj::GetBoolValue() const
{
    int value;
    if (Tcl_GetBooleanFromObj(nullptr, m_obj, &value) != TCL_OK) {
        ThrowTclMessage(
            [&](Tcl_Interp* interp) { return Tcl_GetBooleanFromObj(interp, m_obj, &value); },
            "expected boolean value but got " + Quoted(m_obj));
    }
    return value != 0;
}

double CTclDataObj::GetDoubleValue() const
{
    double value;
    if (Tcl_GetDoubleFromObj(nullptr, m_obj, &value) != TCL_OK) {
        ThrowTclMessage(
            [&](Tcl_Interp* interp) { return Tcl_GetDoubleFromObj(interp, m_obj, &value); },
            "expected floating-point number but got " + Quoted(m_obj));
    }
    return value;
}

int CTclDataObj::GetNumElements() const
{
    int length;
    if (Tcl_ListObjLength(nullptr, m_obj, &length) != TCL_OK) {
        ThrowTclMessage(
            [&](Tcl_Interp* interp) { return Tcl_ListObjLength(interp, m_obj, &length); },
            "malformed list");
    }
    return length;
}

CTclDataObj CTclDataObj::GetElement(int index) const
{
    Tcl_Obj* element = nullptr;
    if (Tcl_ListObjIndex(nullptr, m_obj, index, &element) != TCL_OK) {
        ThrowTclMessage(
            [&](Tcl_Interp* interp) { return Tcl_ListObjIndex(interp, m_obj, index, &element); },
            "malformed list");
    }
    if (element == nullptr)
        return CTclDataObj();
    return CTclDataObj(element);
}

void CTclDataObj::GetElementViews(std::vector<std::string_view>& texts) const
{
    int objc;
    Tcl_Obj** objv;
    if (Tcl_ListObjGetElements(nullptr, m_obj, &objc, &objv) != TCL_OK) {
        ThrowTclMessage(
            [&](Tcl_Interp* interp) { return Tcl_ListObjLength(interp, m_obj, &objc); },
            "malformed list");
    }
    texts.resize(static_cast<std::size_t>(objc));
    for (int i = 0; i < objc; ++i) {
        int length;
        const char* bytes = Tcl_GetStringFromObj(objv[i], &length);
        texts[static_cast<std::size_t>(i)] = std::string_view(bytes, static_cast<std::size_t>(length));
    }
}

void CTclDataObj::MakeList()
{
    Reset(Tcl_NewListObj(0, nullptr));
}

void CTclDataObj::AppendText(const std::string& text)
{
    AppendListElement(Unshared(), NewText(text));
}

void CTclDataObj::AppendInt(int value)
{
    AppendListElement(Unshared(), Tcl_NewIntObj(value));
}

void CTclDataObj::AppendDouble(double value)
{
    AppendListElement(Unshared(), Tcl_NewDoubleObj(value));
}

void CTclDataObj::AppendObject(const CTclDataObj& value)
{
    Tcl_Obj* element = value.m_obj;
    Tcl_Obj* list = Unshared();
    // A list cannot hold itself: appending an object to itself appends a copy.
    if (element == list)
        element = Tcl_DuplicateObj(element);
    AppendListElement(list, element);
}

void CTclDataObj::AppendAsListElement(const std::string& text)
{
    CTclDataObj::AppendText(text);
}

void CTclDataObj::AppendAsListElement(int value)
{
    CTclDataObj::AppendInt(value);
}

void CTclDataObj::AppendAsListElement(const CTclDataObj& value)
{
    CTclDataObj::AppendObject(value);
}

// ----------------------------------------------------------- CTclMessageError

CTclMessageError::CTclMessageError(const CTclDataObj& message)
    : std::runtime_error(std::string()), m_message(message)
{
}

CTclMessageError::CTclMessageError(const CTclDataObj& message, const CTclDataObj& options)
    : std::runtime_error(std::string()), m_message(message), m_options(options)
{
}

const char* CTclMessageError::what() const noexcept
{
    return Tcl_GetString(m_message.GetTclObj());
}

// -------------------------------------------------------------- CTclResultObj

CTclResultObj& CTclResultObj::operator=(const std::string& text)
{
    Reset(NewText(text));
    return *this;
}

CTclResultObj& CTclResultObj::operator=(const char* text)
{
    Reset(Tcl_NewStringObj(text ? text : "", text ? TclLength(std::strlen(text)) : 0));
    return *this;
}

void CTclResultObj::AppendText(const std::string& text)
{
    // Tcl panics on an append past its limit: refuse it before.
    const int length = TclLength(text.size());
    TclLength(TextLength(m_obj) + text.size());
    Tcl_AppendToObj(Unshared(), text.data(), length);
}

void CTclResultObj::AppendInt(int value)
{
    char digits[16];
    int length = std::snprintf(digits, sizeof digits, "%d", value);
    TclLength(TextLength(m_obj) + static_cast<std::size_t>(length));
    Tcl_AppendToObj(Unshared(), digits, length);
}

void CTclResultObj::AppendDouble(double value)
{
    // Tcl's own formatting, as [append] would give.
    Tcl_Obj* number = Tcl_NewDoubleObj(value);
    Tcl_IncrRefCount(number);
    if (TextLength(m_obj) + TextLength(number) > static_cast<std::size_t>(INT_MAX)) {
        const std::size_t bytes = TextLength(m_obj) + TextLength(number);
        Tcl_DecrRefCount(number);
        throw CTclLengthError(bytes);
    }
    Tcl_AppendObjToObj(Unshared(), number);
    Tcl_DecrRefCount(number);
}

void CTclResultObj::AppendObject(const CTclDataObj& value)
{
    TclLength(TextLength(m_obj) + TextLength(value.GetTclObj()));
    Tcl_Obj* target = Unshared();
    if (value.GetTclObj() == target) {
        std::string copy = GetStringValue();
        Tcl_AppendToObj(target, copy.data(), TclLength(copy.size()));
        return;
    }
    Tcl_AppendObjToObj(target, value.GetTclObj());
}

// ---------------------------------------------------------------- CTclEvalObj

CTclEvalObj::CTclEvalObj(const std::string& script, CTclDataObj* result)
    : CTclDataObj(SplitWords(script)), m_resultOut(result)
{
}

void CTclEvalObj::AppendText(const std::string& text)
{
    CTclDataObj::AppendText(text);
}

void CTclEvalObj::AppendInt(int value)
{
    CTclDataObj::AppendInt(value);
}

void CTclEvalObj::AppendDouble(double value)
{
    CTclDataObj::AppendDouble(value);
}

void CTclEvalObj::AppendObject(const CTclDataObj& value)
{
    CTclDataObj::AppendObject(value);
}

bool CTclEvalObj::Evaluate(bool global)
{
    Tcl_Interp* interp = appmgr::CurrentInterp();
    if (interp == nullptr || Tcl_InterpDeleted(interp)) {
        m_result = "no interpreter to evaluate " + Quoted(m_obj);
        if (m_resultOut != nullptr)
            *m_resultOut = m_result;
        return false;
    }
    // A pure list: Tcl runs it as one command and never parses a word.
    int code = Tcl_EvalObjEx(interp, m_obj, global ? TCL_EVAL_GLOBAL : 0);
    m_result = CTclResultObj(Tcl_GetObjResult(interp));
    if (m_resultOut != nullptr)
        *m_resultOut = m_result;
    // The caller has the outcome now; an error must not linger in the
    // interpreter and decorate a later, unrelated error.
    Tcl_ResetResult(interp);
    return code == TCL_OK;
}
