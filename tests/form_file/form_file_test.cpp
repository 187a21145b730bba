// Form files: a whole form read from its file and written back unchanged, and bad files that
// fail with a message naming the file, the control and the key while leaving nothing behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

#include "host/children.h"
#include "host/form.h"
#include "host/form_file.h"
#include "host/testing/fake_os.h"
#include "host/user_control.h"

using namespace host;

namespace {

// A user control with a few stored properties of different types.
class TestKnob : public UserControl {
public:
    // The function-local static is built on the first call and shared by all knobs, so the
    // returned reference stays valid after any one knob is gone.
    const ClassInfo& classInfo() const override {
        static const ClassInfo info("TestKnob", &UserControl::baseClassInfo());
        return info;
    }
    // Runs while a stored control is being created. Every key in the file has to be asked for
    // here: the "Colour" bad case expects the load to fail with "TestKnob does not read this
    // property". A new stored property therefore needs a line here as well as in WriteProperties.
    void ReadProperties(PropertyBag& bag) override {
        caption = bag.ReadProperty("Caption", "").toString();
        // The default is passed as an int16_t, and the bad cases for Delta expect messages about
        // an i16 value: the text "two" is refused, and so is 40000, which is above 32767 although
        // its own tag is i32.
        delta = bag.ReadProperty("Delta", int16_t(1)).toInt();
        // Raised before Switch is read, so Delta is the last key asked for when the error leaves.
        // The UserControlRefusesAValue case expects the loader's message to name that key.
        if (delta == 0) raiseError(err::InvalidPropertyValue);   // as a setter refusing it would
        switched = bag.ReadProperty("Switch", false).toBool();
    }
    // The defaults must equal those in ReadProperties: a value left out on saving because it is
    // the default would otherwise load as something else. The order of the calls matters too,
    // since goodForm() lists Caption, Delta, Switch in this order and the round-trip test compares
    // whole files.
    void WriteProperties(PropertyBag& bag) override {
        bag.WriteProperty("Caption", caption, "");
        bag.WriteProperty("Delta", delta, int16_t(1));
        bag.WriteProperty("Switch", switched, false);
    }
    std::string caption;
    // Starts at the stored default of 1, because 0 is the value that ReadProperties refuses.
    int16_t delta = 1;
    bool switched = false;
};

// A user control that holds controls placed on it.
class TestPanel : public UserControl {
public:
    // Set in the constructor, so the panel can already take controls when the loader reaches the
    // first one that names it as container. The Timer in ContainerThatHoldsNoControls shows what
    // is reported for a container that holds none.
    TestPanel() { setControlContainer(true); }
    const ClassInfo& classInfo() const override {
        static const ClassInfo info("TestPanel", &UserControl::baseClassInfo());
        return info;
    }
};

// Wraps a value in an object whose single key is its type: typed("i16", 2) becomes {"i16": 2}.
QJsonObject typed(const char* tag, const QJsonValue& v) { return QJsonObject{{tag, v}}; }
// Pairs are arrays, such as ["Delta", {"i16": 2}], because a QJsonObject sorts its keys. An array
// of pairs keeps the properties in stored order, which a user scale needs (ScaleMode before
// ScaleWidth) and which the byte comparison checks.
QJsonArray prop(const char* name, const QJsonObject& value) { return QJsonArray{name, value}; }

// The good form, as the saver writes it: a timer, a picture box holding another one with a
// user scale, a control array of labels inside that, and a user control on a panel.
QJsonObject goodForm() {
    const QJsonObject font{{"name", "MS Sans Serif"}, {"size", 8.25}, {"weight", 400}, {"italic", false},
                           {"underline", false}, {"strikethrough", false}, {"charset", 0}};
    // ScaleMode 1 measures in twips, so a loaded form reports a ScaleWidth equal to the
    // ClientWidth of 6435. The controls placed directly on the form have their rectangles read in
    // this scale, which is why changing this one setting is enough for the RectsInCentimetres
    // case.
    const QJsonObject form{{"Name", "frmTest"}, {"Caption", "Form file test"}, {"ClientWidth", 6435},
                           {"ClientHeight", 3570}, {"KeyPreview", true}, {"ScaleMode", 1},
                           {"Font", typed("font", font)}};
    // The tests address these controls by position: 0 timTick, 1 picOuter, 2 picInner, 3
    // lblInfo(0), 4 lblInfo(1), 5 panKnobs, 6 knob(2). Inserting or moving one shifts the target
    // of the edits in the bad cases. A container must also stand before the controls that name it,
    // or the loader does not find it.
    QJsonArray controls;
    controls.append(QJsonObject{{"class", "Timer"}, {"name", "timTick"}, {"container", "frmTest"},
                                {"properties", QJsonArray{prop("Enabled", typed("bool", false)),
                                                          prop("Interval", typed("i32", 500))}}});
    // BackColor is above 0x7FFFFFFF and so does not fit a signed 32-bit number; it is stored as
    // hexadecimal text under the i32 tag, while a small colour such as 255 is a plain number. The
    // picture's path is relative to the folder of the form file.
    controls.append(QJsonObject{{"class", "PictureBox"}, {"name", "picOuter"}, {"container", "frmTest"},
                                {"rect", QJsonArray{120, 240, 3000, 2400}}, {"tabIndex", 1},
                                {"properties", QJsonArray{prop("BackColor", typed("i32", "0x80000005")),
                                                          prop("Picture", typed("picture", "pictures/box.png"))}}});
    // Without a rectangle of its own scale this box would pass twips on to its children. Here its
    // width of 1800 twips is divided into 8979.311 units, so one unit is about 0.2 twips.
    controls.append(QJsonObject{{"class", "PictureBox"}, {"name", "picInner"}, {"container", "picOuter"},
                                {"rect", QJsonArray{150, 150, 1800, 1500}},
                                {"properties", QJsonArray{prop("BorderStyle", typed("i16", 0)),
                                                          prop("ScaleMode", typed("i16", 0)),
                                                          prop("ScaleWidth", typed("single", 8979.311)),
                                                          prop("ScaleHeight", typed("single", 2850))}}});
    // These four numbers are in the units of picInner, not in twips; a width of 4000 here is
    // narrower than the box's 1800 twips.
    controls.append(QJsonObject{{"class", "Label"}, {"name", "lblInfo"}, {"index", 0}, {"container", "picInner"},
                                {"rect", QJsonArray{1000, 500, 4000, 750}}, {"toolTipText", "Info"},
                                {"properties", QJsonArray{prop("Caption", typed("string", "Hello")),
                                                          prop("ForeColor", typed("i32", 255))}}});
    // Shares its name with the label before it and is told apart by the index; setting that index
    // to 0 produces the "second control of this name" error. It has no rect, so it stays at the
    // origin.
    controls.append(QJsonObject{{"class", "Label"}, {"name", "lblInfo"}, {"index", 1}, {"container", "picInner"},
                                {"visible", false},
                                {"properties", QJsonArray{prop("Caption", typed("string", "Hidden"))}}});
    // Has no "properties" key because TestPanel stores nothing, and an empty list would not match
    // what the saver writes. Align 4 loads as align::Right.
    controls.append(QJsonObject{{"class", "TestPanel"}, {"name", "panKnobs"}, {"container", "frmTest"},
                                {"rect", QJsonArray{3240, 0, 3195, 3570}}, {"tabIndex", 2}, {"align", 4}});
    // The index 2 stands without a 0 or 1 before it, so arrays with gaps are covered. All three
    // properties differ from their defaults; one equal to its default would break the
    // byte-for-byte round trip if the saver leaves it out.
    controls.append(QJsonObject{{"class", "TestKnob"}, {"name", "knob"}, {"index", 2}, {"container", "panKnobs"},
                                {"rect", QJsonArray{405, 450, 1725, 375}}, {"tabIndex", 7},
                                {"properties", QJsonArray{prop("Caption", typed("string", "On top")),
                                                          prop("Delta", typed("i16", 2)),
                                                          prop("Switch", typed("bool", true))}}});
    return QJsonObject{{"format", "zkdemo-form"}, {"version", 1}, {"form", form}, {"controls", controls}};
}

class FormFiles : public ::testing::Test {
protected:
    // Registration has to come before any load, as the loader finds the classes by these names.
    // The 1200 by 600 is the design size in twips that a knob without a "rect" gets.
    static void SetUpTestSuite() {
        registerControl<TestKnob>("TestKnob", 1200, 600);
        registerControl<TestPanel>("TestPanel");
    }
    // The picture is 3 pixels wide and 2 high, so a test that mixes up width and height fails. It
    // has to exist before any load of the good form, which refers to it.
    void SetUp() override {
        ASSERT_TRUE(QDir(dir.path()).mkpath("pictures"));
        QImage img(3, 2, QImage::Format_RGB32);
        img.fill(qRgb(10, 20, 30));
        ASSERT_TRUE(img.save(dir.filePath("pictures/box.png"), "PNG"));
        form = std::make_shared<Form>("frmTest");
    }
    // Unloads just the form the fixture holds at the end. A test that replaces it, or makes a
    // second form, deals with the other one itself.
    void TearDown() override {
        if (form->loaded()) form->Unload();
    }

