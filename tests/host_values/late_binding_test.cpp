// Members reached by name: lookup without case, the base chain, by-reference arguments and
// the errors late-bound code sees.
#include <gtest/gtest.h>

#include "host/errors.h"
#include "run_time_error.h"
#include "host/font.h"
#include "host/globals.h"
#include "host/object.h"
#include "host/picture.h"

using namespace host;

namespace {

// A small class published the way controls publish theirs.
class Gauge : public Object {
public:
    // Built once, on first use, and kept for the life of the program. That matters because the
    // derived table holds on to its address.
    static const ClassInfo& baseInfo() {
        static const ClassInfo info = [] {
            ClassBuilder<Gauge> b("GaugeBase");
            b.method0("Reset", &Gauge::Reset);
            b.get("Kind", &Gauge::Kind);
            return b.take();
        }();
        return info;
    }
    const ClassInfo& classInfo() const override {
        static const ClassInfo info = [] {
            // Passing the base table links the two: a name not found here, such as "Kind" or
            // "Reset", is looked up there.
            ClassBuilder<Gauge> b("Gauge", &baseInfo());
            b.prop("Level", &Gauge::Level, &Gauge::setLevel);
            // With a getter and no setter the member is read-only, and assigning to it by name
            // raises NoSuchMember.
            b.get("Total", &Gauge::Total);
            Member secret;
            secret.name = "Secret";
            // Filling in let alone makes the member write-only. The cast relies on this table
            // being used with Gauge objects, as it does not check the type.
            secret.let = [](Object& o, Args&, const Variant& v) { static_cast<Gauge&>(o).secret_ = v.toString(); };
            b.raw(std::move(secret));
            b.method("Swap", &Gauge::Swap);
            b.method("Scale", &Gauge::Scale);
            return b.take();
        }();
        return info;
    }

    int16_t Level() const { return level_; }
    // The total adds up every value assigned, not the change in level: setting 5 and then 7 gives
    // 12.
    void setLevel(int16_t v) { level_ = v; total_ += v; }
    int32_t Total() const { return total_; }
    std::string Kind() const { return "gauge"; }
    void Reset() { level_ = 0; total_ = 0; }
    // Swap(a, b): both by reference.
    Variant Swap(Args& a) {
        // argRef gives references into the caller's argument list, so the swap is visible to the
        // caller after the call returns.
        std::swap(argRef(a, 0), argRef(a, 1));
        return Variant();
    }
    // Scale(factor, [offset]): the offset is optional.
    Variant Scale(Args& a) {
        // argGiven is false both when the argument is absent and when it is Variant::missing(), so
        // a[1] is not touched in either case and the offset is 0.
        const double offset = argGiven(a, 1) ? a[1].toDouble() : 0;
        // argRef raises ArgumentNotOptional when the factor is absent or missing, which is what
        // makes it required.
        return argRef(a, 0).toDouble() * level_ + offset;
    }

