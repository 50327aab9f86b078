// Tcl values as the host hands them to plug-ins: data, script-evaluation and
// command-result objects. Plug-ins see no Tcl header; only host/ includes <tcl.h>.
#pragma once

#include "host/AppMgrExport.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct Tcl_Obj;

/// Thrown when a value is read as a type it does not have (a malformed list,
/// a count that is not an integer). The message is Tcl's own. The host turns
/// it into a Tcl error with the code {APPMGR BADVALUE command}.
class APPMGR_API CTclValueError : public std::runtime_error {
public:
    explicit CTclValueError(const std::string& message) : std::runtime_error(message) {}
    /// The same, about the value of a command's switch: the host appends the
    /// switch to the error code ({APPMGR BADVALUE command -count}).
    CTclValueError(const std::string& message, const std::string& switchName)
        : std::runtime_error(message), m_switch(switchName) {}
    const std::string& GetSwitch() const { return m_switch; }

private:
    std::string m_switch;
};

/// Thrown when a text is longer than a Tcl value holds: Tcl 8.6 keeps a
/// length in an int, so a longer size_t made into one would wrap. The host
/// turns it into the command's failure, status 2 ({APPMGR FAILED 2
/// command}), its text sent as an error message after those sent before.
class APPMGR_API CTclLengthError : public std::runtime_error {
public:
    explicit CTclLengthError(std::size_t bytes);
};

/// bytes as a Tcl length; CTclLengthError when no Tcl value can be that long.
APPMGR_API int TclLength(std::size_t bytes);

/// One Tcl value. Holds one reference to its Tcl_Obj: taken in the
/// constructor, dropped in the destructor; a copy shares the object and a
/// modification unshares it first, so copies never see each other's appends.
class APPMGR_API CTclDataObj {
public:
    CTclDataObj();                               ///< the empty text
    explicit CTclDataObj(const std::string& text);
    explicit CTclDataObj(const char* text);
    explicit CTclDataObj(int value);
    explicit CTclDataObj(Tcl_Obj* obj);          ///< shares obj (one more reference)
    CTclDataObj(const CTclDataObj& other);
    CTclDataObj(CTclDataObj&& other) noexcept;
    CTclDataObj& operator=(const CTclDataObj& other);
    CTclDataObj& operator=(CTclDataObj&& other) noexcept;
    virtual ~CTclDataObj();

    std::string GetStringValue() const;
    /// The value's UTF-8 bytes, valid while this object lives and is not modified.
    std::string_view GetStringView() const;
    /// These throw CTclValueError with Tcl's message for a value of another type.
    /// GetIntValue accepts exactly the 32-bit signed range.
    int GetIntValue() const;
    bool GetBoolValue() const;
    double GetDoubleValue() const;
    /// Read as a Tcl list; CTclValueError for a malformed list.
    int GetNumElements() const;
    CTclDataObj GetElement(int index) const;     ///< from 0; the empty text past the end
    /// Read as a Tcl list: the elements' UTF-8 bytes, in place of what texts
    /// held, without copying them. They stay valid while this object lives
    /// and no script runs that could read it as another type (freeing its
    /// list); CTclValueError for a malformed list.
    void GetElementViews(std::vector<std::string_view>& texts) const;

    /// Turns the object into an empty list.
    void MakeList();

    // Each append adds one element: a list element here, a word of the script
    // on an evaluation object, result text on a command's result object.
    virtual void AppendText(const std::string& text);
    virtual void AppendInt(int value);
    virtual void AppendDouble(double value);
    virtual void AppendObject(const CTclDataObj& value);

    // Always a list element, whatever the kind of object.
    void AppendAsListElement(const std::string& text);
    void AppendAsListElement(int value);
    void AppendAsListElement(const CTclDataObj& value);

    Tcl_Obj* GetTclObj() const { return m_obj; }

protected:
    /// Makes m_obj safe to modify: duplicates it when another holder shares it.
    Tcl_Obj* Unshared();
    void Reset(Tcl_Obj* obj);                    ///< adopts obj (one more reference)

    Tcl_Obj* m_obj;
};

/// A std::runtime_error whose text is a Tcl value, so that a long message
/// (a verification with millions of findings) reaches the script without
/// being copied: the host raises the error with the value itself.
class APPMGR_API CTclMessageError : public std::runtime_error {
public:
    explicit CTclMessageError(const CTclDataObj& message);
    /// options: a dict of further return options for the error, such as
    /// "-findings LIST"; the host adds them to the error's options.
    CTclMessageError(const CTclDataObj& message, const CTclDataObj& options);
    /// The value's bytes, valid while this error lives.
    const char* what() const noexcept override;
    const CTclDataObj& GetMessage() const { return m_message; }
    /// Empty when the error carries no options of its own.
    const CTclDataObj& GetOptions() const { return m_options; }

private:
    CTclDataObj m_message;
    CTclDataObj m_options;
};

/// The result of a command call (text the handler sets) or of an evaluation.
class APPMGR_API CTclResultObj : public CTclDataObj {
public:
    CTclResultObj() = default;
    explicit CTclResultObj(Tcl_Obj* obj) : CTclDataObj(obj) {}

    /// Sets the whole result text.
    CTclResultObj& operator=(const std::string& text);
    CTclResultObj& operator=(const char* text);

    // Appends add result text, not list elements.
    void AppendText(const std::string& text) override;
    void AppendInt(int value) override;
    void AppendDouble(double value) override;
    void AppendObject(const CTclDataObj& value) override;

    /// The error text after a failed evaluation; otherwise the result text.
    std::string GetResultMessage() const { return GetStringValue(); }
};

/// A command to evaluate in the host's interpreter, built as a list of words.
/// The script given to the constructor is split into its words once; every
/// append adds exactly one further word, which is never parsed again, so
/// blanks, braces, brackets, $ and backslashes reach the called command as
/// they are.
class APPMGR_API CTclEvalObj : public CTclDataObj {
public:
    /// result, when not null, also receives the evaluation's result.
    CTclEvalObj(const std::string& script, CTclDataObj* result);

    void AppendText(const std::string& text) override;
    void AppendInt(int value) override;
    void AppendDouble(double value) override;
    void AppendObject(const CTclDataObj& value) override;

    /// Evaluates the words as one command, at global level when global is
    /// true. True on success. Without an interpreter (no command is running
    /// and no plug-in is loading) the evaluation fails.
    bool Evaluate(bool global);
    const CTclResultObj& GetResult() const { return m_result; }

private:
    CTclResultObj m_result;
    CTclDataObj* m_resultOut;
};
