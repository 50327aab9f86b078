// Constraint operators of signature files: the classification of an
// attribute text, the six operators, the factory that builds them and the
// owning handle through which element objects use them.
#pragma once

#include "values/CXMLIntegerType.h"

#include <memory>
#include <string>

struct CXMLQuantizerBounds;

/// The result of classifying one attribute text. The text is kept exactly as
/// passed (letter case, blanks) and cleared when the kind is kInvalid.
class CXMLOperatorSpec {
public:
    enum : int {
        kInvalid = -1,
        kAny = 0,
        kRange = 1,
        kPowerOf = 2,
        kLessThan = 3,
        kGreaterThan = 4,
        kEqual = 5,
    };

    explicit CXMLOperatorSpec(const std::string& text);

    int GetKind() const { return m_kind; }
    const std::string& GetText() const { return m_text; }

    bool operator==(int kind) const { return m_kind == kind; }
    bool operator!=(int kind) const { return m_kind != kind; }

private:
    int m_kind = kInvalid;
    std::string m_text;
};

/// Base of the operators. The operand is what follows the first "=" of the
/// text, or the whole text when it has none; "is-any" has no operand. A
/// numeric operand is read as its leading number, 0 when there is none.
/// Each test answers false unless the operator defines it.
class CXMLOperator {
public:
    explicit CXMLOperator(const std::string& text);
    CXMLOperator(const CXMLOperator&) = delete;
    CXMLOperator& operator=(const CXMLOperator&) = delete;
    virtual ~CXMLOperator() = default;

    virtual bool TestText(const std::string& text) const;
    virtual bool TestReal(double value) const;
    virtual bool TestInteger(int value) const;
    /// Writes the operator's limits into the word-length pair of bounds
    /// (wordLength true) or its fractional-length pair; most operators have
    /// none to write.
    virtual void NarrowBounds(CXMLQuantizerBounds& bounds, bool wordLength) const;

    const std::string& GetOperand() const { return m_operand; }

    /// A new operator of the classified text's kind, built from that text;
    /// null for a text that classified as invalid.
    static std::unique_ptr<CXMLOperator> Create(const CXMLOperatorSpec& spec);
    /// Classifies text and builds its operator in one step.
    static std::unique_ptr<CXMLOperator> Create(const std::string& text);

    /// The forms an operator may take, for the messages about one that is not.
    static const char* HelpText();

protected:
    /// The operand's leading number: strtod's reading (atof's), and
    /// strtol's clamped to 32 bits where atoi would overflow.
    double OperandReal() const;
    int OperandInteger() const;

private:
    std::string m_operand;
};

class CXMLOperatorAny final : public CXMLOperator {
public:
    explicit CXMLOperatorAny(const std::string& text) : CXMLOperator(text) {}
    bool TestText(const std::string&) const override { return true; }
    bool TestReal(double) const override { return true; }
    bool TestInteger(int) const override { return true; }
};

/// An integer range operand ("1:8", "1:2:9", "1,2,4"), read once.
class CXMLOperatorRange final : public CXMLOperator {
public:
    explicit CXMLOperatorRange(const std::string& text);
    bool TestInteger(int value) const override;
    /// An interval gives its bounds; a list its first value as low and its
    /// third, or its largest when it is shorter, as high.
    void NarrowBounds(CXMLQuantizerBounds& bounds, bool wordLength) const override;

private:
    CXMLIntegerType m_range;
};

/// Whole powers of the operand's magnitude, or, for integers and any base
/// but 2, multiples of it.
class CXMLOperatorPowerOf final : public CXMLOperator {
public:
    explicit CXMLOperatorPowerOf(const std::string& text) : CXMLOperator(text) {}
    /// log|x| / log|base| must be a whole number, exactly: there is no
    /// tolerance, so 1000 is no power of 10 in double precision.
    bool TestReal(double value) const override;
    /// Base 2: a power of two, 0 and 1 included. Base 0: false. Any other
    /// base: the magnitude is a multiple of it.
    bool TestInteger(int value) const override;
};

class CXMLOperatorLessThan final : public CXMLOperator {
public:
    explicit CXMLOperatorLessThan(const std::string& text) : CXMLOperator(text) {}
    bool TestReal(double value) const override;
    bool TestInteger(int value) const override;
    /// high = floor(operand) - 1, at least 0.
    void NarrowBounds(CXMLQuantizerBounds& bounds, bool wordLength) const override;
};

class CXMLOperatorGreaterThan final : public CXMLOperator {
public:
    explicit CXMLOperatorGreaterThan(const std::string& text) : CXMLOperator(text) {}
    bool TestReal(double value) const override;
    bool TestInteger(int value) const override;
    /// low = floor(operand) + 1, at least 0.
    void NarrowBounds(CXMLQuantizerBounds& bounds, bool wordLength) const override;
};

class CXMLOperatorEqual final : public CXMLOperator {
public:
    explicit CXMLOperatorEqual(const std::string& text) : CXMLOperator(text) {}
    /// The text equals the operand exactly, letter case included.
    bool TestText(const std::string& text) const override;
    bool TestReal(double value) const override;
    bool TestInteger(int value) const override;
    /// low = high = floor(operand).
    void NarrowBounds(CXMLQuantizerBounds& bounds, bool wordLength) const override;
};

/// Owns the operator built from a CXMLOperatorSpec; holds none for an invalid one, and
/// then every test fails and nothing is narrowed.
class CXMLOperatorHandle {
public:
    explicit CXMLOperatorHandle(const CXMLOperatorSpec& spec)
        : m_operator(CXMLOperator::Create(spec)), m_text(spec.GetText())
    {
    }
    CXMLOperatorHandle(const CXMLOperatorHandle&) = delete;
    CXMLOperatorHandle& operator=(const CXMLOperatorHandle&) = delete;

    bool TestInteger(int value) const { return m_operator && m_operator->TestInteger(value); }
    /// Null reads as the empty text.
    bool TestText(const char* text) const;
    bool TestReal(double value) const { return m_operator && m_operator->TestReal(value); }
    void NarrowBounds(CXMLQuantizerBounds& bounds, bool wordLength) const;

    /// The operator, or null.
    const CXMLOperator* GetOperator() const { return m_operator.get(); }
    /// The text the operator was read from; empty for an invalid one.
    const std::string& GetText() const { return m_text; }

private:
    std::unique_ptr<CXMLOperator> m_operator;
    std::string m_text;
};

/// An operator that is "is-any" until another is put in: the default of the
/// lengths of a quantizer and the counts of a shape. The default is one
/// handle shared by all, not one made for each of a file's thousands.
class CXMLOperatorSlot {
public:
    CXMLOperatorSlot() = default;

    const CXMLOperatorHandle& operator*() const { return m_owned ? *m_owned : Any(); }
    const CXMLOperatorHandle* operator->() const { return &**this; }
    CXMLOperatorSlot& operator=(std::unique_ptr<CXMLOperatorHandle> handle)
    {
        m_owned = std::move(handle);
        return *this;
    }

    /// The shared "is-any" handle.
    static const CXMLOperatorHandle& Any();

private:
    std::unique_ptr<CXMLOperatorHandle> m_owned;
};