    std::string path(const char* name = "frmTest.json") const { return dir.filePath(name).toStdString(); }
    // Indented output is needed here, because the round-trip test compares these bytes with the
    // file the saver produces.
    QByteArray write(const QJsonObject& doc, const char* name = "frmTest.json") const { return write(QJsonDocument(doc).toJson(QJsonDocument::Indented), name); }
    // WriteOnly empties an existing file first, so a shorter document leaves no tail of the old
    // one. The QFile is closed on return, so the bytes are on disk before a test loads them; the
    // returned copy lets a test compare with them later.
    QByteArray write(const QByteArray& bytes, const char* name = "frmTest.json") const {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return bytes;
    }
    QByteArray read(const char* name) const {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.readAll();
    }
    // Returns the first control with that name, which for a control array is its first stored
    // element. A missing name fails the test and gives an empty object, so the caller's checks go
    // on without a crash.
    QJsonObject savedControl(const QByteArray& bytes, const char* name) const {
        for (const QJsonValue& c : QJsonDocument::fromJson(bytes).object().value("controls").toArray())
            if (c.toObject().value("name").toString() == QLatin1String(name)) return c.toObject();
        ADD_FAILURE() << "no control " << name;
        return {};
    }
    // Loads into the fixture's own form, so a test can look afterwards at what a failed load left
    // in it. Exceptions of other types pass through and fail the test. A load that succeeds gives
    // "(no error)", which shows up plainly in a failed comparison.
    std::string loadError(const std::string& file) {
        try {
            loadFormFile(*form, file);
        } catch (const FormFileError& e) {
            return e.what();
        }
        return "(no error)";
    }

