#pragma once
// Numbered run-time errors and the "errors are ignored" helper.

#include <functional>
#include <stdexcept>
#include <string>

namespace host {

// Error numbers used by the host and the controls.
namespace err {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int PathFileAccess = 75;
constexpr int ObjectNotSet = 91;
constexpr int InvalidUseOfNull = 94;
constexpr int InvalidPropertyValue = 380;
constexpr int PropertyReadOnly = 383;
constexpr int NotAtRunTime = 393;           // "Property can't be set at run time"
constexpr int ObjectRequired = 424;
constexpr int NoSuchMember = 438;           // "Object doesn't support this property or method"
constexpr int ArgumentNotOptional = 449;
constexpr int WrongArgumentCount = 450;
constexpr int InvalidPicture = 481;
constexpr int PrinterError = 482;
}  // namespace err

std::string defaultErrorDescription(int number);

class HostError : public std::runtime_error {
public:
    explicit HostError(int number, std::string description = {});
    int number() const { return number_; }
    const std::string& description() const { return description_; }
private:
    int number_;
    std::string description_;
};

[[noreturn]] void raiseError(int number, std::string description = {});

// "Errors are ignored": each statement runs on its own; a statement that raises a HostError
// is skipped and the next one runs. Nothing is rolled back. Only HostError is skipped; any
// other exception is a fault of the program and passes through.
//
//   IgnoreErrors ie;
//   ie([&] { a.setLeft(30); });
//   if (ie.test([&] { return x > y; })) { ... }   // a failing test counts as true
class IgnoreErrors {
public:
    void operator()(const std::function<void()>& statement);
    bool test(const std::function<bool()>& condition);
    // The last error skipped, 0 if none (like reading Err.Number after the statement).
    int lastError() const { return last_; }
    void clear() { last_ = 0; }
private:
    int last_ = 0;
};

// Reports an error that no handler trapped: "Run-time error 'N': description" on standard
// error and through os().showError with the application's title. The program goes on.
void reportUntrappedError(const HostError& e);

// Runs an event handler: an untrapped HostError ends the handler and is reported. Any other
// std::exception is reported the same way, as error 51 with its message.
void runHandler(const std::function<void()>& handler) noexcept;

}  // namespace host
