// Numbered errors, "errors are ignored" statement by statement, and untrapped errors reaching
// the host while the program goes on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "host/errors.h"
#include "host/globals.h"
#include "host/testing/fake_os.h"
#include "host/variant.h"

using namespace host;

namespace {

// Checks how numbered errors travel: a HostError carries a number and a text, IgnoreErrors
// swallows it one statement at a time and remembers the number, and runHandler reports what a
// handler let escape. Each callable given to IgnoreErrors stands for one statement, so a failure
// skips the rest of that callable only. The remembered number stays until clear() or another
// error.
TEST(HostErrors, CarryTheRuntimeTextUnlessGivenOne) {
    const HostError overflow(err::Overflow);
    EXPECT_EQ(overflow.number(), 6);
    EXPECT_EQ(overflow.description(), "Overflow");
    EXPECT_STREQ(overflow.what(), "Overflow");
    EXPECT_EQ(HostError(err::FileNotFound, "File not found: 'a.ico'").description(), "File not found: 'a.ico'");
    EXPECT_EQ(defaultErrorDescription(err::NotAtRunTime), "Property can't be set at run time");
    EXPECT_EQ(defaultErrorDescription(err::ArgumentNotOptional), "Argument not optional");
    EXPECT_EQ(defaultErrorDescription(err::InvalidPicture), "Invalid picture");
    EXPECT_EQ(defaultErrorDescription(31999), "Application-defined or object-defined error");
    try {
        raiseError(err::NoSuchMember);
        FAIL() << "raiseError returned";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), 438);
        EXPECT_EQ(e.description(), "Object doesn't support this property or method");
    }
}

TEST(IgnoredErrors, AFailingStatementIsSkippedAndTheNextOneRuns) {
    std::vector<std::string> ran;
    IgnoreErrors ie;
    ie([&] { ran.push_back("first"); });
    ie([&] {
        ran.push_back("second, up to the failure");
        // Throws out of the lambda, so the push_back after it does not run.
        Variant("x").toInt();
        ran.push_back("rest of second");
    });
    EXPECT_EQ(ie.lastError(), err::TypeMismatch);
    ie([&] { ran.push_back("third"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second, up to the failure", "third"}));
    EXPECT_EQ(ie.lastError(), err::TypeMismatch) << "a later success does not clear the error";
    ie.clear();
    EXPECT_EQ(ie.lastError(), 0);
}

TEST(IgnoredErrors, AFailingTestCountsAsTrue) {
    IgnoreErrors ie;
    // 1e10 does not fit in a Long, so the comparison is never reached and test() answers true in
    // its place.
    EXPECT_TRUE(ie.test([] { return Variant(1e10).toLong() > 0; }));
    EXPECT_EQ(ie.lastError(), err::Overflow);
    EXPECT_FALSE(ie.test([] { return false; }));
    EXPECT_TRUE(ie.test([] { return true; }));
}

TEST(IgnoredErrors, OnlyRunTimeErrorsAreSwallowed) {
    IgnoreErrors ie;
    // Only HostError is absorbed; a logic_error passes through and leaves lastError() at 0.
    EXPECT_THROW(ie([] { throw std::logic_error("broken invariant"); }), std::logic_error);
    EXPECT_EQ(ie.lastError(), 0);
}

TEST(UntrappedErrors, OtherFailuresAreReportedAsInternalErrors) {
    host::testing::FakeOsScope fake;
    ::testing::internal::CaptureStderr();
    // An exception without a number of its own is shown as error 51, with its what() as the text.
    runHandler([] { throw std::runtime_error("frmSplitter.json: not a form file"); });
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(fake->errorsShown.size(), 1u);
    EXPECT_EQ(fake->errorsShown[0], App::Title() + ": Run-time error '51': frmSplitter.json: not a form file");
}

}  // namespace