    std::string secret_;

private:
    int16_t level_ = 0;
    int32_t total_ = 0;
};

TEST(LateBinding, MembersAreFoundWithoutRegardToCase) {
    auto g = std::make_shared<Gauge>();
    g->let("level", 5);
    g->let("LEVEL", int16_t(7));
    EXPECT_EQ(g->get("Level").toInt(), 7);
    EXPECT_EQ(g->get("tOtAl").toLong(), 12);
    EXPECT_TRUE(g->hasMember("SWAP"));
    EXPECT_FALSE(g->hasMember("Swapped"));
}

TEST(LateBinding, AssignmentConvertsWithTheRuntimeRules) {
    auto g = std::make_shared<Gauge>();
    // The half goes to 2, not 3, on its way to a 16-bit property.
    g->let("Level", 2.5);
    EXPECT_EQ(g->Level(), 2);
    g->let("Level", "41");
    EXPECT_EQ(g->Level(), 41);
    // 40000 is above 32767, the largest 16-bit value. Conversion comes before the setter is
    // called, so a failure leaves both level and total alone.
    EXPECT_EQ(errorOf([&] { g->let("Level", 40000); }), err::Overflow);
    EXPECT_EQ(errorOf([&] { g->let("Level", "many"); }), err::TypeMismatch);
    EXPECT_EQ(g->Level(), 41) << "a refused value leaves the property as it was";
}

TEST(LateBinding, BaseClassMembersAreReachedThroughTheChain) {
    auto g = std::make_shared<Gauge>();
    g->setLevel(3);
    // Both "Kind" and "Reset" are published in the base table alone, so finding them proves that
    // the chain is followed.
    EXPECT_EQ(g->get("kind").toString(), "gauge");
    g->call("reset");
    EXPECT_EQ(g->Level(), 0);
    // The name comes from the object's own table, not from the base where the last member was
    // found.
    EXPECT_EQ(g->className(), "Gauge");
}

TEST(LateBinding, UnknownOrWrongWayMembersRaise438) {
    auto g = std::make_shared<Gauge>();
    EXPECT_EQ(errorOf([&] { g->get("Nope"); }), err::NoSuchMember);
    EXPECT_EQ(errorOf([&] { g->let("Nope", 1); }), err::NoSuchMember);
    EXPECT_EQ(errorOf([&] { g->call("Nope"); }), err::NoSuchMember);
    // A member that exists but cannot be used in this direction gives the same error as one that
    // does not exist.
    EXPECT_EQ(errorOf([&] { g->let("Total", 1); }), err::NoSuchMember) << "read-only";
    EXPECT_EQ(errorOf([&] { g->get("Secret"); }), err::NoSuchMember) << "write-only";
    EXPECT_EQ(errorOf([&] { g->let("Swap", 1); }), err::NoSuchMember) << "a method takes no value";
    g->let("Secret", "x");
    EXPECT_EQ(g->secret_, "x");
    try {
        // The check at the top of this test already proves that this call raises, so here the
        // message alone is compared.
        g->get("Nope");
    } catch (const HostError& e) {
        EXPECT_EQ(e.description(), "Object doesn't support this property or method");
    }
}

TEST(LateBinding, CallingAPropertyReadsItAndReadingAMethodCallsIt) {
    auto g = std::make_shared<Gauge>();
    g->setLevel(9);
    EXPECT_EQ(g->call("Level").toInt(), 9);
    // Reading a method by name runs it, side effects included: the level drops from 9 to 0.
    g->get("Reset");
    EXPECT_EQ(g->Level(), 0);
}

TEST(LateBinding, ByReferenceArgumentsComeBackChanged) {
    auto g = std::make_shared<Gauge>();
    // The list is a named variable because the results are read back from it after the call.
    Args a{Variant("left"), Variant(int16_t(2))};
    g->call("swap", a);
    // The type travels with the value: the first slot held text and now holds an Integer.
    EXPECT_EQ(a[0].typeName(), "Integer");
    EXPECT_EQ(a[0].toInt(), 2);
    EXPECT_EQ(a[1].toString(), "left");
}

TEST(LateBinding, OptionalAndRequiredArguments) {
    auto g = std::make_shared<Gauge>();
    g->setLevel(4);
    Args one{Variant(2.0)};
    // 2.0 * 4 with no offset gives 8; with the offset of 1.5 below it gives 9.5.
    EXPECT_EQ(g->call("Scale", one).toDouble(), 8.0);
    Args withOffset{Variant(2.0), Variant(1.5)};
    EXPECT_EQ(g->call("Scale", withOffset).toDouble(), 9.5);
    // A skipped argument still takes up its place in the list, yet must count as not given.
    Args skipped{Variant(2.0), Variant::missing()};
    EXPECT_EQ(g->call("Scale", skipped).toDouble(), 8.0);
    Args none;
    EXPECT_EQ(errorOf([&] { g->call("Scale", none); }), err::ArgumentNotOptional);
    Args missingFirst{Variant::missing()};
    EXPECT_EQ(errorOf([&] { g->call("Scale", missingFirst); }), err::ArgumentNotOptional);
}

TEST(LateBinding, ARedefinedMemberReplacesTheFirst) {
    ClassInfo info("Twice");
    Member first;
    first.name = "Value";
    first.get = [](Object&, Args&) { return Variant(1); };
    info.add(first);
    Member second;
    second.name = "VALUE";
    second.get = [](Object&, Args&) { return Variant(2); };
    // Names match without case, so "VALUE" takes the place of "Value" instead of adding a second
    // entry.
    info.add(second);
    ASSERT_EQ(info.members().size(), 1u);
    Args none;
    auto g = std::make_shared<Gauge>();
    // The getters ignore their object; the Gauge is passed because the signature asks for one.
    EXPECT_EQ(info.find("value")->get(*g, none).toLong(), 2);
}

TEST(HostObjects, FontPublishesItsMembers) {
    auto f = Font::make();
    // Members are set by name through the base type and read back from the Font itself, so a name
    // wired to the wrong setter shows up.
    Object& o = *f;
    // Bold is kept as a weight: true gives 700.
    o.let("bold", true);
    EXPECT_EQ(f->Weight(), 700);
    EXPECT_TRUE(o.get("Bold").toBool());
    o.let("Size", "12");
    EXPECT_EQ(f->Size(), 12.0f);
    o.let("name", "Arial");
    o.let("Italic", 1);
    o.let("Underline", true);
    o.let("Strikethrough", true);
    o.let("Charset", 2);
    EXPECT_EQ(o.get("NAME").toString(), "Arial");
    EXPECT_TRUE(f->Italic() && f->Underline() && f->Strikethrough());
    EXPECT_EQ(o.get("charset").toInt(), 2);
    // A size of 0 is refused, and the 12 set earlier must survive.
    EXPECT_EQ(errorOf([&] { o.let("Size", 0); }), err::InvalidPropertyValue);
    EXPECT_EQ(f->Size(), 12.0f);
}

TEST(HostObjects, FontCloneIsEqualInValueButNotTheSameObject) {
    auto f = std::make_shared<Font>("MS Sans Serif", 8.25f, 400, false, false, false, 0);
    auto c = f->clone();
    // This compares the pointers, so it tests identity; sameValue compares the contents.
    EXPECT_NE(c, f);
    EXPECT_TRUE(c->sameValue(*f));
    const uint64_t before = f->version();
    c->setItalic(true);
    EXPECT_FALSE(c->sameValue(*f));
    EXPECT_FALSE(f->Italic());
    // Changing the clone must not count as a change to the original, or code that watches the
    // version would react for nothing.
    EXPECT_EQ(f->version(), before);
    // This also fixes the defaults of Font::make: size 8.25, weight 400, no styles and charset 0.
    EXPECT_TRUE(Font::make("ms sans serif")->sameValue(*f)) << "face names compare without case";
}

TEST(HostObjects, PrinterByName) {
    auto p = printer();
    Object& o = *p;
    o.let("Copies", 3);
    o.let("orientation", 2);
    EXPECT_EQ(p->Copies(), 3);
    EXPECT_EQ(p->Orientation(), 2);
    // Orientation takes 1 or 2 here; 3 is refused and the earlier 2 stays.
    EXPECT_EQ(errorOf([&] { o.let("Orientation", 3); }), err::InvalidPropertyValue);
    EXPECT_EQ(p->Orientation(), 2);
    o.let("PaperSize", 1);
    o.let("PrintQuality", -1);
    EXPECT_EQ(o.get("PaperSize").toInt(), 1);
    EXPECT_EQ(o.get("PrintQuality").toInt(), -1);
    EXPECT_NE(o.get("hDC").toLong(), 0);
    EXPECT_EQ(o.get("DeviceName").typeName(), "String");
    EXPECT_EQ(errorOf([&] { o.let("DeviceName", "x"); }), err::NoSuchMember);
    // Orientation and copies go back to 1 so that these settings do not linger on the printer
    // object.
    o.let("Orientation", 1);
    o.let("Copies", 1);
}

}  // namespace
