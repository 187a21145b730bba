// The platform's colour, font, print and page-setup dialogs on the offscreen platform: each
// test opens the real dialog and acts in it from inside its modal loop (typing, ticking,
// choosing, pressing its buttons) as a person would, then checks the record that comes back.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

#include "dialog_driver.h"
#include "host/detail/file_dialogs.h"
#include "host/globals.h"
#include "host/printer.h"

namespace {

using namespace dialog_driver;

// ---- Colour -------------------------------------------------------------------------------------

host::ChooseColorRecord colorRecord(int32_t flags, host::OLE_COLOR start, std::array<host::OLE_COLOR, 16>& table) {
    // The record holds a pointer to the caller's table, not a copy, so the table must outlive the
    // dialog call, and colours the user adds are written straight into it.
    host::ChooseColorRecord r;
    r.rgbResult = start;
    r.lpCustColors = &table;
    r.Flags = flags;
    return r;
}

// The picker's class is private to Qt, so it is found by its run-time class name; matching the end
// of the name also accepts a namespace prefix. Its visibility tells the full form from the short
// one. Gives null when there is none.
QWidget* pickerOf(QColorDialog& d) {
    for (QWidget* w : d.findChildren<QWidget*>())
        if (QByteArray(w->metaObject()->className()).endsWith("QColorPicker")) return w;
    return nullptr;
}

// The short form and the full form, the custom-colour button, and solid colours only.
TEST(ColorDialog, FormsAndButtonsFollowTheFlags) {
    struct Case {
        const char* name;
        int32_t flags;
        bool pickerShown, pickerEnabled, defineShown, defineEnabled;
    };
    // The flags build on one another: 0x103 is 0x101 plus 0x2, which opens the full form at once;
    // 0x105 adds 0x4 instead, which leaves the button visible but disabled; 0x83 has 0x80 in place
    // of 0x100, which shows the picker disabled.
    const std::vector<Case> cases{
        {"ShortForm", 0x101, false, true, true, true},
        {"FullOpen", 0x103, true, true, false, false},
        {"NoCustomColorButton", 0x105, false, true, true, false},
        {"SolidColoursOnly", 0x83, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<host::OLE_COLOR, 16> table{};
        // Bit 0x1 makes the dialog open on the record's colour, which the check of the opened
        // colour depends on. The four cases carry it already.
        host::ChooseColorRecord r = colorRecord(c.flags | 0x1, 0x123456, table);
        // Widget states are copied out while the dialog is open, because they cannot be read after
        // the call returns. A button that is not found leaves its two values false.
        bool pickerShown = false, pickerEnabled = false, defineShown = false, defineEnabled = false;
        QColor opened;
        // The action must be set up before runColorDialog, which does not return until the dialog
        // closes. The explicit std::function type lets the dialog type be deduced, which a bare
        // lambda would not allow.
        WhenOpen act(&openDialog<QColorDialog>, std::function<void(QColorDialog&)>([&](QColorDialog& d) {
            opened = d.currentColor();
            QWidget* picker = pickerOf(d);
            ASSERT_NE(picker, nullptr);
            pickerShown = picker->isVisible();
            pickerEnabled = picker->isEnabled();
            if (QPushButton* define = buttonNamed(d, "&Define Custom Colors >>")) {
                defineShown = define->isVisible();
                defineEnabled = define->isEnabled();
                // Applies to the short form alone: pressing the button has to reveal the picker
                // and hide the button itself.
                if (defineShown && defineEnabled) {
                    define->click();
                    EXPECT_TRUE(picker->isVisible());
                    EXPECT_FALSE(define->isVisible());
                }
            }
            d.reject();
        }));
        // Starts at -1 so that the 0 expected afterwards must have been written by the call. A
        // cancelled dialog is told from a failed one by this value, since both return 0.
        int32_t error = -1;
        EXPECT_EQ(host::detail::runColorDialog(r, error), 0);
        EXPECT_EQ(error, 0);
        // The record keeps red in the lowest byte, so 0x123456 is red 0x56, green 0x34 and blue
        // 0x12.
        EXPECT_EQ(opened, QColor(0x56, 0x34, 0x12));
        EXPECT_EQ(pickerShown, c.pickerShown);
        EXPECT_EQ(pickerEnabled, c.pickerEnabled);
        EXPECT_EQ(defineShown, c.defineShown);
        EXPECT_EQ(defineEnabled, c.defineEnabled);
    }
}

// A colour typed in the full form and added to the custom colours comes back, with the table.
TEST(ColorDialog, ChosenColourAndCustomColoursComeBack) {
    std::array<host::OLE_COLOR, 16> table{};
    // Sixteen different greys, from 0 up to 0x0F0F0F, so a changed or misplaced entry can be
    // recognised.
    for (size_t i = 0; i < table.size(); ++i) table[i] = host::OLE_COLOR(0x010101 * i);
    const auto start = table;
    host::ChooseColorRecord r = colorRecord(0x103, 0, table);
    std::array<QColor, 16> shownCustom;
    WhenOpen act(&openDialog<QColorDialog>, std::function<void(QColorDialog&)>([&](QColorDialog& d) {
        // Qt keeps the custom colours in static storage and not in the dialog object, so reading
        // them while the dialog is open shows that the record's table was loaded into it.
        for (int i = 0; i < 16; ++i) shownCustom[size_t(i)] = QColorDialog::customColor(i);
        // The field for the HTML notation has no object name, so it is recognised as the unnamed
        // line edit whose text starts with '#'.
        QLineEdit* html = nullptr;
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            if (e->objectName().isEmpty() && e->text().startsWith(u'#')) html = e;
        typeInto(html, QStringLiteral("#0a141e"));
        QPushButton* add = buttonNamed(d, "&Add to Custom Colors");
        ASSERT_NE(add, nullptr);
        add->click();
        confirm(d);
    }));
    int32_t error = -1;
    ASSERT_EQ(host::detail::runColorDialog(r, error), 1);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(shownCustom[i], QColor(int(start[i] & 0xFF), int((start[i] >> 8) & 0xFF), int(start[i] >> 16)));
    // The typed #0a141e is red first, while the record is blue first, so the bytes come back
    // reversed as 0x1E140A.
    EXPECT_EQ(r.rgbResult, 0x1E140Au);
    // Which slot receives the added colour is left open; what matters is that exactly one entry
    // changed and holds the new colour.
    int changed = 0;
    for (size_t i = 0; i < 16; ++i) {
        if (table[i] == start[i]) continue;
        ++changed;
        EXPECT_EQ(table[i], 0x1E140Au);
    }
    EXPECT_EQ(changed, 1);
}

TEST(ColorDialog, CancelLeavesColourAndTable) {
    std::array<host::OLE_COLOR, 16> table{};
    table[2] = 0x445566;
    host::ChooseColorRecord r = colorRecord(0x103, 0x778899, table);
    WhenOpen act(&openDialog<QColorDialog>, std::function<void(QColorDialog&)>([&](QColorDialog& d) {
        d.setCurrentColor(Qt::red);
        // Adding a custom colour alters the dialog's own list at once, but the record's table must
        // not receive it when the dialog is then rejected.
        buttonNamed(d, "&Add to Custom Colors")->click();
        d.reject();
    }));
    int32_t error = -1;
    EXPECT_EQ(host::detail::runColorDialog(r, error), 0);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(r.rgbResult, 0x778899u);
    EXPECT_EQ(table[2], 0x445566u);
    EXPECT_EQ(table[0], 0u);
}

// ---- Font ---------------------------------------------------------------------------------------

struct FontSetup {
    // The record points at the lf member beside it, so a copied FontSetup would still refer to the
    // original's lf. Use it in place. The face name has to be shorter than the 32-byte field.
    host::LogFontRecord lf;
    host::ChooseFontRecord r;
    FontSetup(const char* face, int32_t height, int32_t flags, host::OLE_COLOR color = 0) {
        const std::string name = face;
        std::copy(name.begin(), name.end(), lf.lfFaceName.begin());
        lf.lfHeight = height;
        lf.lfWeight = 400;
        r.lpLogFont = &lf;
        r.Flags = flags;
        r.rgbColors = color;
    }
};

QListView* fontList(QFontDialog& d, int which) {
    // Direct children only, which keeps out lists nested in other widgets. The order is that of
    // creation: 0 is the families, 1 the styles, 2 the sizes. Gives null when there are too few
    // lists.
    const QList<QListView*> lists = d.findChildren<QListView*>(Qt::FindDirectChildrenOnly);
    return lists.size() > which ? lists.at(which) : nullptr;
}

QLineEdit* sizeBox(QFontDialog& d) {
    QLineEdit* last = nullptr;
    QListView* sizes = fontList(d, 2);
    // The size field has no name to search for, so the walk remembers the last line edit met
    // before the size list, which is the one created for it. Without a size list the result is
    // null.
    for (QObject* o : d.children()) {
        if (o == sizes) return last;
        if (auto* e = qobject_cast<QLineEdit*>(o)) last = e;
    }
    return nullptr;
}

// Selecting through the list view drives the dialog as a click would and refills its styles, so
// choose the family before the style. A failed assertion ends this helper only; the caller carries
// on.
void chooseFamily(QFontDialog& d, const QString& family) {
    QListView* families = fontList(d, 0);
    ASSERT_NE(families, nullptr);
    QAbstractItemModel* m = families->model();
    for (int row = 0; row < m->rowCount(); ++row) {
        if (m->index(row, 0).data().toString() == family) {
            families->setCurrentIndex(m->index(row, 0));
            return;
        }
    }
    FAIL() << "no face " << family.toStdString();
}

void chooseStyle(QFontDialog& d, const QString& style) {
    QListView* styles = fontList(d, 1);
    ASSERT_NE(styles, nullptr);
    QAbstractItemModel* m = styles->model();
    // Collects the names passed on the way, so that a failure can report which styles the face
    // does offer.
    QStringList offered;
    for (int row = 0; row < m->rowCount(); ++row) {
        offered.append(m->index(row, 0).data().toString());
        if (offered.last() == style) {
            styles->setCurrentIndex(m->index(row, 0));
            return;
        }
    }
    FAIL() << "no style " << style.toStdString() << " in " << offered.join(", ").toStdString();
}

TEST(FontDialog, OpensOnTheRecordsFontAndReturnsTheChoiceWithEffects) {
    // A height of -16 is 16 pixels, which at 96 dots per inch is 16 * 72 / 96 = 12 points. 0x40
    // starts the dialog from this font, 0x100 asks for effects, and 0x0000FF is red.
    FontSetup s("DejaVu Sans", -16, 0x1 | 0x40 | 0x100, 0x0000FF);
    QFont opened;
    QString colourAtStart;
    bool effectsShown = false;
    WhenOpen act(&openDialog<QFontDialog>, std::function<void(QFontDialog&)>([&](QFontDialog& d) {
        opened = d.currentFont();
        // The group of effects is recognised by having check boxes in it, and its visibility has
        // to be read while the dialog is still open.
        for (QGroupBox* g : d.findChildren<QGroupBox*>())
            if (!g->findChildren<QCheckBox*>().isEmpty()) effectsShown = g->isVisible();
        auto* colours = d.findChild<QComboBox*>(QStringLiteral("fontColor"));
        ASSERT_NE(colours, nullptr);
        colourAtStart = colours->currentText();
        colours->setCurrentIndex(colours->findText(QStringLiteral("Blue")));
        chooseFamily(d, QStringLiteral("DejaVu Serif"));
        chooseStyle(d, QStringLiteral("Book"));
        typeInto(sizeBox(d), QStringLiteral("14"));
        for (QCheckBox* box : d.findChildren<QCheckBox*>()) box->click();   // strikeout and underline
        confirm(d);
    }));
    int32_t error = -1;
    ASSERT_EQ(host::detail::runFontDialog(s.r, error), 1);
    EXPECT_EQ(opened.family(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(opened.pointSizeF(), 12.0);
    EXPECT_TRUE(effectsShown);
    EXPECT_EQ(colourAtStart, "Red");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.lf.lfFaceName.data())), "DejaVu Serif");
    // 14 points are 14 * 96 / 72 = 18.67 pixels, rounded to 19 and stored as negative. The point
    // size beside it is in tenths, hence 140.
    EXPECT_EQ(s.lf.lfHeight, -19);
    EXPECT_EQ(s.r.iPointSize, 140);
    EXPECT_EQ(s.lf.lfUnderline, 0xFF);
    EXPECT_EQ(s.lf.lfStrikeOut, 0xFF);
    EXPECT_EQ(s.lf.lfItalic, 0);
    EXPECT_EQ(s.lf.lfWeight, 400);
    EXPECT_EQ(s.r.rgbColors, 0xFF0000u);
    EXPECT_EQ(s.r.nFontType, host::fonttype::Regular | host::fonttype::Screen);
}

// Without effects the dialog shows no strikeout, underline or colour, and the record keeps
// its lines; printer fonts list the scalable faces only.
TEST(FontDialog, EffectsAndFaceListFollowTheFlags) {
    FontSetup s("DejaVu Sans", -13, 0x2 | 0x40);
    // Set beforehand although the dialog will not show it: confirming must not clear a line the
    // user had no way to see.
    s.lf.lfUnderline = 0xFF;
    // Both start at the opposite of what is expected, so the test fails if the action in the
    // dialog never ran.
    bool effectsShown = true, scalableOnly = false;
    WhenOpen act(&openDialog<QFontDialog>, std::function<void(QFontDialog&)>([&](QFontDialog& d) {
        for (QGroupBox* g : d.findChildren<QGroupBox*>())
            if (!g->findChildren<QCheckBox*>().isEmpty()) effectsShown = g->isVisible();
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("fontColor")), nullptr);
        scalableOnly = d.testOption(QFontDialog::ScalableFonts);
        confirm(d);
    }));
    int32_t error = -1;
    ASSERT_EQ(host::detail::runFontDialog(s.r, error), 1);
    EXPECT_FALSE(effectsShown);
    EXPECT_TRUE(scalableOnly);
    EXPECT_EQ(s.lf.lfUnderline, 0xFF);
    EXPECT_EQ(s.r.nFontType & host::fonttype::Printer, host::fonttype::Printer);
}