    // Members are destroyed in reverse order, so the form goes first, then the folder with its
    // pictures, and the fake system last. Keep it declared before the form, which is made and
    // released while it is in place.
    host::testing::FakeOsScope fake;
    QTemporaryDir dir;
    std::shared_ptr<Form> form;
};

TEST_F(FormFiles, AGoodFileBuildsTheFormInStoredOrder) {
    write(goodForm());
    loadFormFile(*form, path());

    EXPECT_EQ(form->Caption(), "Form file test");
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_FLOAT_EQ(form->ScaleWidth(), 6435);
    EXPECT_FLOAT_EQ(form->ScaleHeight(), 3570);
    std::vector<std::string> order;
    // Array elements get their index appended, so "lblInfo" with index 1 becomes "lblInfo1"; a
    // control outside an array has a negative index and keeps its bare name.
    for (const auto& c : form->ownedControls()) order.push_back(c->Name() + (c->Index() >= 0 ? std::to_string(c->Index()) : ""));
    EXPECT_EQ(order, (std::vector<std::string>{"timTick", "picOuter", "picInner", "lblInfo0", "lblInfo1", "panKnobs", "knob2"}));

    auto& timer = form->ctl<Timer>("timTick");
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 500);

    auto& outer = form->ctl<PictureBox>("picOuter");
    EXPECT_FLOAT_EQ(outer.Left(), 120);
    EXPECT_FLOAT_EQ(outer.Width(), 3000);
    EXPECT_EQ(outer.TabIndex(), 1);
    ASSERT_TRUE(outer.Picture());
    EXPECT_EQ(outer.Picture()->pixelWidth(), 3);
    EXPECT_EQ(outer.surface().BackColor(), 0x80000005u);

    auto& inner = form->ctl<PictureBox>("picInner");
    EXPECT_EQ(inner.container(), static_cast<Container*>(&outer));
    // The stored ScaleMode is 0, and setting the width and height after it must leave the box in
    // its user scale.
    EXPECT_EQ(inner.surface().ScaleMode(), scalemode::User);
    EXPECT_FLOAT_EQ(inner.surface().ScaleWidth(), 8979.311f);

    auto& info = form->ctl<Label>("lblInfo", 0);
    EXPECT_EQ(info.container(), static_cast<Container*>(&inner));
    EXPECT_EQ(info.Caption(), "Hello");
    EXPECT_EQ(info.ForeColor(), 255u);
    EXPECT_EQ(info.ToolTipText(), "Info");
    EXPECT_FLOAT_EQ(info.Left(), 1000) << "the rectangle is in the container's user scale";
    // Converts back through the container: 1000 units times 1800 twips over 8979.311 units is
    // about 200.46 twips. The tolerance allows for single-precision rounding.
    EXPECT_NEAR(info.leftTwips(), 1000 * 1800 / 8979.311, 0.01);
    auto& hidden = form->ctl<Label>("lblInfo", 1);
    EXPECT_FALSE(hidden.Visible());
    EXPECT_EQ(hidden.leftTwips(), 0);

    auto& panel = dynamic_cast<UserControlSite&>(form->control("panKnobs"));
    EXPECT_EQ(panel.Align(), align::Right);
    auto& knob = dynamic_cast<UserControlSite&>(form->control("knob", 2));
    // The container is the user control inside the site, not the site that stands for it on the
    // form, hence panel.control().
    EXPECT_EQ(knob.container(), static_cast<Container*>(&panel.control()));
    EXPECT_EQ(knob.TabIndex(), 7);
    EXPECT_FLOAT_EQ(knob.Width(), 1725);
    ASSERT_TRUE(knob.as<TestKnob>());
    EXPECT_EQ(knob.as<TestKnob>()->caption, "On top");
    EXPECT_EQ(knob.as<TestKnob>()->delta, 2);
    EXPECT_TRUE(knob.as<TestKnob>()->switched);
}

TEST_F(FormFiles, SavingALoadedFormGivesTheSameBytesBack) {
    // Holds only while goodForm() is spelt just as the saver spells it, with the same order,
    // number formats and omitted defaults. The copy goes into the same folder, so the relative
    // picture path comes out unchanged.
    const QByteArray original = write(goodForm());
    loadFormFile(*form, path());
    saveFormFile(*form, path("saved.json"));
    EXPECT_EQ(read("saved.json").toStdString(), original.toStdString());
}

