// ZkPanel: the layout pass that colours, shows and places the etched frame and moves the
// caption.

#include "controls/panel/ZkPanel.h"

#include "host/errors.h"
#include "host/etched_frame.h"

namespace {

// Twips: the caption keeps kCaptionMargin from the edges it is aligned to.
constexpr float kCaptionMargin = 30;

}  // namespace

// Visibility rule of the frame: nothing without a border; with one, the three horizontal
// lines always and the three side lines exactly when the panel has the 3-D look.
void ZkPanel::ShowFrameLines() {
    host::Line* lines[] = {&linTop, &linMiddle, &linBottom, &linLeftBorder, &linMiddleBorder, &linRightBorder};
    if (m_BorderStyle == 0) {
        for (host::Line* l : lines) l->setVisible(false);
        return;
    }
    for (host::Line* l : lines) l->setVisible(true);
    linLeftBorder.setVisible(Panel());
    linMiddleBorder.setVisible(Panel());
    linRightBorder.setVisible(Panel());
}

// All arithmetic is single precision on the surface's scale values, and nothing is rounded
// or clamped: a panel too small for its frame gets lines that run backwards, and a caption
// wider than the panel gets a negative Left when centred or right-aligned.
void ZkPanel::LayoutPanel() {
    const float sw = ScaleWidth();
    const float sh = ScaleHeight();

    const host::EtchedFrame frame{linTop, linMiddle, linBottom, linLeftBorder, linMiddleBorder, linRightBorder};
    frame.colour(ShadowColor(), HighlightColor());

    ShowFrameLines();

    frame.place(sw, sh);

    // Placing the caption must never stop the panel from showing: errors are ignored here.
    // Alignment walks the nine-position grid row by row (top, middle, bottom), each row
    // left, centre, right; any other value leaves the caption where it is.
    host::IgnoreErrors ignoreErrors;
    ignoreErrors([&] {
        if (m_Alignment < 0 || m_Alignment > 8) return;
        const float w = lblCaption.Width();
        const float h = lblCaption.Height();
        const float left[] = {kCaptionMargin, (sw - w) / 2, sw - w - kCaptionMargin};
        const float top[] = {kCaptionMargin, (sh - h) / 2, sh - h - kCaptionMargin};
        lblCaption.Move(left[m_Alignment % 3], top[m_Alignment / 3]);
    });
}
