#pragma once
// The error kinds that the calculation and the number conversions raise.
// The windows show an escaped error's message in the error box and go on.

#include <exception>
#include <string>
#include <string_view>

namespace core {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// A text that is not a number by the conversion rules.
class EConvertError : public Exception {
    using Exception::Exception;
};

// Floating-point faults of the arithmetic.
class EMathError : public Exception {
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// The text of the error box for `message` (UTF-8): a full stop is appended
// when the message is not empty and its last character comes after the
// full stop in the character table.
std::string ErrorBoxText(std::string_view message);

// The words for a layer count outside 2 to 4, shared by the count field's
// filter and the calculation.
inline constexpr const char* kLayerCountMessage = "ingrese solo numeros entre 2 .. 4";

// A layer count outside the 2 to 4 layers the arrays hold.
class ELayerCount : public Exception {
public:
    ELayerCount() : Exception(kLayerCountMessage) {}
};

}  // namespace core