TEST_F(FormFiles, AControlWithoutRectKeepsItsDesignSizeAtTheOrigin) {
    QJsonObject doc = goodForm();
    QJsonArray controls = doc["controls"].toArray();
    QJsonObject knob = controls.last().toObject();
    knob.remove("rect");
    // QJson's toArray() and toObject() return copies, so the edited control must be put back into
    // the array and the array into the document, or the file would still hold the rectangle.
    controls.replace(controls.size() - 1, knob);
    doc["controls"] = controls;
    write(doc);
    loadFormFile(*form, path());
    auto& site = form->control("knob", 2);
    EXPECT_EQ(site.leftTwips(), 0);
    EXPECT_EQ(site.topTwips(), 0);
    EXPECT_EQ(site.widthTwips(), 1200);
    EXPECT_EQ(site.heightTwips(), 600);
    saveFormFile(*form, path("saved.json"));
    // The size still equals the design size and the position is the origin, so there is nothing to
    // store. Writing a rectangle here would change the file on every load and save.
    EXPECT_FALSE(savedControl(read("saved.json"), "knob").contains("rect"));
}

struct BadCase {
    const char* name;
    std::function<void(QJsonObject&)> change;   // applied to the good form
    std::string message;                          // the whole message, or its start when it ends in "..."
};

// Helpers that edit one control of the good form.
void editControl(QJsonObject& doc, int at, const std::function<void(QJsonObject&)>& edit) {
    // Works on copies and stores them back from the inside out. The position counts from 0, while
    // the loader's messages for nameless controls count from 1: removing the name at position 2
    // gives "control #3".
    QJsonArray controls = doc["controls"].toArray();
    QJsonObject c = controls[at].toObject();
    edit(c);
    controls.replace(at, c);
    doc["controls"] = controls;
}
void setProperty(QJsonObject& doc, int at, int property, const QJsonArray& pair) {
    editControl(doc, at, [&](QJsonObject& c) {
        QJsonArray props = c["properties"].toArray();
        // A position within the list replaces that property, and one past its end appends. The
        // knob has properties 0 to 2, so 1 swaps out Delta and 3 adds Colour; the first label has
        // two, so 2 adds to it.
        if (property < props.size()) props.replace(property, pair);
        else props.append(pair);
        c["properties"] = props;
    });
}

void setFontSize(QJsonObject& doc, double size) {
    QJsonObject f = doc["form"].toObject();
    // The font sits two levels down, under "Font" and then under its type tag "font", so the tag
    // has to be put on again when the changed font is stored.
    QJsonObject font = f["Font"].toObject()["font"].toObject();
    font["size"] = size;
    f["Font"] = typed("font", font);
    doc["form"] = f;
}

