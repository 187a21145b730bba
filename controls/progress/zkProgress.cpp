#include "controls/progress/zkProgress.h"

#include "host/color.h"
#include "host/errors.h"
#include "host/variant.h"

namespace {
// Offsets of the etched frame, in twips of the display surface.
constexpr float kInset = 10;            // the light lines and the bottom line
constexpr float kInnerLeftShort = 25;   // the inner left line stops this far above the bottom
constexpr float kRightInset = 15;       // the right line
}  // namespace

zkProgress::zkProgress()
    : picDisplay_(add<host::PictureBox>("picDisplay")),
      linRightBorder_(add<host::Line>("linRightBorder", &picDisplay_)),
      linMiddleBorder_(add<host::Line>("linMiddleBorder", &picDisplay_)),
      linLeftBorder_(add<host::Line>("linLeftBorder", &picDisplay_)),
      linMiddle_(add<host::Line>("linMiddle", &picDisplay_)),
      linTop_(add<host::Line>("linTop", &picDisplay_)),
      linBottom_(add<host::Line>("linBottom", &picDisplay_)) {
    picDisplay_.setBorderStyle(0);
    picDisplay_.surface().setDrawMode(host::drawmode::Invert);
    picDisplay_.surface().setFillColor(kDefaultFillColor);
    linRightBorder_.setVisible(false);
    linMiddleBorder_.setVisible(false);
    linLeftBorder_.setVisible(false);
}

void zkProgress::Resize() { LayoutProgress(); }
void zkProgress::Paint() { LayoutProgress(); }

void zkProgress::LayoutProgress() {
    linTop_.setBorderColor(ShadowColor());
    linMiddle_.setBorderColor(HighlightColor());
    linBottom_.setBorderColor(ShadowColor());
    linLeftBorder_.setBorderColor(ShadowColor());
    linMiddleBorder_.setBorderColor(HighlightColor());
    linRightBorder_.setBorderColor(ShadowColor());

    // BorderStyle 0 is a plain status line: only the two top lines. linTop and linMiddle are
    // visible from creation and nothing hides them.
    const bool framed = m_BorderStyle != 0;
    linLeftBorder_.setVisible(framed);
    linMiddleBorder_.setVisible(framed);
    linRightBorder_.setVisible(framed);
    linBottom_.setVisible(framed);

    picDisplay_.Move(0, 0, ScaleWidth(), ScaleHeight());

    const float pw = picDisplay_.surface().ScaleWidth();
    const float ph = picDisplay_.surface().ScaleHeight();
    linTop_.setX1(0);
    linTop_.setX2(pw);
    linTop_.setY1(0);
    linTop_.setY2(0);
    linMiddle_.setX1(linTop_.X1());
    linMiddle_.setX2(linTop_.X2());
    linMiddle_.setY1(linTop_.Y1() + kInset);
    linMiddle_.setY2(linTop_.Y2() + kInset);
    linBottom_.setX1(linTop_.X1());
    linBottom_.setX2(linTop_.X2());
    linBottom_.setY1(ph - kInset);
    linBottom_.setY2(linBottom_.Y1());
    linLeftBorder_.setX1(0);
    linLeftBorder_.setX2(0);
    linLeftBorder_.setY1(kInset);
    linLeftBorder_.setY2(ph - kInset);
    linMiddleBorder_.setX1(kInset);
    linMiddleBorder_.setX2(kInset);
    linMiddleBorder_.setY1(kInset);
    linMiddleBorder_.setY2(ph - kInnerLeftShort);
    linRightBorder_.setX1(pw - kRightInset);
    linRightBorder_.setX2(linRightBorder_.X1());
    linRightBorder_.setY1(kRightInset);
    linRightBorder_.setY2(ph - kInset);

    DisplayMessage(m_Message);
}

void zkProgress::DisplayMessage(const std::string& asMessage) {
    m_Message = asMessage;
    host::Surface& display = picDisplay_.surface();
    display.Cls();
    if (asMessage.empty()) return;
    display.setAutoRedraw(true);
    display.setCurrentX((display.ScaleWidth() - display.TextWidth(asMessage)) / 2);
    display.setCurrentY((display.ScaleHeight() - display.TextHeight(asMessage)) / 2);
    display.Print(asMessage);
    picDisplay_.Refresh();
}

// Every error is raised before the strip is cleared, so a failing call leaves the previous
// display as it was.
void zkProgress::DisplayProgress(int32_t alMax, int32_t alCurrent, const std::string& asMessage) {
    host::Surface& display = picDisplay_.surface();
    if (alCurrent == 0) {
        display.Cls();
    } else {
        const int32_t product = host::multiplyLong(alCurrent, 100);
        const int16_t percent = host::toInt16(host::divide(product, alMax));
        display.Cls();

        const std::string text = asMessage + " " + std::to_string(percent) + "%";
        display.setAutoRedraw(true);
        const float pw = display.ScaleWidth(), ph = display.ScaleHeight();
        display.setCurrentX((pw - display.TextWidth(text)) / 2);
        display.setCurrentY((ph - display.TextHeight(text)) / 2);
        display.Print(text);

        // The display draws in invert mode, so the box inverts whatever it covers, text
        // included; the colour only satisfies the call. Past 100 % the box runs beyond the
        // right edge, below 0 % to the left of x = 0, and the surface clips it.
        const float barEnd = static_cast<float>(percent) * pw / 100;
        display.Line(0, 0, barEnd, ph, host::systemColor(host::syscolor::Highlight),
                     host::LineForm::FilledBox);
    }
    picDisplay_.Refresh();
}

void registerzkProgress() { host::registerControl<zkProgress>("zkProgress", 6435, 285); }