TEST(FontDialog, LimitedSizesAreTheOnlyOnesOfferedOrTaken) {
    FontSetup s("DejaVu Sans", -13, 0x1 | 0x40 | 0x2000);
    s.r.nSizeMin = 8;
    s.r.nSizeMax = 12;
    QStringList offered;
    QString warning;
    bool openAfterRefusal = false;
    WhenOpen act(&openDialog<QFontDialog>, std::function<void(QFontDialog&)>([&](QFontDialog& d) {
        QListView* sizes = fontList(d, 2);
        ASSERT_NE(sizes, nullptr);
        // Sizes outside the limits may stay in the model as hidden rows, so just the visible ones
        // count as offered.
        for (int row = 0; row < sizes->model()->rowCount(); ++row)
            if (!sizes->isRowHidden(row)) offered.append(sizes->model()->index(row, 0).data().toString());
        // A size typed past the limit is refused when confirming.
        typeInto(sizeBox(d), QStringLiteral("20"));
        // Confirming opens the message box in a modal loop of its own, so the action that accepts
        // it must be waiting before confirm is called; confirm returns once the box is closed.
        WhenOpen message(&openDialog<QMessageBox>, std::function<void(QMessageBox&)>([&](QMessageBox& m) {
            warning = m.text();
            m.accept();
        }));
        confirm(d);
        // Being refused must leave the font dialog open, which lets the second attempt with 10
        // points succeed in the same call.
        openAfterRefusal = d.isVisible();
        typeInto(sizeBox(d), QStringLiteral("10"));
        confirm(d);
    }));
    int32_t error = -1;
    ASSERT_EQ(host::detail::runFontDialog(s.r, error), 1);
    EXPECT_EQ(offered, QStringList({"8", "9", "10", "11", "12"}));
    EXPECT_EQ(warning, "Size must be between 8 and 12 points.");
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(s.r.iPointSize, 100);
}

TEST(FontDialog, SizeLimitsTheWrongWayRoundFailWithoutADialog) {
    FontSetup s("DejaVu Sans", -13, 0x1 | 0x40 | 0x2000);
    s.r.nSizeMin = 20;
    s.r.nSizeMax = 10;
    int32_t error = -1;
    // No action is prepared because no dialog may open: the record is rejected first, with an
    // error code that sets this apart from a cancel.
    EXPECT_EQ(host::detail::runFontDialog(s.r, error), 0);
    EXPECT_EQ(error, host::cferr::MaxLessThanMin);
    EXPECT_EQ(openDialog<QFontDialog>(), nullptr);
}

}  // namespace