TEST_F(FormFiles, BadFilesFailNamingFileControlAndKeyAndLeaveNoControls) {
    // Some values are chosen to pass one check and fail the next. A client area of 450000 by
    // 450000 is within 491505 on each side but has too many pixels. In centimetres, at about 567
    // twips each, picOuter's 3000 becomes some 1.7 million twips and overflows. 1e-300 would round
    // to 0 as a single, and 1e300 is beyond a single's range. UnreadablePicture names the form
    // file itself, which exists but is no picture. IndexOfNull expects the name without an index,
    // since none could be read.
    const BadCase cases[] = {
        {"UnknownClass", [](QJsonObject& d) { editControl(d, 6, [](QJsonObject& c) { c["class"] = "TestWidget"; }); },
         "frmTest.json: control 'knob(2)', key 'class': unknown class 'TestWidget'"},
        {"UserControlValueOfTheWrongType", [](QJsonObject& d) { setProperty(d, 6, 1, prop("Delta", typed("string", "two"))); },
         "frmTest.json: control 'knob(2)', key 'Delta': expected an i16 value, found a string"},
        {"UserControlValueOutOfRange", [](QJsonObject& d) { setProperty(d, 6, 1, prop("Delta", typed("i32", 40000))); },
         "frmTest.json: control 'knob(2)', key 'Delta': expected an i16 value, found 40000"},
        {"UserControlRefusesAValue", [](QJsonObject& d) { setProperty(d, 6, 1, prop("Delta", typed("i16", 0))); },
         "frmTest.json: control 'knob(2)', key 'Delta': run-time error 380 (Invalid property value) while the control was created"},
        {"PropertyTheControlDoesNotRead", [](QJsonObject& d) { setProperty(d, 6, 3, prop("Colour", typed("i32", 1))); },
         "frmTest.json: control 'knob(2)', key 'Colour': TestKnob does not read this property"},
        {"BuiltInValueOfTheWrongType", [](QJsonObject& d) { setProperty(d, 0, 1, prop("Interval", typed("string", "500"))); },
         "frmTest.json: control 'timTick', key 'Interval': expected an i32 value, found a string"},
        {"BuiltInValueRefused", [](QJsonObject& d) { setProperty(d, 0, 1, prop("Interval", typed("i32", -5))); },
         "frmTest.json: control 'timTick', key 'Interval': the value was refused: run-time error 380 (Invalid property value)"},
        {"NotAStoredProperty", [](QJsonObject& d) { setProperty(d, 3, 2, prop("SelStart", typed("i32", 1))); },
         "frmTest.json: control 'lblInfo(0)', key 'SelStart': not a stored property of Label"},
        {"TypedValueWithAnUnknownTag", [](QJsonObject& d) { setProperty(d, 3, 0, prop("Caption", typed("text", "x"))); },
         "frmTest.json: control 'lblInfo(0)', key 'Caption': unknown value type 'text' (expected bool, i16, i32, single, double, string, font or picture)"},
        {"MissingPicture", [](QJsonObject& d) { setProperty(d, 1, 1, prop("Picture", typed("picture", "pictures/gone.png"))); },
         "frmTest.json: control 'picOuter', key 'Picture': picture '..."},
        {"UnreadablePicture", [](QJsonObject& d) { setProperty(d, 1, 1, prop("Picture", typed("picture", "frmTest.json"))); },
         "frmTest.json: control 'picOuter', key 'Picture': picture '..."},
        {"UnknownContainer", [](QJsonObject& d) { editControl(d, 3, [](QJsonObject& c) { c["container"] = "picNowhere"; }); },
         "frmTest.json: control 'lblInfo(0)', key 'container': no form or control 'picNowhere' before this control"},
        {"ContainerThatHoldsNoControls", [](QJsonObject& d) { editControl(d, 3, [](QJsonObject& c) { c["container"] = "timTick"; }); },
         "frmTest.json: control 'lblInfo(0)', key 'container': 'timTick' is a Timer, which holds no controls"},
        {"SecondControlOfTheSameName", [](QJsonObject& d) { editControl(d, 4, [](QJsonObject& c) { c["index"] = 0; }); },
         "frmTest.json: control 'lblInfo(0)', key 'name': a second control of this name"},
        {"RectOfTheWrongShape", [](QJsonObject& d) { editControl(d, 1, [](QJsonObject& c) { c["rect"] = QJsonArray{1, 2, 3}; }); },
         "frmTest.json: control 'picOuter', key 'rect': expected [left, top, width, height] with a width and height of 0 or more"},
        {"ControlWithoutName", [](QJsonObject& d) { editControl(d, 2, [](QJsonObject& c) { c.remove("name"); }); },
         "frmTest.json: control #3, key 'name': expected a name of letters, digits and '_', found nothing"},
        {"FormSettingOfTheWrongType", [](QJsonObject& d) { QJsonObject f = d["form"].toObject(); f["ClientWidth"] = "wide"; d["form"] = f; },
         "frmTest.json: form, key 'ClientWidth': expected a size in twips from 0 to 491505, found a string"},
        {"FileOfAnotherForm", [](QJsonObject& d) { QJsonObject f = d["form"].toObject(); f["Name"] = "frmOther"; d["form"] = f; },
         "frmTest.json: form, key 'Name': the file holds form 'frmOther', not 'frmTest'"},
        {"NotAFormFile", [](QJsonObject& d) { d["format"] = "other"; },
         "frmTest.json: key 'format': expected \"zkdemo-form\", found \"other\""},
        // Sizes beyond what a window system shows, and values that would not save as they load.
        {"ClientAreaWiderThanAWindow", [](QJsonObject& d) { QJsonObject f = d["form"].toObject(); f["ClientWidth"] = 1e7; d["form"] = f; },
         "frmTest.json: form, key 'ClientWidth': expected a size in twips from 0 to 491505, found 1e+07"},
        {"ClientAreaOfMorePixelsThanAWindowHolds",
         [](QJsonObject& d) { QJsonObject f = d["form"].toObject(); f["ClientWidth"] = 450000; f["ClientHeight"] = 450000; d["form"] = f; },
         "frmTest.json: form, key 'ClientWidth': the value was refused: run-time error 7 (Out of memory)"},
        {"FontOfThousandsOfPoints", [](QJsonObject& d) { setFontSize(d, 32767); },
         "frmTest.json: form, key 'Font': font key 'size': expected a size of more than 0 and up to 720 points, found 32767"},
        {"FontTooSmallForASingle", [](QJsonObject& d) { setFontSize(d, 1e-300); },
         "frmTest.json: form, key 'Font': font key 'size': expected a size of more than 0 and up to 720 points, found 1e-300"},
        {"ControlWiderThanAWindow", [](QJsonObject& d) { editControl(d, 1, [](QJsonObject& c) { c["rect"] = QJsonArray{0, 0, 3e9, 100}; }); },
         "frmTest.json: control 'picOuter', key 'rect': the value was refused: run-time error 6 (Overflow)"},
        {"RectBeyondASingle", [](QJsonObject& d) { editControl(d, 3, [](QJsonObject& c) { c["rect"] = QJsonArray{1e300, 0, 10, 10}; }); },
         "frmTest.json: control 'lblInfo(0)', key 'rect': expected [left, top, width, height] with a width and height of 0 or more"},
        {"RectsInCentimetres", [](QJsonObject& d) { QJsonObject f = d["form"].toObject(); f["ScaleMode"] = 7; d["form"] = f; },
         "frmTest.json: control 'picOuter', key 'rect': the value was refused: run-time error 6 (Overflow)"},
        {"PictureBoxOfMorePixelsThanAWindowHolds",
         [](QJsonObject& d) { editControl(d, 1, [](QJsonObject& c) { c["rect"] = QJsonArray{0, 0, 450000, 450000}; }); },
         "frmTest.json: control 'picOuter', key 'rect': the value was refused: run-time error 7 (Out of memory)"},
        {"CaptionLongerThanAWindowShows", [](QJsonObject& d) { setProperty(d, 3, 0, prop("Caption", typed("string", QString(70000, 'x')))); },
         "frmTest.json: control 'lblInfo(0)', key 'Caption': a text of 70000 bytes is longer than the limit of 65535 "
         "(it starts 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...')"},
        {"FormCaptionLongerThanATitle", [](QJsonObject& d) { QJsonObject f = d["form"].toObject(); f["Caption"] = QString(70000, 'c'); d["form"] = f; },
         "frmTest.json: form, key 'Caption': a text of 70000 bytes is longer than the limit of 65535 "
         "(it starts 'cccccccccccccccccccccccccccccccccccccccc...')"},
        // Keys: one a control does not have, one given as null (present, so checked), and a
        // name that is wrong, which is told before anything else about its control.
        {"UnknownKeyOfAControl", [](QJsonObject& d) { editControl(d, 3, [](QJsonObject& c) { c["colour"] = 1; }); },
         "frmTest.json: control 'lblInfo(0)', key 'colour': not a key of a control"},
        {"IndexOfNull", [](QJsonObject& d) { editControl(d, 3, [](QJsonObject& c) { c["index"] = QJsonValue(); }); },
         "frmTest.json: control 'lblInfo', key 'index': expected a whole number from 0 to 32767, found null"},
        {"VisibleOfNull", [](QJsonObject& d) { editControl(d, 3, [](QJsonObject& c) { c["visible"] = QJsonValue(); }); },
         "frmTest.json: control 'lblInfo(0)', key 'visible': expected a bool, found null"},
        {"BadNameBeforeAnUnknownKey",
         [](QJsonObject& d) { editControl(d, 3, [](QJsonObject& c) { c["name"] = "9lives"; c["colour"] = 1; }); },
         "frmTest.json: control #4, key 'name': expected a name of letters, digits and '_', found '9lives'"},
        {"UnknownKeyOfAFormFile", [](QJsonObject& d) { d["colour"] = 1; },
         "frmTest.json: key 'colour': not a key of a form file"},
        {"HugeClassNameIsQuotedByItsStart", [](QJsonObject& d) { editControl(d, 6, [](QJsonObject& c) { c["class"] = QString(1 << 20, 'K'); }); },
         "frmTest.json: control 'knob(2)', key 'class': unknown class 'KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK...'"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form for each case, so that a load which wrongly succeeds cannot make the
        // following cases fail as well.
        form = std::make_shared<Form>("frmTest");
        QJsonObject doc = goodForm();
        c.change(doc);
        write(doc);
        const std::string message = loadError(path());
        // The second load goes into the same form. Had the first left a control behind, this one
        // would stop at "a second control of this name" instead of giving the same message.
        EXPECT_EQ(loadError(path()), message) << "the same bytes read again";
        // Tests the very end of the expected text. Messages that quote a shortened value end in
        // "...'" or "...')", so they do not count as a prefix and are compared whole.
        if (c.message.size() > 3 && c.message.compare(c.message.size() - 3, 3, "...") == 0) {
            EXPECT_EQ(message.substr(0, c.message.size() - 3), c.message.substr(0, c.message.size() - 3));
        } else {
            EXPECT_EQ(message, c.message);
        }
        EXPECT_TRUE(form->ownedControls().empty());
        EXPECT_EQ(form->Controls()->Count(), 0);
        // The good form's caption is "Form file test", so an empty caption means that settings
        // applied before the failure were undone.
        EXPECT_EQ(form->Caption(), "") << "the form's settings are put back";
    }
}

// A stored key is read by the name its control asks for in any case, and saved back as spelt.
TEST_F(FormFiles, AStoredKeyIsReadWithoutRegardToCase) {
    QJsonObject doc = goodForm();
    // Takes the place of the "Delta" entry at position 1. ReadProperties asks for "Delta" and has
    // a default of 1, so a lookup that minded the case could not give 3.
    setProperty(doc, 6, 1, prop("DELTA", typed("i16", 3)));
    write(doc);
    loadFormFile(*form, path());
    auto& knob = dynamic_cast<UserControlSite&>(form->control("knob", 2));
    ASSERT_TRUE(knob.as<TestKnob>());
    EXPECT_EQ(knob.as<TestKnob>()->delta, 3);
}

// A file read again with the same bytes: each form gets fonts of its own, and the pictures
// as their files are now.
TEST_F(FormFiles, AFileReadAgainGivesEachFormItsOwnFontsAndThePicturesAsTheyAreNow) {
    QJsonObject doc = goodForm();
    const QJsonObject font = doc["form"].toObject()["Font"].toObject();
    // Position 2 is one past the label's two properties, so the font is added. Form and label now
    // store equal fonts, which would also show up a font shared between the two.
    setProperty(doc, 3, 2, prop("Font", font));
    write(doc);
    loadFormFile(*form, path());
    // Changes the fonts of the first form after its load. If a later load handed out the same font
    // objects, the second form would come up bold and its label italic.
    form->Font()->setBold(true);
    form->ctl<Label>("lblInfo", 0).Font()->setItalic(true);
    QImage wider(5, 2, QImage::Format_RGB32);
    wider.fill(qRgb(40, 50, 60));
    // Replaces the picture while the form file keeps its bytes, so a width of 5 rather than 3
    // shows that the picture was read anew.
    ASSERT_TRUE(wider.save(dir.filePath("pictures/box.png"), "PNG"));

    auto again = std::make_shared<Form>("frmTest");
    loadFormFile(*again, path());
    EXPECT_FALSE(again->Font()->Bold());
    EXPECT_FALSE(again->ctl<Label>("lblInfo", 0).Font()->Italic());
    ASSERT_TRUE(again->ctl<PictureBox>("picOuter").Picture());
    EXPECT_EQ(again->ctl<PictureBox>("picOuter").Picture()->pixelWidth(), 5);
    EXPECT_EQ(again->ctl<Label>("lblInfo", 0).Caption(), "Hello");
    ASSERT_TRUE(dynamic_cast<UserControlSite&>(again->control("knob", 2)).as<TestKnob>());
    EXPECT_EQ(dynamic_cast<UserControlSite&>(again->control("knob", 2)).as<TestKnob>()->delta, 2);
    again->Unload();
}

// Told apart by its bytes: a file rewritten with the same length and time reads as it is now.
TEST_F(FormFiles, AFileRewrittenInTheSameSecondIsReadAgain) {
    write(goodForm());
    const QDateTime written = QFileInfo(dir.filePath("frmTest.json")).lastModified();
    loadFormFile(*form, path());
    QJsonObject doc = goodForm();
    QJsonObject settings = doc["form"].toObject();
    // Has the same number of characters as "Form file test", so the size of the file does not
    // change.
    settings["Caption"] = "Form file TEST";
    doc["form"] = settings;
    write(doc);
    QFile rewritten(dir.filePath("frmTest.json"));
    // ReadWrite keeps the contents, where WriteOnly would empty the file. It has to be open for
    // setFileTime to work. With the earlier time put back, size and time match the first version
    // and only the bytes differ.
    ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite));
    ASSERT_TRUE(rewritten.setFileTime(written, QFileDevice::FileModificationTime));
    rewritten.close();

    auto again = std::make_shared<Form>("frmTest");
    loadFormFile(*again, path());
    EXPECT_EQ(again->Caption(), "Form file TEST");
    again->Unload();
}

