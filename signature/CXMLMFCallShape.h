// The dimensions of an actual argument of a call.
#pragma once

class CXMLMFCallShape {
public:
    CXMLMFCallShape() = default;
    CXMLMFCallShape(int rows, int cols) : m_rows(rows), m_cols(cols) {}

    int GetRows() const { return m_rows; }
    int GetCols() const { return m_cols; }

    /// A zero or negative count makes a shape none of the three.
    bool IsScalar() const { return m_rows == 1 && m_cols == 1; }
    bool IsVector() const { return (m_rows == 1 && m_cols > 1) || (m_rows > 1 && m_cols == 1); }
    bool IsMatrix() const { return m_rows > 1 && m_cols > 1; }


private:
    int m_rows = 0;
    int m_cols = 0;
};
