#include "host/errors.h"

#include <cstdio>
#include <map>

#include "host/globals.h"
#include "host/os.h"

namespace host {

std::string defaultErrorDescription(int number) {
    // The runtime's own texts, so that a reported error reads as it always did.
    static const std::map<int, const char*> texts = {
        {3, "Return without GoSub"},
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {10, "This array is fixed or temporarily locked"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {28, "Out of stack space"},
        {51, "Internal error"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {92, "For loop not initialized"},
        {94, "Invalid use of Null"},
        {380, "Invalid property value"},
        {381, "Invalid property array index"},
        {383, "Property is read-only"},
        {393, "Property can't be set at run time"},
        {424, "Object required"},
        {438, "Object doesn't support this property or method"},
        {445, "Object doesn't support this action"},
        {448, "Named argument not found"},
        {449, "Argument not optional"},
        {450, "Wrong number of arguments or invalid property assignment"},
        {481, "Invalid picture"},
        {482, "Printer error"},
    };
    auto it = texts.find(number);
    return it != texts.end() ? it->second : "Application-defined or object-defined error";
}

HostError::HostError(int number, std::string description)
    : std::runtime_error(description.empty() ? defaultErrorDescription(number) : description),
      number_(number),
      description_(description.empty() ? defaultErrorDescription(number) : std::move(description)) {}

void raiseError(int number, std::string description) { throw HostError(number, std::move(description)); }

void IgnoreErrors::operator()(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const HostError& e) {
        last_ = e.number();
    }
}

bool IgnoreErrors::test(const std::function<bool()>& condition) {
    try {
        return condition();
    } catch (const HostError& e) {
        // The runtime resumed with the statements under a failing If.
        last_ = e.number();
        return true;
    }
}

void reportUntrappedError(const HostError& e) {
    const std::string text = "Run-time error '" + std::to_string(e.number()) + "': " + e.description();
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    try {
        os().showError(App::Title(), text);
    } catch (...) {
        // The report has reached standard error; a failing message box must not end the
        // program that the report is meant to keep running.
    }
}

void runHandler(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const HostError& e) {
        reportUntrappedError(e);
    } catch (const std::exception& e) {
        // A failure that is not a run-time error (a form file that would not load, say) must
        // not end the program from inside an event either; it is reported the same way.
        reportUntrappedError(HostError(51, e.what()));
    }
}

}  // namespace host