// What depends on more than the bytes is checked on every read: the form's name, the
// controls the form already holds, the pictures' files.
TEST_F(FormFiles, AFileReadAgainIsCheckedAgainstItsFormAndThePictures) {
    write(goodForm());
    loadFormFile(*form, path());
    // Done by hand because the next lines replace the fixture's form, and TearDown sees just the
    // last one.
    form->Unload();

    form = std::make_shared<Form>("frmOther");
    EXPECT_EQ(loadError(path()), "frmTest.json: form, key 'Name': the file holds form 'frmTest', not 'frmOther'");

    form = std::make_shared<Form>("frmTest");
    // A control the form had before the load, with the name of the file's first control but
    // another class: the name alone makes the clash.
    form->add<Label>("timTick");
    EXPECT_EQ(loadError(path()), "frmTest.json: control 'timTick', key 'name': a second control of this name");
    // Undoing a failed load must not touch what was there before it, so the label added above
    // remains.
    EXPECT_EQ(form->ownedControls().size(), 1u);

    form = std::make_shared<Form>("frmTest");
    ASSERT_TRUE(QFile::remove(dir.filePath("pictures/box.png")));
    const std::string missing = loadError(path());
    // rfind with position 0 matches at the very start or not at all. The middle of the message
    // holds a path in the temporary folder, so the start and the reason are checked apart.
    EXPECT_EQ(missing.rfind("frmTest.json: control 'picOuter', key 'Picture': picture '", 0), 0u) << missing;
    EXPECT_NE(missing.find("box.png': file not found"), std::string::npos) << missing;
    EXPECT_TRUE(form->ownedControls().empty());
    EXPECT_EQ(form->Caption(), "");
}

