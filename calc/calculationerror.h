#pragma once

#include <exception>

namespace vorla {

// The failure of a calculation run. It carries its kind and, when an input text
// was to blame, which input it was, so that the window can name the field.
class CalculationError : public std::exception
{
public:
    enum class Kind { ConversionFailed, DomainError, DivisionByZero, Overflow };
    enum class Input { None, Length, Radius, LiquidHeight, EndRadius };

    explicit CalculationError(Kind kind, Input input = Input::None) noexcept
        : m_kind(kind), m_input(input) {}

    Kind kind() const noexcept { return m_kind; }
    Input input() const noexcept { return m_input; }
    const char *what() const noexcept override;

private:
    Kind m_kind;
    Input m_input;
};

} // namespace vorla
