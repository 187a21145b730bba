// Every caption the demo forms store fits the box it was laid out in. The forms were made for
// the classic dialog face, which this machine lacks and draws with a substitute: a substitute
// wider or taller than the original cuts captions off at the bottom of their labels and
// pushes button captions into their pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/frmSplitter.h"
#include "controls/button/ZkButton.h"
#include "fixture.h"
#include "host/children.h"
#include "host/color.h"
#include "host/surface.h"

namespace {

constexpr host::OLE_COLOR kWhite = 0xFFFFFF, kBlack = 0x000000;

// Where a label's caption ends up when nothing cuts it: a label of the same width, caption,
// font and alignment, but as tall as need be, on a white form of its own. Returns the
// number of pixel rows from the label's top down to its lowest ink.
int inkDepth(const host::Label& label) {
    auto probe = std::make_shared<host::Form>("frmProbe");
    probe->setClientSize(label.Width() + 300, label.Height() * 4 + 300);
    probe->surface().setBackColor(kWhite);
    auto& copy = probe->add<host::Label>("lblProbe");
    copy.setBackStyle(0);
    copy.setForeColor(kBlack);
    copy.setFont(label.Font());
    copy.setAlignment(label.Alignment());
    copy.setWordWrap(label.WordWrap());
    copy.setCaption(label.Caption());
    copy.Move(0, 0, label.Width(), label.Height() * 4);
    probe->load();
    probe->Show();
    host::testing::processEvents();
    const host::Pixels shown = host::testing::grab(*probe);
    int depth = 0;
    for (int y = 0; y < copy.pixelHeight() && y < shown.height; ++y)
        for (int x = 0; x < copy.pixelWidth() && x < shown.width; ++x)
            if (shown.at(x, y) != host::colorToPixel(kWhite)) depth = y + 1;
    probe->Unload();
    return depth;
}

// A caption's extent in one of its fonts, in pixels, as the host measures it for drawing.
struct Extent {
    int width, height;
};
Extent extentOf(const std::string& text, const host::FontRef& font) {
    host::Surface s;
    s.setScaleMode(host::scalemode::Pixel);
    s.setFont(font);
    return {int(s.TextWidth(text)), int(s.TextHeight(text))};
}

// Checks every label and button caption a form shows against its box.
void expectCaptionsFit(host::Form& form) {
    int checked = 0;
    const auto controls = form.Controls();
    for (host::Control* c : controls->items()) {
        const std::string where = form.Name() + "." + c->Name() +
                                  (c->isArrayMember() ? "(" + std::to_string(c->Index()) + ")" : "");
        if (auto* label = dynamic_cast<host::Label*>(c)) {
            if (label->Caption().empty()) continue;
            ++checked;
            // A label that does not size itself breaks its caption into lines at its width;
            // every line must show above its bottom.
            if (!label->AutoSize()) {
                EXPECT_LE(inkDepth(*label), label->pixelHeight()) << where << " cuts \"" << label->Caption() << "\"";
            }
        }
        auto* site = dynamic_cast<host::UserControlSite*>(c);
        if (!site) continue;
        if (auto* button = site->as<ZkButton>()) {
            if (button->Caption().empty()) continue;
            ++checked;
            // The caption is centred in the band right of the picture and keeps DELTA from
            // it on both sides; each face prints it in its own font, within the bevel.
            const float tppX = host::Screen::TwipsPerPixelX(), tppY = host::Screen::TwipsPerPixelY();
            const int picture = button->Picture() ? int(button->Picture()->widthTwips() / tppX) : 0;
            const int band = int(site->Width() / tppX) - picture - 2 * int(button->DELTA() / tppX);
            const int inside = int(site->Height() / tppY) - 2;
            for (const host::FontRef& font : {button->Font(), button->FontSelected(), button->FontPressed()}) {
                const Extent e = extentOf(button->Caption(), font);
                EXPECT_LE(e.width, band) << where << " \"" << button->Caption() << "\"";
                EXPECT_LE(e.height, inside) << where << " \"" << button->Caption() << "\"";
            }
        }
        // A user control's own labels (a panel's caption, a splitter's hints) size themselves
        // to their text and must stay inside the control.
        for (const auto& owned : site->control().ownedControls()) {
            auto* label = dynamic_cast<host::Label*>(owned.get());
            if (!label || label->Caption().empty()) continue;
            ++checked;
            const std::string inner = where + "." + label->Name();
            const int w = int(site->Width() / host::Screen::TwipsPerPixelX());
            const int h = int(site->Height() / host::Screen::TwipsPerPixelY());
            EXPECT_GE(label->pixelLeft(), 0) << inner << " \"" << label->Caption() << "\"";
            EXPECT_GE(label->pixelTop(), 0) << inner << " \"" << label->Caption() << "\"";
            EXPECT_LE(label->pixelLeft() + label->pixelWidth(), w) << inner << " \"" << label->Caption() << "\"";
            EXPECT_LE(label->pixelTop() + label->pixelHeight(), h) << inner << " \"" << label->Caption() << "\"";
        }
    }
    EXPECT_GT(checked, 0) << form.Name() << " has no captions to check";
}

using CaptionsFit = MainFormTest;

TEST_F(CaptionsFit, OnTheMainForm) { expectCaptionsFit(*form); }

TEST_F(CaptionsFit, OnTheSplitterForm) {
    auto splitter = frmSplitter::create();
    splitter->Show();
    host::testing::processEvents();
    expectCaptionsFit(*splitter);
    splitter->Unload();
}

}  // namespace