TEST_F(FormFiles, PictureFailuresNameThePictureFileAndTheReason) {
    QJsonObject doc = goodForm();
    setProperty(doc, 1, 1, prop("Picture", typed("picture", "pictures/gone.png")));
    write(doc);
    const std::string missing = loadError(path());
    EXPECT_NE(missing.find("gone.png': file not found"), std::string::npos) << missing;

    // The file exists and has a picture's extension, so the failure has to come from reading its
    // contents, with a different reason from that of the missing file.
    write(QByteArray("not a picture"), "pictures/bad.png");
    doc = goodForm();
    setProperty(doc, 1, 1, prop("Picture", typed("picture", "pictures/bad.png")));
    write(doc);
    const std::string unreadable = loadError(path());
    EXPECT_NE(unreadable.find("bad.png': not a readable picture"), std::string::npos) << unreadable;
    EXPECT_TRUE(form->ownedControls().empty());
}

TEST_F(FormFiles, MalformedOrMissingFilesNameTheFileAndWhere) {
    // The doubled comma is on the third line, counting from 1. The check below leaves the column
    // open.
    write(QByteArray("{\n  \"format\": \"zkdemo-form\",\n  \"version\": 1,,\n}\n"));
    const std::string malformed = loadError(path());
    EXPECT_EQ(malformed.rfind("frmTest.json: not valid JSON at line 3, column ", 0), 0u) << malformed;
    EXPECT_EQ(loadError(path("frmGone.json")), "frmGone.json: file not found");
    // Valid JSON, so it gets past the parser and is refused because the top is an array.
    write(QByteArray("[1, 2]"));
    EXPECT_EQ(loadError(path()), "frmTest.json: expected a JSON object at the top");
}

TEST_F(FormFiles, SavingWritesWhatDiffersFromTheDefaultsAndPicturesRelativeToTheFile) {
    form->add<Label>("lblPlain");
    auto& line = form->add<Line>("linEdge");
    line.setX2(300);
    line.setBorderColor(0x80000010u);
    auto& image = form->add<Image>("imgBox");
    image.setPicture(LoadPicture(dir.filePath("pictures/box.png").toStdString()));
    // The form file goes into a folder beside "pictures", so the stored path has to climb out with
    // "..". The load further down shows that the path is resolved from the form file's folder.
    ASSERT_TRUE(QDir(dir.path()).mkpath("forms"));
    saveFormFile(*form, path("forms/frmTest.json"));
    const QByteArray saved = read("forms/frmTest.json");

    const QJsonObject plain = savedControl(saved, "lblPlain");
    // QJsonObject gives its keys in sorted order, so the expected list is alphabetical.
    EXPECT_EQ(plain.keys(), (QStringList{"class", "container", "name"})) << "nothing but what identifies it";
    const QJsonObject edge = savedControl(saved, "linEdge");
    EXPECT_EQ(edge.value("properties").toArray(),
              (QJsonArray{prop("X2", typed("single", 300)), prop("BorderColor", typed("i32", "0x80000010"))}));
    const QJsonObject box = savedControl(saved, "imgBox");
    EXPECT_EQ(box.value("properties").toArray(), (QJsonArray{prop("Picture", typed("picture", "../pictures/box.png"))}));

    auto again = std::make_shared<Form>("frmTest");
    loadFormFile(*again, path("forms/frmTest.json"));
    ASSERT_TRUE(again->ctl<Image>("imgBox").Picture());
    EXPECT_EQ(again->ctl<Image>("imgBox").Picture()->pixelHeight(), 2);
    EXPECT_FLOAT_EQ(again->ctl<Line>("linEdge").X2(), 300);
}

TEST_F(FormFiles, APictureWithoutAFileIsRefusedAndTheOldFileKept) {
    const QByteArray original = write(goodForm());
    auto& image = form->add<Image>("imgDrawn");
    // This bitmap is made from pixels in memory, so there is no path the form file could store.
    image.setPicture(makeBitmap(Pixels(4, 4, 0xFF0000)));
    try {
        saveFormFile(*form, path());
        ADD_FAILURE() << "saved";
    } catch (const FormFileError& e) {
        EXPECT_STREQ(e.what(), "frmTest.json: control 'imgDrawn', key 'Picture': the picture was not read from a file, "
                               "so the form file has nothing to refer to");
    }
    // The refusal must come before the existing file is emptied or replaced, or a failed save
    // would cost the user the last good one.
    EXPECT_EQ(read("frmTest.json"), original);
}

TEST_F(FormFiles, AContainerIsWrittenBeforeWhatItHolds) {
    auto& label = form->add<Label>("lblMoved");
    label.setCaption("moved");
    auto& box = form->add<PictureBox>("picLater");
    box.Move(0, 0, 1500, 1500);
    // The label was added first but now belongs to the later box. Written in order of creation,
    // the file would name a container the loader has not met yet, so the saver has to put picLater
    // first.
    label.setContainer(&box);
    saveFormFile(*form, path());
    auto again = std::make_shared<Form>("frmTest");
    loadFormFile(*again, path());
    EXPECT_EQ(again->ownedControls()[0]->Name(), "picLater");
    EXPECT_EQ(again->ctl<Label>("lblMoved").container(), static_cast<Container*>(&again->ctl<PictureBox>("picLater")));
}

// Whatever loads saves to a file that loads again: sizes measured in a scale whose axis runs
// upwards are written as the positive sizes they are.
TEST_F(FormFiles, AnAutoSizeLabelInAnUpwardScaleSavesAFileThatLoads) {
    auto& box = form->add<PictureBox>("picUp");
    box.Move(0, 0, 3000, 1500);
    // A negative height makes the vertical axis run upwards: 1500 twips span -100 units. A height
    // converted with that sign would be negative, and the loader refuses a rect whose height is
    // below 0.
    box.surface().setScaleHeight(-100);
    auto& label = form->add<Label>("lblUp");
    label.setContainer(&box);
    label.setCaption("Upwards");
    // Turned on after the caption and container are set, so the label's height comes from its text
    // and is measured in the upward scale.
    label.setAutoSize(true);
    EXPECT_GT(label.Height(), 0);
    saveFormFile(*form, path());
    auto again = std::make_shared<Form>("frmTest");
    loadFormFile(*again, path());
    EXPECT_FLOAT_EQ(again->ctl<Label>("lblUp").Height(), label.Height());
    // Saving the reloaded form must give the same bytes, so the sizes do not drift or change sign
    // over repeated loads and saves.
    saveFormFile(*again, path("again.json"));
    EXPECT_EQ(read("again.json"), read("frmTest.json"));
}

}  // namespace
